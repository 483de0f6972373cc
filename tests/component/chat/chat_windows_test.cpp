/*
 * Drives the chat windows through the chat fixture's context, net hooks and view, as the rest of
 * the table would call them. Notices added through AddTalkText go both to the talk log, wrapped,
 * and to the view's sysmsg strip, cut to 45 characters; received chat records pass a word filter
 * before reaching the log, and prop lines reach the log only. The talk log, phrase window and
 * emoticon picker are opened by their click handlers, and they close one another or themselves by
 * key pairs, page limits and sends. Speak bubbles are kept one per seat, reused on a new phrase,
 * faded off by repeated timer ticks and removed together by UnloadSpeakBoxes.
 */
#include "../../unit/chat/chat_fixture.h"
#include "chat/emoticon_picker.h"
#include "chat/phrase_window.h"
#include "chat/speak_box.h"
#include "chat/talk_window.h"
#include "core/line_list.h"
#include "net/chat_receive.h"
#include "platform/clock.h"

#include <QLabel>
#include <QListWidget>

namespace quorvane::chat::testing {
namespace {

QStringList Lines(const LineList *list)
{
    return list->lines();
}

using ChatWindowsTest = ChatTest;

// After three notices the strip holds only the last two, the older in slot 0, while the log keeps
// all three.
TEST_F(ChatWindowsTest, NoticesGoToTheLogWrappedAndToTheStripCut)
{
    // Text of spaces alone adds nothing: no log line is written and the strip stays empty.
    net->hooks.AddTalkText(QStringLiteral("   "));
    EXPECT_FALSE(ctx->talkLoaded() && ctx->talk().Text1->count() > 0);
    EXPECT_TRUE(view.sysmsg[0].isEmpty());

    // Sixty characters is longer than both the strip's 45-character cut and one log line.
    const QString longText(60, QChar(u'x'));
    net->hooks.AddTalkText(QStringLiteral("one"));
    net->hooks.AddTalkText(QStringLiteral("two"));
    net->hooks.AddTalkText(longText);
    const QStringList lines = Lines(ctx->talk().Text1);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("one"));
    // The wrapped pieces from index 2 on are joined and their spaces removed, so indentation added
    // by wrapping does not affect the comparison.
    EXPECT_EQ(lines.mid(2).join(QString()).remove(QLatin1Char(' ')), longText)
        << "shown whole, wrapped";
    EXPECT_LT(lines[2].size(), longText.size());
    EXPECT_EQ(view.sysmsg[0], QStringList{QStringLiteral("two")});
    EXPECT_EQ(view.sysmsg[1], QStringList{longText.left(45)});
    EXPECT_TRUE(ctx->talk().isHidden()) << "writers load the log hidden";
}

// A received chat record with a filtered word in its text reaches the log with that word removed.
TEST_F(ChatWindowsTest, ReceivedTextIsFilteredIntoTheLog)
{
    client->hand.custom[0].seat = 1;
    GameMsg m;
    m.setCmd(19);
    const QByteArray text = gbk::encode(QStringLiteral("小红说道: 他妈的好牌"));
    // The GBK text goes into the record body from byte 16, where ChatReceive reads it.
    std::copy(text.begin(), text.end(), m.b.begin() + 16);
    RecvHeader info{};
    info.seat = 2;
    net::ChatReceive(*net, info, m);
    EXPECT_EQ(Lines(ctx->talk().Text1), QStringList{QStringLiteral("小红说道: 好牌")});
    net->hooks.ClearChatLog();
    EXPECT_EQ(ctx->talk().Text1->count(), 0);
}

// The phrase folder does not exist, so the phrase lists load empty.
TEST_F(ChatWindowsTest, AltThenCClosesTheLogAndOpeningItClosesThePhrases)
{
    ctx->iniFolder = QStringLiteral("/nonexistent");
    // The talk window is placed so its outer corner meets this point: QRect::bottomRight is one
    // pixel inside, hence the +1,+1 in the check below.
    ctx->popupCorner = [] {
        return QPoint(600, 500);
    };
    imgword2_Click(*ctx);
    EXPECT_TRUE(ctx->phraseWindow().isVisible());
    EXPECT_FALSE(ctx->phraseWindow().List2->isHidden());
    Lbchat_Click(*ctx);
    TalkWindow &talk = ctx->talk();
    EXPECT_TRUE(talk.isVisible());
    EXPECT_FALSE(ctx->phraseWindow().isVisible());
    EXPECT_EQ(talk.geometry().bottomRight() + QPoint(1, 1), QPoint(600, 500));

    // In Windows key codes 67 is C, 40 is an arrow key and 18 is Alt; only Alt followed directly
    // by C closes the log.
    talk.Text1_KeyDown(67);
    talk.Text1_KeyDown(40); // another key between breaks the pair
    talk.Text1_KeyDown(18);
    EXPECT_TRUE(talk.isVisible());
    talk.Text1_KeyDown(67);
    EXPECT_FALSE(talk.isVisible());
}

TEST_F(ChatWindowsTest, PhraseWindowAlwaysOpensOnTheSecondList)
{
    ctx->iniFolder = QStringLiteral("/nonexistent");
    imgword2_Click(*ctx);
    PhraseWindow &w = ctx->phraseWindow();
    // Picture2_Click switches the window to its first list.
    w.Picture2_Click();
    EXPECT_FALSE(w.List1->isHidden());
    EXPECT_TRUE(w.List2->isHidden());
    imgword2_Click(*ctx); // open on the first list: switches, stays open
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.List2->isHidden());
    imgword2_Click(*ctx);
    EXPECT_FALSE(w.isVisible());
    w.List_DblClick(2); // empty lists: nothing
    EXPECT_TRUE(sent().empty());
}

// The picker starts on page 1 with the previous-page button disabled, and it has three pages.
TEST_F(ChatWindowsTest, PickerTurnsPagesAndSendsTheCellOfThePage)
{
    platform::ManualClock clock;
    platform::ScopedClock use(clock);
    clock.advance(50000);
    imgword1_Click(*ctx);
    EmoticonPicker &p = ctx->picker();
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.Cmd_Dpp->isEnabled());
    p.Cmd_Dpp_Click();
    EXPECT_EQ(p.curpage, 1);
    p.Cmd_Dnp_Click();
    p.Cmd_Dnp_Click();
    EXPECT_EQ(p.curpage, 3);
    EXPECT_EQ(p.Lbl_Dcp->text(), QStringLiteral("3"));
    EXPECT_FALSE(p.Cmd_Dnp->isEnabled());
    p.Cmd_Dnp_Click();
    EXPECT_EQ(p.curpage, 3);
    // A cell click sends one record and closes the picker.
    p.Cell_Click(1);
    EXPECT_FALSE(p.isVisible());
    const auto records = sent();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].b[12], 18);
    p.Cmd_Dpp_Click();
    EXPECT_EQ(p.curpage, 2);
    EXPECT_TRUE(p.Cmd_Dnp->isEnabled());
}

TEST_F(ChatWindowsTest, OneBubblePerSeatReusedAndUnloaded)
{
    ctx->mainGeometry = [] {
        return QRect(100, 50, 1024, 768);
    };
    net->hooks.ShowPhraseBubble(2, QStringLiteral("你好"));
    SpeakBox *first = ctx->existingSpeakBox(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag(), QStringLiteral("speak2"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("speakbox"));
    // A seat-2 bubble sits 410 right and 70 down from the main window's corner.
    EXPECT_EQ(first->pos(), QPoint(100 + 410, 50 + 70));
    for (int i = 0; i < 40; ++i)
        first->tmrFadeIn_Timer();
    net->hooks.ShowPhraseBubble(2, QStringLiteral("再来"));
    EXPECT_EQ(ctx->existingSpeakBox(2), first);
    EXPECT_EQ(first->labPhrase->text(), QStringLiteral("再来"));
    // One tick after the new phrase leaves opacity 8, so the new phrase starts its fade again
    // instead of continuing from the forty earlier ticks.
    first->tmrFadeIn_Timer();
    EXPECT_EQ(first->opacity(), 8);
    for (int s : {0, 1, 3})
        net->hooks.ShowPhraseBubble(s, QStringLiteral("x"));
    for (int s = 0; s < 4; ++s)
        EXPECT_NE(ctx->existingSpeakBox(s), nullptr);
    // Run out the fade: the bubble moves off the screen and keeps no text.
    for (int i = 0; i < 400 && first->tmrFadeIn.Enabled(); ++i)
        first->tmrFadeIn_Timer();
    EXPECT_FALSE(first->tmrFadeIn.Enabled());
    EXPECT_TRUE(first->labPhrase->text().isEmpty());
    EXPECT_EQ(first->y(), -2 * first->height());
    EXPECT_FALSE(first->isVisible()) << "hidden as well as moved away";
    net->hooks.UnloadSpeakBoxes();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ctx->existingSpeakBox(s), nullptr);
}

TEST_F(ChatWindowsTest, BubbleScreenshotShowsItsPictureAndText)
{
    ctx->mainGeometry = [] {
        return QRect(0, 0, 1024, 768);
    };
    net->hooks.ShowPhraseBubble(0, QStringLiteral("快点吧"));
    SpeakBox *box = ctx->existingSpeakBox(0);
    ASSERT_NE(box, nullptr);
    const QImage shot = box->grab().toImage();
    // A bubble grab must be 174 by 92 for the pixel probes below to land on the body, outline and
    // label.
    ASSERT_EQ(shot.size(), QSize(174, 92));
    // The body's fill inside, the outline's dark brown at its left edge, the text's dark
    // colour somewhere on the label.
    EXPECT_EQ(QColor(shot.pixel(120, 30)).name(), QStringLiteral("#fff8dc"));
    const QColor edge(shot.pixel(4, 40));
    EXPECT_LT(edge.red(), 140);
    bool textDrawn = false;
    const QRect label = box->labPhrase->geometry();
    for (int y = label.top(); y < label.top() + 20 && !textDrawn; ++y)
        for (int x = label.left(); x < label.left() + 60 && !textDrawn; ++x)
            textDrawn = QColor(shot.pixel(x, y)).lightness() < 100;
    EXPECT_TRUE(textDrawn);
    // The mask leaves out the top-left corner, so the bubble is shaped rather than a full
    // rectangle.
    EXPECT_FALSE(box->mask().contains(QPoint(0, 0)));
}

} // namespace
} // namespace quorvane::chat::testing

namespace quorvane::chat::testing {
namespace {

TEST_F(ChatTest, PropLinesGoToTheLogOnlyWrappedAtFortyFour)
{
    // Fifty characters exceed the 44-character wrap, so the line splits into exactly two, the
    // second indented by a space.
    QString line(50, QChar(u'p'));
    net->hooks.AddPropLine(line);
    LineList *log = ctx->talk().Text1;
    ASSERT_EQ(log->count(), 2);
    EXPECT_TRUE(log->text(1).startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(view.sysmsg[0].isEmpty()) << "prop lines do not reach the strip";
}

} // namespace
} // namespace quorvane::chat::testing
