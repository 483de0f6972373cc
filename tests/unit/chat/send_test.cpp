/*
 * Drives the chat send path through the ChatTest fixture: Enter in the chat box, whispers, quick
 * phrases, emoticons and function keys. Each case is checked through the records drained with
 * sent() and through what lands in the talk log or the recording table view. Sending is gated by
 * game state (in game, watch mode) and by ChatSendAllowed with its TimerChat guard. Emoticons also
 * wait seven seconds, read from a manual clock. Handlers are called directly with key codes and a
 * box string they may rewrite in place.
 */
#include "chat/chat_send.h"
#include "chat/talk_window.h"
#include "chat_fixture.h"
#include "platform/clock.h"

#include "core/line_list.h"
#include <QFile>
#include <QTemporaryDir>

namespace quorvane::chat::testing {
namespace {

// Character codes the key handler receives for Enter and Backspace.
constexpr int kEnter = 13, kBackspace = 8;

QStringList LogLines(ChatContext &ctx)
{
    QStringList out;
    for (int i = 0; i < ctx.talk().Text1->count(); ++i)
        out << ctx.talk().Text1->text(i);
    return out;
}

TEST(ChatCompose, TableAndWhisperTexts)
{
    const QString me = QStringLiteral("阿明");
    const QString prefix = QStringLiteral("你对小红说: ");
    // Without a whisper prefix the line goes to the table as the name plus 说道:. While the prefix
    // still leads the box, its 你 is replaced by the sender's name.
    EXPECT_EQ(ComposeChatText(me, {}, QStringLiteral("你好")), QStringLiteral("阿明说道: 你好"));
    EXPECT_EQ(ComposeChatText(me, prefix, prefix + QStringLiteral("你好")),
              QStringLiteral("阿明对小红说: 你好"));
    // The prefix no longer in the box: a message to the table.
    EXPECT_EQ(ComposeChatText(me, prefix, QStringLiteral("你好")),
              QStringLiteral("阿明说道: 你好"));
}

using ChatEnterTest = ChatTest;

TEST_F(ChatEnterTest, EnterSendsTheTextRecordAndArmsTheGuard)
{
    QString box = QStringLiteral("大家好 ok");
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::Sent);
    EXPECT_TRUE(box.isEmpty());
    const auto records = sent();
    ASSERT_EQ(records.size(), 1u);
    const GameMsg &m = records[0];
    // The record is checked at fixed byte offsets; the text from 16 is the composed line, not the
    // raw box.
    EXPECT_EQ(m.b[3], 19);
    EXPECT_EQ(m.b[6], 2);
    EXPECT_EQ(m.b[9], 0);
    EXPECT_EQ(TextOf(m), QStringLiteral("阿明说道: 大家好 ok"));
    EXPECT_EQ(m.b[217], 0) << "a text record carries no name at 217";
    // A send closes ChatSendAllowed and enables TimerChat; further Enter presses are refused until
    // the timer handler runs.
    EXPECT_FALSE(client->chat.ChatSendAllowed);
    EXPECT_TRUE(ctx->TimerChat.Enabled());

    // Within the guard: refused with the log line, the box emptied.
    box = QStringLiteral("again");
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::TooFast);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(LogLines(*ctx), QStringList{QStringLiteral("（发送消息太快！）")});
    EXPECT_TRUE(sent().empty());
    // An empty box within the guard adds nothing.
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::TooFast);
    EXPECT_EQ(LogLines(*ctx).size(), 1);

    // Calling the timer handler directly ends the guard without waiting: it reopens sending and
    // disables the timer.
    ctx->TimerChat_Timer();
    EXPECT_TRUE(client->chat.ChatSendAllowed);
    EXPECT_FALSE(ctx->TimerChat.Enabled());
    box = QStringLiteral("now");
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::Sent);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ChatEnterTest, EmptyOrBlankBoxSendsNothingButClosesTheGuard)
{
    // A null string and a blank one both count as nothing to send, yet both close the guard. So
    // real text typed right after is refused as TooFast.
    for (const QString &text : {QString(), QStringLiteral("   ")}) {
        client->chat.ChatSendAllowed = true;
        QString box = text;
        EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::NothingToSend);
        EXPECT_EQ(box, text) << "the box keeps its text";
        EXPECT_FALSE(client->chat.ChatSendAllowed);
    }
    QString box = QStringLiteral("real");
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::TooFast);
    EXPECT_TRUE(sent().empty());
}

TEST_F(ChatEnterTest, WatchModeAndOutOfGameSendNothingButTheButtonSendsWhileWatching)
{
    // In watch mode Enter is ignored and leaves the guard open, but SendChatBox still sends. Out
    // of game, neither path sends.
    client->table.WatchMode = true;
    QString box = QStringLiteral("hi");
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::Ignored);
    EXPECT_EQ(box, QStringLiteral("hi"));
    EXPECT_TRUE(client->chat.ChatSendAllowed);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(SendChatBox(*ctx, box));
    EXPECT_EQ(sent().size(), 1u);

    client->table.WatchMode = false;
    client->table.InGame = false;
    box = QStringLiteral("hi");
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::Ignored);
    EXPECT_FALSE(SendChatBox(*ctx, box));
    EXPECT_TRUE(sent().empty());
}

// The whisper line takes the sender's name in place of 你. Sending clears WhisperTo but keeps
// WhisperSeat.
TEST_F(ChatEnterTest, WhisperComposesTheTargetAndEndsOnlyThePrefix)
{
    client->chat.WhisperTo = QStringLiteral("你对小红说: ");
    client->chat.WhisperSeat = 4;
    QString box = client->chat.WhisperTo + QStringLiteral("悄悄话");
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::Sent);
    const auto records = sent();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(TextOf(records[0]), QStringLiteral("阿明对小红说: 悄悄话"));
    EXPECT_TRUE(client->chat.WhisperTo.isEmpty());
    EXPECT_EQ(client->chat.WhisperSeat, 4);
}

TEST_F(ChatEnterTest, PrefixOnlyWhisperIsNotSent)
{
    client->chat.WhisperTo = QStringLiteral("你对小红说: ");
    QString box = client->chat.WhisperTo;
    EXPECT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::NothingToSend);
    EXPECT_TRUE(sent().empty());
}

// The limit covers the whole composed line, name and 说道: included. So 200 typed characters leave
// 100 in the record, fewer of them typed ones.
TEST_F(ChatEnterTest, LongTextIsCutAtHundredCharactersWithTheName)
{
    QString box(200, QChar(u'好'));
    ASSERT_EQ(Chat_KeyPress(*ctx, kEnter, box, 0), EnterResult::Sent);
    const auto records = sent();
    ASSERT_EQ(records.size(), 1u);
    const QString text = TextOf(records[0]);
    EXPECT_EQ(text.size(), 100);
    EXPECT_TRUE(text.startsWith(QStringLiteral("阿明说道: 好")));
}

TEST_F(ChatEnterTest, BackspaceIntoThePrefixEndsTheWhisperKeepingTheWords)
{
    ChatState &chat = client->chat;
    chat.WhisperTo = QStringLiteral("你对小红说: ");
    chat.WhisperSeat = 4;
    chat.WhisperText = QStringLiteral("kept");
    const QString box = chat.WhisperTo + QStringLiteral("abc");
    QString copy = box;
    // Caret inside the words: no change.
    Chat_KeyPress(*ctx, kBackspace, copy, int(box.size()));
    EXPECT_FALSE(Chat_Change(*ctx));
    // Caret right after the prefix.
    Chat_KeyPress(*ctx, kBackspace, copy, int(chat.WhisperTo.size()));
    const auto rest = Chat_Change(*ctx);
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, QStringLiteral("abc"));
    EXPECT_TRUE(chat.WhisperTo.isEmpty());
    EXPECT_EQ(chat.WhisperSeat, 0);
    EXPECT_TRUE(chat.WhisperText.isEmpty());
    EXPECT_FALSE(Chat_Change(*ctx)) << "once only";

    // A saved text shorter than the prefix leaves an empty box, without failing.
    chat.WhisperTo = QStringLiteral("你对小红说: ");
    QString shortBox = QStringLiteral("你对");
    // Chat_Change returns an engaged empty string here, not an empty optional.
    Chat_KeyPress(*ctx, kBackspace, shortBox, 1);
    EXPECT_EQ(Chat_Change(*ctx), QString());
}

TEST_F(ChatEnterTest, AKeyPressClearsALogOfMoreThanHundredLines)
{
    LineList *log = ctx->talk().Text1;
    // 101 lines are cleared on the next key press, while exactly 100 are kept, so clearing needs
    // more than 100.
    for (int i = 0; i < 101; ++i)
        log->addItem(QString::number(i));
    QString box;
    Chat_KeyPress(*ctx, 'a', box, 0);
    EXPECT_EQ(log->count(), 0);
    for (int i = 0; i < 100; ++i)
        log->addItem(QString::number(i));
    Chat_KeyPress(*ctx, 'a', box, 0);
    EXPECT_EQ(log->count(), 100);
}

class PhraseSendTest : public ChatTest
{
public:
    // Writes a GBK chat.ini whose list 1 ends in an empty phrase and whose list 2 ends in a
    // 120-character one. It then points iniFolder at the folder, so SendPhrase reads these lists.
    PhraseSendTest()
    {
        QFile f(dir.filePath(QStringLiteral("chat.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(gbk::encode(QStringLiteral("[Phrase1]\nnum=2\n1=快点\n2=\n[Phrase2]\nnum=2\n"
                                           "1=你好\n2=") +
                            QString(120, QChar(u'长')) + QStringLiteral("\n")));
        f.close();
        ctx->iniFolder = dir.path();
    }
    QTemporaryDir dir;
};

TEST_F(PhraseSendTest, RecordNamesListAndPositionAndCarriesTheOwnName)
{
    QString box = QStringLiteral("typed");
    // SendPhrase empties the box whatever was typed. Phrase records also carry the sender's custom
    // name from 217, unlike plain text records.
    ASSERT_TRUE(SendPhrase(*ctx, 1, 0, box));
    EXPECT_TRUE(box.isEmpty());
    ASSERT_TRUE(SendPhrase(*ctx, 2, 0, box));
    const auto records = sent();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].b[9], 1);
    EXPECT_EQ(records[0].b[13], 0);
    EXPECT_EQ(records[0].b[15], 0);
    EXPECT_EQ(TextOf(records[0]), QStringLiteral("阿明说道: 快点"));
    EXPECT_EQ(TextOf(records[0], 217), QStringLiteral("aming"));
    EXPECT_EQ(records[1].b[9], 2);
    EXPECT_EQ(records[1].b[13], 97);
    EXPECT_EQ(records[1].b[11], 0);
    // The hook the receive side uses reads the same lists.
    EXPECT_EQ(net->hooks.QuickPhrase(2, 0), QStringLiteral("你好"));
    EXPECT_EQ(net->hooks.QuickPhrase(2, 5), QString());
}

TEST_F(PhraseSendTest, WhisperPhraseCarriesTheTargetAndEndsTheWhisper)
{
    client->chat.WhisperTo = QStringLiteral("你对小红说: ");
    client->chat.WhisperSeat = 8;
    QString box = client->chat.WhisperTo;
    ASSERT_TRUE(SendPhrase(*ctx, 2, 1, box));
    const auto records = sent();
    ASSERT_EQ(records.size(), 1u);
    // The whisper seat 8 lands in byte 11, which a phrase to the table leaves at 0.
    EXPECT_EQ(records[0].b[11], 8);
    EXPECT_EQ(records[0].b[15], 1);
    const QString text = TextOf(records[0]);
    EXPECT_EQ(text.size(), 100) << "the long phrase is cut where the text reaches 100";
    EXPECT_TRUE(text.startsWith(QStringLiteral("阿明对小红说: 长")));
    EXPECT_TRUE(box.isEmpty());
    EXPECT_TRUE(client->chat.WhisperTo.isEmpty());
}

TEST_F(PhraseSendTest, NothingOutOfGameOrPastTheList)
{
    QString box;
    EXPECT_FALSE(SendPhrase(*ctx, 1, 2, box));
    client->table.InGame = false;
    EXPECT_FALSE(SendPhrase(*ctx, 1, 0, box));
    EXPECT_TRUE(sent().empty());
}

class EmoticonSendTest : public ChatTest
{
public:
    // Moving the clock 100000 ms ahead puts the first click well past the wait counted from a
    // click time of 0.
    EmoticonSendTest() { clock.advance(100000); }
    platform::ManualClock clock;
    // Makes the chat code read this manual clock while the fixture lives; declared after clock, so
    // it is built after it and destroyed before it.
    platform::ScopedClock useClock{clock};
};

TEST_F(EmoticonSendTest, RecordAndPictureOverTheOwnSeat)
{
    // The table scale factors feed the emoticon player's placement; the expected rectangle holds
    // for these factors.
    client->table.ScaleX = 800.0 / 1024;
    client->table.ScaleY = 600.0 / 768;
    ASSERT_TRUE(SendEmoticon(*ctx, 3, 1));
    const auto records = sent();
    ASSERT_EQ(records.size(), 1u);
    const GameMsg &m = records[0];
    EXPECT_EQ(m.b[3], 19);
    EXPECT_EQ(m.b[9], 3);
    EXPECT_EQ(m.b[12], 18);
    EXPECT_EQ(m.b[10], 0);
    EXPECT_EQ(m.b[16], 0);
    EXPECT_EQ(TextOf(m, 217), QStringLiteral("aming"));
    const auto &player = view.controls[{net::Ctl::ucAni_BBQS, 0}];
    EXPECT_TRUE(player.visible);
    EXPECT_EQ(player.picture.id, 685);
    EXPECT_EQ(player.geometry, QRect(398, 345, 51, 51));
    EXPECT_TRUE(client->table.DBQS_flag);
}

TEST_F(EmoticonSendTest, SevenSecondWaitFromTheLastAcceptedClick)
{
    ASSERT_TRUE(SendEmoticon(*ctx, 2, 0));
    EXPECT_EQ(sent().at(0).b[12], 9);
    // The wait counts from the last accepted click: 6999 ms later is refused, and 7000 ms is
    // enough.
    clock.advance(6999);
    EXPECT_FALSE(SendEmoticon(*ctx, 1, 0));
    clock.advance(1);
    EXPECT_TRUE(SendEmoticon(*ctx, 1, 0));
    // An empty cell of the last page sends nothing but counts for the wait.
    clock.advance(7000);
    EXPECT_FALSE(SendEmoticon(*ctx, 3, 5));
    clock.advance(7000);
    EXPECT_TRUE(SendEmoticon(*ctx, 3, 0));
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(EmoticonSendTest, GoldBelowThousandIsRefusedWithANotice)
{
    // 999.5 gold is below 1000, so the emoticon is refused. DBQ_click_time stays 0, so the refusal
    // starts no wait and the retry with 1000 gold goes through at once.
    client->net.Detail[0].gold = 999.5;
    EXPECT_FALSE(SendEmoticon(*ctx, 1, 0));
    EXPECT_EQ(ctx->talk().Text1->count(), 1);
    EXPECT_EQ(ctx->talk().Text1->text(0), QStringLiteral("您的金币低于1000，不能发送表情!"));
    EXPECT_EQ(client->chat.DBQ_click_time, 0);
    client->net.Detail[0].gold = 1000;
    EXPECT_TRUE(SendEmoticon(*ctx, 1, 0));
}

TEST_F(EmoticonSendTest, WhisperSetsTheTargetFlagAndEndsTheWhisper)
{
    client->chat.WhisperTo = QStringLiteral("你对小红说: ");
    client->chat.WhisperSeat = 1;
    ASSERT_TRUE(SendEmoticon(*ctx, 1, 3));
    const auto records = sent();
    // A whisper sets byte 10 to 1, where an emoticon to the table has 0.
    EXPECT_EQ(records.at(0).b[10], 1);
    EXPECT_EQ(records.at(0).b[12], 4);
    EXPECT_TRUE(client->chat.WhisperTo.isEmpty());
}

} // namespace
} // namespace quorvane::chat::testing

#include "platform/prop_plugin.h"

namespace quorvane::chat::testing {
namespace {

TEST_F(ChatTest, FunctionKeysReachALoadedPluginAndF1RunsTheBossKey)
{
    // F1 (112) runs bossKey and reaches the plug-in, F6 (117) only reaches the plug-in, and
    // nothing reaches it before Prop_GameDllState is 1.
    int bossKeys = 0;
    ctx->bossKey = [&bossKeys] {
        ++bossKeys;
    };
    auto plugin = std::make_unique<platform::FakePropPlugin>();
    platform::FakePropPlugin *fake = plugin.get();
    net->PropObj = std::move(plugin);
    Chat_KeyDown(*ctx, 113); // not loaded yet
    EXPECT_TRUE(fake->calls.empty());
    client->table.Prop_GameDllState = 1;
    Chat_KeyDown(*ctx, 112);
    Chat_KeyDown(*ctx, 117);
    Chat_KeyDown(*ctx, 118); // F7 is not the plug-in's
    EXPECT_EQ(fake->calls, (std::vector<QString>{QStringLiteral("SetKeyDown 112"),
                                                 QStringLiteral("SetKeyDown 117")}));
    EXPECT_EQ(bossKeys, 1);
}

TEST_F(ChatTest, TypingOnTheTableFocusesTheChatBoxUnlessEscOrMinimised)
{
    int focused = 0;
    ctx->focusChatBox = [&focused] {
        ++focused;
    };
    // Any key but Esc (27) focuses the chat box through the focusChatBox hook. No key does while
    // the view reports Minimised.
    Pic1_KeyPress(*ctx, 'a');
    Pic1_KeyPress(*ctx, 27);
    EXPECT_EQ(focused, 1);
    view.state = net::WindowState::Minimised;
    Pic1_KeyPress(*ctx, 'a');
    EXPECT_EQ(focused, 1);
}

} // namespace
} // namespace quorvane::chat::testing
