#include "app/program.h"

#include "app/subsystems.h"
#include "core/client.h"
#include "shop/shop_context.h"
#include "table/main_form.h"

namespace quorvane {

Program::Program() = default;

Program::~Program()
{
    // The window refers to the shop and the client; it goes first.
    window.reset();
    shop.reset();
}

std::unique_ptr<Program> BuildProgram()
{
    auto program = std::make_unique<Program>();
    program->client = std::make_unique<Client>();
    program->shop = std::make_unique<shop::ShopContext>(*program->client);
    program->window = std::make_unique<table::MainForm>(*program->client);
    InstallSubsystems(*program->window, *program->shop);
    return program;
}

} // namespace quorvane
