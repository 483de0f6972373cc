// The table's keys by handler: the boss key's flags, dialogs and plug-in calls, Esc and the
// Alt-then-C pair.
#include "core/client.h"
#include "net/net_context.h"
#include "platform/prop_plugin.h"
#include "platform/socket_control.h"
#include "table/hotkeys.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace quorvane::table::testing {
namespace {

// A client with a loaded plug-in and windows that record what the keys do to them.
struct KeyBench
{
    // Every bench starts with the plug-in loaded and a turn countdown of 8, so tests can see a key
    // reset the countdown to 0.
    KeyBench()
    {
        auto plugin = std::make_unique<platform::FakePropPlugin>();
        // The bench keeps a raw pointer for counting calls, while net owns the plug-in; the
        // pointer is valid as long as net lives.
        this->plugin = plugin.get();
        net.PropObj = std::move(plugin);
        client->table.Prop_GameDllState = 1;
        client->net.NextTurnSeconds = 8;
        // Hiding also drops the name from shown, so visible() reports false afterwards. The Esc
        // test depends on this: its third press finds no panels and toggles the exit dialog.
        w.hide = [this](const char *n) {
            calls << QStringLiteral("hide %1").arg(n);
            shown.removeAll(QString::fromLatin1(n));
        };
        // Unloading is only recorded and leaves shown unchanged.
        w.unload = [this](const char *n) {
            calls << QStringLiteral("unload %1").arg(n);
        };
        w.visible = [this](const char *n) {
            return shown.contains(QString::fromLatin1(n));
        };
        w.minimiseMain = [this] {
            calls << "minimise";
        };
        w.toggleExit = [this](bool pic1) {
            calls << (pic1 ? "exit Pic1" : "exit Pic2");
        };
        w.openTalk = [this] {
            calls << "talk";
        };
        w.focusChat = [this] {
            calls << "focus";
        };
    }
    void key(KeyHandler h, int k) { KeyDown(net, w, h, k); }
    // Counts how often the fake plug-in logged "SetKeyDown k".
    int pluginKeys(int k) const { return plugin->count(QStringLiteral("SetKeyDown %1").arg(k)); }

    // client is declared before net because net binds to *client, and members are built in
    // declaration order.
    std::unique_ptr<Client> client = std::make_unique<Client>();
    net::NetContext net{*client, std::make_unique<platform::FakeSocketControl>()};
    platform::FakePropPlugin *plugin = nullptr;
    HotkeyWindows w;
    QStringList calls, shown;
};

class Keys : public ::testing::Test, public KeyBench
{
};

TEST_F(Keys, BossKeyByHandler)
{
    // bossKey is checked against table.BossKey, used against net.BossKeyPressed and minimised
    // against net.BossKeyHidden.
    struct Case
    {
        KeyHandler handler;
        bool bossKey, used, minimised;
        int pluginCalls;
        QStringList calls;
    } cases[] = {
        {KeyHandler::Form,
         false,
         true,
         false,
         1,
         {"hide Information", "hide Talk", "hide VosSet", "hide frmExit", "hide Hero", "hide Score",
          "hide huifu", "minimise"}},
        {KeyHandler::Pic1,
         true,
         false,
         false,
         1,
         {"focus", "unload Information", "unload frmExit", "hide Talk", "hide VosSet", "hide Hero",
          "hide Score", "minimise"}},
        {KeyHandler::Pic2,
         true,
         false,
         true,
         1,
         {"hide Information", "hide Talk", "hide VosSet", "hide frmExit", "hide Hero", "hide Score",
          "minimise", "focus"}},
        {KeyHandler::Sysmsg,
         true,
         false,
         false,
         1,
         {"hide Score", "unload Information", "unload frmExit", "hide Talk", "hide VosSet",
          "hide Hero", "hide Score", "hide rule", "hide frmBiaoqing", "minimise"}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh bench, so flags and calls from one handler don't carry into the
        // next.
        KeyBench fresh;
        fresh.key(c.handler, kKeyF1);
        EXPECT_EQ(fresh.client->table.BossKey, c.bossKey) << int(c.handler);
        EXPECT_EQ(fresh.client->net.BossKeyPressed, c.used) << int(c.handler);
        EXPECT_EQ(fresh.client->net.BossKeyHidden, c.minimised) << int(c.handler);
        // All four handlers zero the turn countdown and pass F1 to the plug-in exactly once.
        EXPECT_EQ(fresh.client->net.NextTurnSeconds, 0) << int(c.handler);
        EXPECT_EQ(fresh.pluginKeys(kKeyF1), c.pluginCalls) << int(c.handler);
        // The comparison is exact, so the order in which windows are hidden, unloaded and focused
        // matters.
        EXPECT_EQ(fresh.calls, c.calls) << int(c.handler);
    }
}

TEST_F(Keys, FunctionKeysReachThePluginOnceAndOnlyWhileLoaded)
{
    key(KeyHandler::Form, 114); // F3
    EXPECT_EQ(pluginKeys(114), 1);
    client->chat.ChatFocus = true; // the chat box hands it on itself
    // While the chat box has focus the key doesn't reach the plug-in again, and the count stays 1.
    key(KeyHandler::Form, 114);
    EXPECT_EQ(pluginKeys(114), 1);
    // A state of 0 counts as not loaded, so F1 then never reaches the plug-in.
    client->table.Prop_GameDllState = 0;
    key(KeyHandler::Pic1, kKeyF1);
    EXPECT_EQ(pluginKeys(kKeyF1), 0);
}

TEST_F(Keys, EscapeClosesThePanelsFirstThenTogglesTheExitDialog)
{
    shown = QStringList{"FrmGoods", "Pic_sortDetail", "Pic_buy", "Pic_prizesort"};
    // Pic1 focuses the chat and hides three panels, but leaves Pic_prizesort shown.
    key(KeyHandler::Pic1, kKeyEsc);
    EXPECT_EQ(calls,
              (QStringList{"focus", "hide FrmGoods", "hide Pic_sortDetail", "hide Pic_buy"}));
    calls.clear();
    key(KeyHandler::Pic2, kKeyEsc); // no goods window or tournament panels here
    EXPECT_EQ(calls, (QStringList{"hide Pic_prizesort"}));
    calls.clear();
    // With nothing left shown, each picture's Esc toggles its own exit dialog, and Pic1 still
    // focuses first.
    key(KeyHandler::Pic1, kKeyEsc);
    key(KeyHandler::Pic2, kKeyEsc);
    EXPECT_EQ(calls, (QStringList{"focus", "exit Pic1", "exit Pic2"}));
}

TEST_F(Keys, AltThenCOpensTheChatLog)
{
    const struct
    {
        std::vector<int> keys;
        bool opens;
    } cases[] = {
        {{kKeyAlt, kKeyC}, true},
        {{kKeyC, kKeyAlt}, true},
        {{kKeyAlt, kKeyEsc, kKeyC}, true}, // Esc leaves the pair as it is
        {{kKeyAlt, 113, kKeyC}, false},    // any other key starts it again
    };
    for (const auto &c : cases) {
        calls.clear();
        // The pair state is reset by hand because the cases share one fixture.
        client->table.KeyPairState = {0, 0};
        for (int k : c.keys)
            key(KeyHandler::Pic2, k);
        EXPECT_EQ(calls.contains("talk"), c.opens) << c.keys.size();
    }
}

TEST(VirtualKey, QtKeysToTheTableCodes)
{
    EXPECT_EQ(VirtualKey(Qt::Key_F1), 112);
    EXPECT_EQ(VirtualKey(Qt::Key_F6), 117);
    EXPECT_EQ(VirtualKey(Qt::Key_Escape), 27);
    EXPECT_EQ(VirtualKey(Qt::Key_Alt), 18);
    EXPECT_EQ(VirtualKey(Qt::Key_C), 67);
    // Keys without a mapping, such as Shift, give 0.
    EXPECT_EQ(VirtualKey(Qt::Key_Shift), 0);
}

} // namespace
} // namespace quorvane::table::testing
