/*
 * Tests how a relayed chat record is handled: text lines, set phrases shown as a bubble and
 * spoken, emoticons, and records marked for a plug-in. Chat writes each field at a fixed offset of
 * a GameMsg. The fixture seats four players, with the own seat at flag 1, fills two phrase lists,
 * and passes each record through receive. Results are read from chatLog, the two-line strip in
 * view.sysmsg, the log of bubble, voice and talk calls, and the table's blink and emoticon state.
 * OwnNameAsYou, PhraseVoiceName and SpeakerVoiceName are also checked directly.
 */
#include "members_fixture.h"
#include "net/chat_receive.h"

namespace quorvane::net::testing {
namespace {

// A chat record as the server relays it; each setter returns the record for the next.
struct Chat
{
    // Byte 9, used here as 0 for a text line, 1 or 2 for a phrase from the first or second list,
    // and 3 for an emoticon.
    uint8_t kind_ = 0;
    uint8_t seatFlag_ = 1;
    QByteArray text_;
    QByteArray sender_;
    uint8_t emoticon_ = 0;
    uint8_t index_ = 0;
    // Written big-endian to bytes 236 to 239, so 0x110 becomes 00 00 01 10.
    uint32_t mark_ = 0;

    // The comma operator stores the value and then yields *this, so the setters chain.
    Chat &kind(uint8_t v) { return kind_ = v, *this; }
    Chat &seat(uint8_t v) { return seatFlag_ = v, *this; }
    Chat &text(const QByteArray &v) { return text_ = v, *this; }
    Chat &sender(const QByteArray &v) { return sender_ = v, *this; }
    Chat &emoticon(uint8_t v) { return emoticon_ = v, *this; }
    Chat &index(uint8_t v) { return index_ = v, *this; }
    Chat &mark(uint32_t v) { return mark_ = v, *this; }

    GameMsg msg() const
    {
        GameMsg m =
            Record(cmd::CMD_CHAT, {{6, seatFlag_}, {9, kind_}, {12, emoticon_}, {15, index_}});
        // The text field runs from byte 16 and the sender field from byte 217; the double-byte
        // test puts the last text bytes at 215 and 216.
        UserRecord::put(m, 16, text_);
        UserRecord::put(m, 217, sender_);
        m.b[236] = uint8_t(mark_ >> 24);
        m.b[237] = uint8_t(mark_ >> 16);
        m.b[238] = uint8_t(mark_ >> 8);
        m.b[239] = uint8_t(mark_);
        return m;
    }
};

class ChatReceiveTest : public MembersTest
{
public:
    ChatReceiveTest()
    {
        // The own seat is flag 1; bob (own), carol opposite, dan at seat 3.
        seatPlayers(1, {{1, "bob"}, {2, "al"}, {4, "carol"}, {8, "dan"}});
        detail(1).sex = 0;
        detail(2).sex = 1;
        // Voice numbers by seat. A phrase's voice name starts with the speaker's number, so al at
        // seat 1 gives names beginning "v2".
        client->chat.SeatVoice = {1, 2, 3, 4};
        client->media.PkSoundPath = QStringLiteral("/snd/");
        // The first list holds only two phrases, so index 2 is past its end; the second list holds
        // phrase0 to phrase12.
        phrases1 = {QStringLiteral("你好"), QStringLiteral("快点")};
        for (int i = 0; i < 13; ++i)
            phrases2.append(QStringLiteral("phrase%1").arg(i));
        // Both are emptied so that only what each test's records write is checked.
        log.clear();
        view.sysmsg = {};
    }
    void chat(const Chat &c) { receive(c.msg()); }
};

TEST_F(ChatReceiveTest, ALineFromTheOppositeSeat)
{
    // The own name becomes 你 even in another seat's line. BlinkCount becomes 8, and Rinfo.seat
    // records the opposite seat, 2.
    chat(Chat().seat(4).text(Gbk("bob说道: hi")));
    EXPECT_EQ(chatLog, QStringList{QStringLiteral("你说道: hi")});
    EXPECT_EQ(view.sysmsg[0], QStringList{QStringLiteral("你说道: hi")});
    EXPECT_EQ(table().BlinkCount, 8);
    EXPECT_EQ(state().Rinfo.seat, 2);
}

TEST_F(ChatReceiveTest, TheOwnEchoIsLoggedWithoutABlink)
{
    // The server's echo of the own line is logged the same way but sets no blink.
    chat(Chat().seat(1).text(Gbk("bob说道: 好")));
    EXPECT_EQ(chatLog, QStringList{QStringLiteral("你说道: 好")});
    EXPECT_EQ(table().BlinkCount, 0);
}

TEST(OwnNameAsYou, TheTitledNameEverywhereThenTheFirstPlainOne)
{
    const QString title = QStringLiteral("掌柜");
    // A titled name "[title]name" is replaced everywhere. Then the first plain name is replaced
    // too, matched case-sensitively as plain text, unless the line starts with the system prefix
    // used in the last two such cases.
    const std::pair<const char *, const char *> cases[] = {
        {"bob说道: hi", "你说道: hi"},
        {"al说道: hi bob", "al说道: hi 你"},
        {"bob说道: bob?", "你说道: bob?"},
        {"bobby说道: hi", "你by说道: hi"}, // plain text search, as the log line always did
        {"[掌柜]bob说道: hi", "你说道: hi"},
        {"al说道: [掌柜]bob, [掌柜]bob", "al说道: 你, 你"},
        {"[掌柜]bob对bob说", "你对你说"},
        {"系统提示: bob说道", "系统提示: bob说道"},
        {"系统提示: [掌柜]bob获得奖励", "系统提示: 你获得奖励"},
        {"BOB说道", "BOB说道"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(OwnNameAsYou(QString::fromUtf8(in), title, QStringLiteral("bob")),
                  QString::fromUtf8(out))
            << in;
    // Without an own name nothing is replaced, not even an empty bracket pair.
    EXPECT_EQ(OwnNameAsYou(QStringLiteral("[]说道"), QString(), QString()),
              QStringLiteral("[]说道"));
}

TEST_F(ChatReceiveTest, ALongLineGoesWholeToTheLogAndCutToTheStrip)
{
    // The log takes all 120 bytes; the strip shows only the first 45 characters.
    const QByteArray text(120, 'x');
    chat(Chat().seat(2).text(text));
    EXPECT_EQ(chatLog, QStringList{QString::fromLatin1(text)});
    EXPECT_EQ(view.sysmsg[0], QStringList{QString(45, QLatin1Char('x'))});
}

TEST_F(ChatReceiveTest, TheStripScrollsUpOneLineAtATime)
{
    // The strip holds two lines; a third record drops the oldest and moves the newer one up.
    chat(Chat().seat(2).text("A"));
    EXPECT_EQ(view.sysmsg[0], QStringList{"A"});
    EXPECT_TRUE(view.sysmsg[1].isEmpty());
    chat(Chat().seat(2).text("B"));
    EXPECT_EQ(view.sysmsg[0], QStringList{"A"});
    EXPECT_EQ(view.sysmsg[1], QStringList{"B"});
    chat(Chat().seat(2).text("C"));
    EXPECT_EQ(view.sysmsg[0], QStringList{"B"});
    EXPECT_EQ(view.sysmsg[1], QStringList{"C"});
}

TEST_F(ChatReceiveTest, TheFilterRunsBeforeTheLog)
{
    // The hook rewrites the text before it is logged, leaving the two spaces around the removed
    // word.
    net->hooks.FilterChatText = [](const QString &t) {
        return QString(t).remove(QStringLiteral("bad"));
    };
    chat(Chat().seat(2).text("a bad word"));
    EXPECT_EQ(chatLog, QStringList{QStringLiteral("a  word")});
}

TEST(PhraseVoiceName, Forms)
{
    // The last case traces as "v", then 1, "0", 255, "0", 1, "0", 0, then ".wav".
    EXPECT_EQ(PhraseVoiceName(2, 0, 2, 9), QStringLiteral("v200029.wav"));
    EXPECT_EQ(PhraseVoiceName(2, 0, 2, 3), QStringLiteral("v2000203.wav"));
    EXPECT_EQ(PhraseVoiceName(4, 1, 1, 12), QStringLiteral("v40101012.wav"));
    EXPECT_EQ(PhraseVoiceName(1, 255, 1, 0), QStringLiteral("v102550100.wav"));
}

TEST(SpeakerVoiceName, OnlyLettersAndDigitsFromTheServer)
{
    // SpeakerVoiceName joins both voice texts, the sex, "000", the kind, "0" and the index, so
    // "ab", "C3", 1, 1, 4 gives vabC31000104.wav. Any character other than an ASCII letter or
    // digit in either text, even '_', gives no name.
    const struct
    {
        const char *t1, *t2;
        uint8_t sex;
        int kind, index;
        std::optional<QString> name;
    } cases[] = {
        {"ab", "C3", 1, 1, 4, QStringLiteral("vabC31000104.wav")},
        {"", "", 0, 2, 12, QStringLiteral("v00002012.wav")},
        {"..", "x", 1, 1, 0, std::nullopt},
        {"a/b", "", 1, 1, 0, std::nullopt},
        {"a", "b c", 1, 1, 0, std::nullopt},
        {"a", "b\\c", 1, 1, 0, std::nullopt},
        {"é", "", 1, 1, 0, std::nullopt},
        {"a_b", "", 1, 1, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        UserDetail d;
        d.voiceText1 = QString::fromUtf8(c.t1);
        d.voiceText2 = QString::fromUtf8(c.t2);
        d.sex = c.sex;
        EXPECT_EQ(SpeakerVoiceName(d, c.kind, c.index), c.name) << c.t1 << "|" << c.t2;
    }
}

TEST_F(ChatReceiveTest, APhraseShowsABubbleAndSpeaks)
{
    // A kind-2 phrase uses the second list: al gets a bubble and a voice at seat 1, and the text
    // is still logged and blinks.
    chat(Chat().kind(2).seat(2).text(Gbk("al说道: phrase9")).index(9));
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("bubble 1 phrase9"),
                                          QStringLiteral("voice 1 /snd/v200029.wav")}));
    EXPECT_EQ(chatLog, QStringList{QStringLiteral("al说道: phrase9")});
    EXPECT_EQ(table().BlinkCount, 8);

    log.clear();
    // A kind-1 record needs no text: index 1 picks the first list's second phrase, shown for carol
    // at seat 2.
    chat(Chat().kind(1).seat(4).index(1));
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("bubble 2 快点"),
                                          QStringLiteral("voice 2 /snd/v3010101.wav")}));

    // Voices switched off: the bubble alone.
    log.clear();
    client->media.VoiceOn = false;
    chat(Chat().kind(1).seat(4).index(1));
    EXPECT_EQ(logged("bubble").size(), 1);
    EXPECT_TRUE(logged("voice").isEmpty());
}

TEST_F(ChatReceiveTest, NoBubbleOrVoiceUnlessTheWindowIsNormal)
{
    // Only the normal window state shows bubbles or speaks; in both of these states the line is
    // still logged.
    for (const WindowState s : {WindowState::Minimised, WindowState::Maximised}) {
        view.state = s;
        chatLog.clear();
        chat(Chat().kind(1).seat(2).text(Gbk("al说道: 你好")));
        EXPECT_TRUE(logged("bubble").isEmpty());
        EXPECT_TRUE(logged("voice").isEmpty());
        EXPECT_EQ(chatLog.size(), 1);
    }
}

TEST_F(ChatReceiveTest, APhrasePastTheListsEndShowsNothingButIsLogged)
{
    // The first list has two phrases, so index 2 shows nothing, but the text is still logged.
    chat(Chat().kind(1).seat(2).text("al").index(2));
    EXPECT_TRUE(logged("bubble").isEmpty());
    EXPECT_TRUE(logged("voice").isEmpty());
    EXPECT_EQ(chatLog, QStringList{"al"});
}

TEST_F(ChatReceiveTest, EmoticonsOnTheSpeakersSeat)
{
    struct Case
    {
        uint8_t seatFlag;
        QByteArray sender;
        uint8_t emoticon;
        int seat;      // where it shows; -1 nowhere
        bool talk;     // the 50-gold line
        int16_t blink; // BlinkCount after
    };
    // Emoticon n shows picture 667 + n, so 5 gives 672, while 0 and 19 show nowhere. A shown
    // emoticon blinks unless its record carries the own seat flag 1, and one shown at seat 0 also
    // brings the talk line.
    const Case cases[] = {
        {8, "dan", 5, 3, false, 8}, {8, "dan", 0, -1, false, 0}, {8, "dan", 19, -1, false, 0},
        {1, "bob", 18, 0, true, 0}, // the own emoticon back from the server
        {2, "zed", 1, 0, true, 8},  // an unknown sender: the own seat
        {2, "", 1, 2, false, 8},    // no sender: the first seat without a name
    };
    for (const Case &c : cases) {
        view.controls.clear();
        log.clear();
        chatLog.clear();
        table().BlinkCount = 0;
        table().DBQS_flag = false;
        state().DBQS_Tick = 30;
        // Seat 2's name is cleared so that it is the first seat without a name, which is where a
        // record with no sender shows.
        custom()[2].name.clear(); // an empty seat
        chat(Chat().kind(3).seat(c.seatFlag).sender(c.sender).emoticon(c.emoticon));
        SCOPED_TRACE(c.sender.constData());
        for (int s = 0; s < 4; ++s) {
            const ControlState &player = view.at(Ctl::ucAni_BBQS, s);
            EXPECT_EQ(player.visible, s == c.seat);
            EXPECT_EQ(player.picture,
                      s == c.seat ? Picture::resource(667 + c.emoticon) : Picture::none());
        }
        // Showing an emoticon sets DBQS_flag and restarts DBQS_Tick from 0.
        EXPECT_EQ(table().DBQS_flag, c.seat >= 0);
        EXPECT_EQ(state().DBQS_Tick, c.seat >= 0 ? 0 : 30);
        EXPECT_EQ(logged("talk").size(), c.talk ? 1 : 0);
        if (c.talk) {
            EXPECT_EQ(logged("talk").first(), QStringLiteral("talk 您使用动态表情，消耗50金币!"));
        }
        EXPECT_EQ(table().BlinkCount, c.blink);
        // An emoticon writes no log line and no strip line.
        EXPECT_TRUE(chatLog.isEmpty());
        EXPECT_TRUE(view.sysmsg[0].isEmpty());
    }
    // Controls are cleared for each case, so this counts only the last case's single
    // bring-to-front, at seat 2.
    EXPECT_EQ(view.at(Ctl::ucAni_BBQS, 2).fronts, 1); // the last case's seat
}

TEST_F(ChatReceiveTest, PluginRecordsGoToThePluginOnly)
{
    auto &p = loadPlugin(1);
    // With a plug-in loaded, marks 0x110 and 0x104 hand the whole record to it and nothing else
    // happens: no log line, no strip line, no bubble and no blink.
    for (const uint32_t mark : {0x110u, 0x104u}) {
        p.received.clear();
        chat(Chat().kind(1).seat(2).text("x").mark(mark));
        EXPECT_EQ(p.received.size(), 1u);
        EXPECT_TRUE(chatLog.isEmpty());
        EXPECT_TRUE(view.sysmsg[0].isEmpty());
        EXPECT_TRUE(log.isEmpty());
        EXPECT_EQ(table().BlinkCount, 0);
    }
    // Any other mark, however large, is an ordinary chat record.
    for (const uint32_t mark : {0x111u, 0xFFFFFFFFu, 0x01100000u}) {
        p.received.clear();
        chatLog.clear();
        chat(Chat().seat(2).text("x").mark(mark));
        EXPECT_TRUE(p.received.empty());
        EXPECT_EQ(chatLog, QStringList{"x"});
    }
    // Not loaded: the plug-in record is dropped.
    table().Prop_GameDllState = 0;
    p.received.clear();
    chatLog.clear();
    chat(Chat().seat(2).text("x").mark(272));
    EXPECT_TRUE(p.received.empty());
    EXPECT_TRUE(chatLog.isEmpty());
}

TEST_F(ChatReceiveTest, WithoutAnOwnSeatThePhraseShowsAgainInTheSpeakersVoice)
{
    // A zero seat flag in slot 0 leaves the own seat unset. The phrase then shows at seat 0 in the
    // seat voice, and again at dan's seat 3 under his own voice name, ab + 12 + 1 + 000 + 2 + 0 +
    // 3.
    custom()[0].seat = 0;
    detail(3).voiceText1 = QStringLiteral("ab");
    detail(3).voiceText2 = QStringLiteral("12");
    detail(3).sex = 1;
    chat(Chat().kind(2).seat(1).sender("dan").index(3));
    EXPECT_EQ(log.mid(0, 4), (QStringList{QStringLiteral("bubble 0 phrase3"),
                                          QStringLiteral("voice 0 /snd/v1010203.wav"),
                                          QStringLiteral("bubble 3 phrase3"),
                                          QStringLiteral("voice 3 /snd/vab121000203.wav")}));

    // Voice texts that are not plain letters and digits give no voice, the bubble still shows.
    log.clear();
    // A path-like voice text makes SpeakerVoiceName return nothing, so seat 3 shows the bubble
    // without a voice.
    detail(3).voiceText1 = QStringLiteral("../../x");
    chat(Chat().kind(2).seat(1).sender("dan").index(3));
    EXPECT_EQ(logged("bubble").size(), 2);
    EXPECT_EQ(logged("voice"), QStringList{QStringLiteral("voice 0 /snd/v1010203.wav")});

    // With an own seat there is no second showing.
    log.clear();
    custom()[0].seat = 1;
    chat(Chat().kind(2).seat(1).sender("dan").index(3));
    EXPECT_EQ(logged("bubble"), QStringList{QStringLiteral("bubble 0 phrase3")});
}

TEST_F(ChatReceiveTest, ADoubleByteCharacterAtTheFieldsEndIsWhole)
{
    // 199 ASCII bytes are followed by a two-byte character in the field's last bytes; it decodes
    // whole, giving 200 characters.
    QByteArray text(199, 'a');
    text += "\xC4\xE3"; // 215 and 216
    chat(Chat().seat(2).text(text));
    ASSERT_EQ(chatLog.size(), 1);
    EXPECT_TRUE(chatLog[0].endsWith(QStringLiteral("a你")));
    EXPECT_EQ(chatLog[0].size(), 200);
}

TEST_F(ChatReceiveTest, TheReadIndexMovesOnAfterAnyChat)
{
    // Emoticon 200 shows nothing, yet the read index still moves past one full record.
    chat(Chat().kind(3).seat(2).emoticon(200));
    EXPECT_EQ(state().RecvRead, int32_t(kGameMsgSize));
}

} // namespace
} // namespace quorvane::net::testing
