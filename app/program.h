#pragma once

#include <memory>

namespace quorvane {
struct Client;
namespace shop {
class ShopContext;
}
namespace table {
class MainForm;
}

// The whole program as main() runs it: the client state, the shop and the table window
// with every module installed. Form_Load is left to the caller.
struct Program
{
    std::unique_ptr<Client> client;
    std::unique_ptr<shop::ShopContext> shop;
    std::unique_ptr<table::MainForm> window;

    Program();
    ~Program();
};

std::unique_ptr<Program> BuildProgram();

} // namespace quorvane
