/*
 * Tests ParseCommandLine on the lobby's dollar-separated launch line. NormalItems gives one valid
 * seventeen-item line, Line joins items with an optional final dollar, and WithItem swaps one
 * item, so each case differs from a valid line in a single field. The cases cover how each item
 * lands in LobbyCommandLine, how loosely the caption switch is read, and the refusal codes for a
 * bad shape, bad numbers, overlong fields and non-ASCII text. The last test checks that the error
 * text for a refusal does not repeat the line.
 */
#include "table/command_line.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace quorvane::table;

namespace {

// The normal line: seventeen items, each followed by "$".
QStringList NormalItems()
{
    // Item positions used by the tests: 0 name, 1 credential, 2 server host, 3 server port, 4 room
    // label, 5 proxy type, 6 proxy host, 7 proxy port, 8 and 9 proxy fields, 10 caption switch, 11
    // lobby title, 12 game caption, 13 and 14 prop fields, 15 site number, 16 goods folder.
    return {"alice", "secret",    "10.1.2.3", "6000", QString::fromUtf8("新手房 1"),
            "0",     "",          "0",        "",     "",
            "1",     "My Lobby",  "My Table", "0",    "0",
            "3",     "/srv/goods"};
}

QString Line(const QStringList &items, bool trailingDollar = true)
{
    // Joining seventeen items gives sixteen separators. The added dollar makes every item end with
    // one, and splitting then yields an empty last piece.
    return items.join('$') + (trailingDollar ? "$" : "");
}

QString WithItem(int index, const QString &value)
{
    QStringList items = NormalItems();
    items[index] = value;
    return Line(items);
}

} // namespace

TEST(CommandLine, TheNormalLineFillsEveryField)
{
    // The blanks around the line are still accepted and the name comes out as "alice", so the line
    // is trimmed before it is split.
    const ParsedCommandLine p = ParseCommandLine("  " + Line(NormalItems()) + "  ");
    ASSERT_EQ(p.error, CommandLineError::None);
    const LobbyCommandLine &c = p.line;
    EXPECT_EQ(c.playerName, "alice");
    EXPECT_EQ(c.credential, "secret");
    EXPECT_EQ(c.serverHost, "10.1.2.3");
    EXPECT_EQ(c.serverPort, 6000);
    EXPECT_EQ(c.roomLabel, QString::fromUtf8("新手房 1"));
    EXPECT_EQ(c.proxyType, 0);
    EXPECT_EQ(c.proxyHost, "");
    EXPECT_EQ(c.proxyPort, 0);
    EXPECT_TRUE(c.captionFlag);
    EXPECT_EQ(c.lobbyTitle, "My Lobby");
    EXPECT_EQ(c.gameCaption, "My Table");
    EXPECT_EQ(c.propSwitch, 0);
    EXPECT_EQ(c.propStartArg, 0);
    EXPECT_EQ(c.siteNo, 3);
    EXPECT_EQ(c.goodsBaseDir, "/srv/goods");
    EXPECT_FALSE(c.watchMode);
}

TEST(CommandLine, SiteAndFolderAreTheTwoItemsBeforeTheLast)
{
    // Items between the fifteenth field and the last two are not read.
    QStringList items = NormalItems();
    // The two inserts push the site and folder to positions 17 and 18. They are still found, so
    // the parser counts them from the end of the line, not from position 15.
    items.insert(15, "ignored");
    items.insert(15, "also ignored");
    const ParsedCommandLine p = ParseCommandLine(Line(items));
    ASSERT_EQ(p.error, CommandLineError::None);
    EXPECT_EQ(p.line.siteNo, 3);
    EXPECT_EQ(p.line.goodsBaseDir, "/srv/goods");
}

TEST(CommandLine, WatchModeWhenTheLineDoesNotEndWithADollar)
{
    QStringList items = NormalItems();
    items << "12345";
    // Line(items, false) drops the final dollar, so the added 12345 is the last piece. The site
    // and folder are still the two pieces before it, and the missing dollar turns watchMode on.
    const ParsedCommandLine p = ParseCommandLine(Line(items, false));
    ASSERT_EQ(p.error, CommandLineError::None);
    EXPECT_TRUE(p.line.watchMode);
    EXPECT_EQ(p.line.siteNo, 3);
    EXPECT_EQ(p.line.goodsBaseDir, "/srv/goods");
}

TEST(CommandLine, CaptionSwitchIsTheLeadingNumberEqualToOne)
{
    const struct
    {
        const char *field;
        bool set;
    } cases[] = {{"1", true},  {"01", true},  {"1.0", true},  {" 1", true},
                 {"1x", true}, {"0", false},  {"", false},    {"abc", false},
                 {"2", false}, {"-1", false}, {"0.5", false}, {"10", false}};
    // Read from the table: blanks are skipped and a leading decimal number is taken, so "01",
    // "1.0", " 1" and "1x" count as one. "10", "0.5", "-1", "2" and text do not.
    for (const auto &c : cases) {
        const ParsedCommandLine p = ParseCommandLine(WithItem(10, c.field));
        ASSERT_EQ(p.error, CommandLineError::None) << c.field;
        EXPECT_EQ(p.line.captionFlag, c.set) << '"' << c.field << '"';
    }
}

TEST(CommandLine, RefusesWhatDoesNotHaveTheDocumentedShape)
{
    // Fifteen items end at the prop start argument. The first such line has no site or folder, and
    // adding only the site, as in the next case, is still refused.
    QStringList fifteen = NormalItems().mid(0, 15);
    const struct
    {
        QString line;
        CommandLineError error;
    } cases[] = {
        {"", CommandLineError::Empty},
        {"    ", CommandLineError::Empty},
        {"alice$secret$10.1.2.3$6000$room$0$$0$$$1$t$c$0", CommandLineError::Malformed},
        // Fifteen fields but no site and folder after them.
        {Line(fifteen), CommandLineError::Malformed},
        {Line(fifteen) + "3$", CommandLineError::Malformed},
        {WithItem(3, ""), CommandLineError::Malformed},
        {WithItem(3, "http"), CommandLineError::Malformed},
        {WithItem(3, "6000.5"), CommandLineError::Malformed},
        {WithItem(3, "-1"), CommandLineError::Malformed},
        {WithItem(3, "65536"), CommandLineError::Malformed},
        {WithItem(5, "x"), CommandLineError::Malformed},
        {WithItem(5, "40000"), CommandLineError::Malformed},
        {WithItem(7, ""), CommandLineError::Malformed},
        {WithItem(13, "1.5"), CommandLineError::Malformed},
        {WithItem(14, "-32769"), CommandLineError::Malformed},
        {WithItem(15, "three"), CommandLineError::Malformed},
        {WithItem(0, "seventeen-chars-x"), CommandLineError::BadPlayer},
        {WithItem(0, QString::fromUtf8("玩家")), CommandLineError::BadPlayer},
        {WithItem(1, QString(229, 'k')), CommandLineError::BadPlayer},
        {WithItem(1, QString::fromUtf8("密码")), CommandLineError::BadPlayer},
        {WithItem(8, QString(256, 'u')), CommandLineError::BadProxy},
        {WithItem(9, QString::fromUtf8("pässword")), CommandLineError::BadProxy},
    };
    // Only the first 80 characters are printed on failure, which keeps the long credential and
    // proxy cases short in the output.
    for (const auto &c : cases)
        EXPECT_EQ(ParseCommandLine(c.line).error, c.error) << c.line.left(80).toStdString();
}

// Each case sits on the accepting side of a limit that a refusal case crosses: port 65535 against
// 65536, 16 name bytes against 17, 228 credential bytes against 229, 255 proxy user bytes against
// 256, and proxy type -32768 while 40000 is refused.
TEST(CommandLine, AcceptsTheEdgesOfEachField)
{
    const struct
    {
        int item;
        QString value;
    } cases[] = {
        {3, "65535"},            // ports are unsigned 16-bit
        {3, " 6000 "},           // blanks around a number
        {5, "-32768"},           // any 16-bit proxy type (no connection)
        {0, "sixteen-chars-xx"}, // the name fills its 16 bytes
        {0, ""},                 // an empty name is written as nothing
        {1, QString(228, 'k')},  // the credential fills its 228 bytes
        {8, QString(255, 'u')},  // the proxy user name's length fits one byte
        {15, "+7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseCommandLine(WithItem(c.item, c.value)).error, CommandLineError::None)
            << c.item << ": " << c.value.left(20).toStdString();
}

// With proxy type 5 the server host must be a name the proxy can be asked for. An ASCII name
// passes, a non-ASCII one is refused, and with type 0 the same non-ASCII name is accepted again.
TEST(CommandLine, AProxiedServerMustBeAHostTheProxyCanBeAskedFor)
{
    QStringList items = NormalItems();
    items[5] = "5";
    items[6] = "127.0.0.1";
    items[7] = "1080";
    items[2] = "game.example.org"; // a name: asked for by name
    EXPECT_EQ(ParseCommandLine(Line(items)).error, CommandLineError::None);
    items[2] = QString::fromUtf8("游戏.example");
    EXPECT_EQ(ParseCommandLine(Line(items)).error, CommandLineError::Malformed);
    items[5] = "0"; // a direct connection resolves the name itself
    EXPECT_EQ(ParseCommandLine(Line(items)).error, CommandLineError::None);
}

TEST(CommandLine, ErrorTextsNeverCarryTheLine)
{
    // The non-ASCII credential makes the parse fail with BadPlayer, and the check below confirms
    // that the error text does not contain that credential.
    const QString line = WithItem(1, QString::fromUtf8("秘密"));
    const ParsedCommandLine p = ParseCommandLine(line);
    ASSERT_EQ(p.error, CommandLineError::BadPlayer);
    const QString text = CommandLineErrorText(p.error);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QString::fromUtf8("秘密")));
    EXPECT_EQ(CommandLineErrorText(CommandLineError::Empty),
              QString::fromUtf8("本游戏需从游戏大厅中启动！"));
}
