#include "chat_fixture.h"

#include "chat/chat_box.h"

#include <QTest>
#include <QWidget>

namespace quorvane::chat::testing {
namespace {

using ChatBoxTest = ChatTest;

// The main window going away with the box focused, after the chat context was freed.
TEST_F(ChatBoxTest, FocusLeavingAfterTheContextIsFreedTouchesNothing)
{
    auto *window = new QWidget;
    auto *box = new ChatBox(*ctx, window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    ASSERT_TRUE(client->chat.ChatFocus);

    delete ctx;
    ctx = nullptr;
    delete window; // the box loses the focus while the window is torn down
    EXPECT_TRUE(client->chat.ChatFocus) << "the box wrote through the freed context";
}

TEST_F(ChatBoxTest, TheBoxGoingAwayTakesItsHooksFromTheContext)
{
    {
        QWidget window;
        ChatBox box(*ctx, &window);
        box.setText(QStringLiteral("hi"));
        ASSERT_TRUE(ctx->chatBoxText);
        EXPECT_EQ(ctx->chatBoxText(), QStringLiteral("hi"));
    }
    EXPECT_FALSE(ctx->chatBoxText);
    EXPECT_FALSE(ctx->setChatBoxText);
    EXPECT_FALSE(ctx->focusChatBox);
}

} // namespace
} // namespace quorvane::chat::testing
