// The chat at the real table window: what the chat box sends, the speech bubbles' pace on
// the clock, and where the chat log sits and how it closes.
#include "app_fixture.h"

#include "chat/chat_context.h"
#include "chat/speak_box.h"
#include "chat/talk_window.h"
#include "core/gbk.h"
#include "media/controls/inode_pic.h"
#include "net/receive.h"
#include "platform/clock.h"
#include "table/table_dialogs.h"

#include "core/line_list.h"
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

class ChatTable : public AppTest
{
public:
    ChatTable()
    {
        // bob sits at seat flag 4: relative seat 1 for the player at flag 2.
        client->hand.custom[1].seat = 4;
        client->hand.custom[1].name = QStringLiteral("bob");
    }

    QLineEdit *box() { return qobject_cast<QLineEdit *>(chatBox()); }
    chat::ChatContext &chat() { return *net().findChild<chat::ChatContext *>(); }

    // Our quick phrases in the program's folder, as the client reads them (GBK).
    void WritePhrases()
    {
        QFile f(dir.filePath(QStringLiteral("chat.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Phrase1]\r\nnum=1\r\n1=" + gbk::encode(QStringLiteral("快点吧")) + "\r\n");
    }

    // A quick phrase of list 1 from bob, as the server relays it.
    void ReceivePhrase(uint8_t index)
    {
        GameMsg m;
        m.setCmd(19);
        m[6] = 4;
        m[9] = 1;
        m[15] = index;
        const QByteArray text = gbk::encode(QStringLiteral("bob说道: 快点吧"));
        std::copy(text.begin(), text.end(), m.b.begin() + 16);
        RecvHeader info;
        net::DecodeHeader(m, info);
        net().hooks.ChatReceive(info, m);
    }
};

TEST_F(ChatTable, ABoxOfBlanksOrOnlyTheWhisperPrefixIsNotSent)
{
    const QString prefix = QStringLiteral("你对bob说: ");
    const struct
    {
        QString whisperTo, text;
    } cases[] = {{QString(), QStringLiteral("    ")},
                 {QString(), QStringLiteral(" \t ")},
                 {prefix, prefix},
                 {prefix, prefix + QStringLiteral("   ")}};
    for (const auto &c : cases) {
        client->chat.WhisperTo = c.whisperTo;
        client->chat.ChatSendAllowed = true;
        box()->setText(c.text);
        QTest::keyClick(box(), Qt::Key_Return);
        QTest::mouseClick(form->AnNiu[0], Qt::LeftButton);
        EXPECT_TRUE(queued().empty()) << c.text.toStdString();
        EXPECT_EQ(box()->text(), c.text) << "the box keeps its text";
        EXPECT_FALSE(client->chat.ChatSendAllowed) << "Enter closed the guard all the same";
    }
    // Words among the blanks go out as typed.
    client->chat.WhisperTo.clear();
    box()->setText(QStringLiteral("  hi "));
    QTest::mouseClick(form->AnNiu[0], Qt::LeftButton);
    const std::vector<GameMsg> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    QByteArray raw;
    for (size_t i = 16; sent[0][i]; ++i)
        raw.append(char(sent[0][i]));
    EXPECT_EQ(gbk::decode(raw), QStringLiteral("alice说道:   hi "));
}

TEST_F(ChatTable, ABubbleFadesInHoldsForSecondsAndFadesOutOnTheClock)
{
    platform::ManualClock clock;
    platform::ScopedClock use(clock);
    WritePhrases();
    ReceivePhrase(0);
    chat::SpeakBox *bubble = chat().existingSpeakBox(1);
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->labPhrase->text(), QStringLiteral("快点吧"));
    const QRect table = form->frameGeometry();
    auto onTable = [&] {
        return table.intersects(bubble->geometry());
    };
    EXPECT_TRUE(onTable());

    // However often the fade timer fires, the bubble moves on only with the clock.
    for (int i = 0; i < 400; ++i)
        Q_EMIT bubble->tmrFadeIn.Timer();
    EXPECT_TRUE(onTable());
    EXPECT_TRUE(bubble->tmrFadeIn.Enabled());

    // The timer fires every 16 ms; the ticks come 64 to the second.
    auto runTo = [&](int64_t ms) {
        while (clock.monotonicMs() < ms) {
            clock.advance(16);
            Q_EMIT bubble->tmrFadeIn.Timer();
        }
    };
    runTo(208);
    EXPECT_EQ(bubble->opacity(), 104) << "13 ticks of fade-in";
    runTo(416);
    EXPECT_EQ(bubble->opacity(), 208) << "fully in after about 0.4 s";
    runTo(4304);
    EXPECT_EQ(bubble->opacity(), 208) << "held for about 3.9 s";
    EXPECT_EQ(bubble->labPhrase->text(), QStringLiteral("快点吧"));
    runTo(4704);
    EXPECT_EQ(bubble->opacity(), 210 - 25 * 4) << "fading out: ticks 277 to 301";
    runTo(5120);
    EXPECT_TRUE(onTable());
    EXPECT_EQ(bubble->labPhrase->text(), QStringLiteral("快点吧"));
    runTo(5152);
    EXPECT_FALSE(onTable()) << "gone after 329 ticks, about 5.1 s";
    EXPECT_EQ(bubble->x(), -2 * bubble->width());
    EXPECT_TRUE(bubble->labPhrase->text().isEmpty());
    EXPECT_FALSE(bubble->tmrFadeIn.Enabled());

    // A timer that comes late runs the ticks that are due.
    ReceivePhrase(0);
    clock.advance(1000);
    Q_EMIT bubble->tmrFadeIn.Timer();
    EXPECT_EQ(bubble->opacity(), 208);
    EXPECT_TRUE(onTable());
}

// A window wholly off the screen is pulled partly back by a window manager, so a bubble that
// waits for its phrase or has faded is hidden too; each phrase shows it again, owned by the
// table so it comes up in front of it.
TEST_F(ChatTable, AParkedOrFadedBubbleIsHiddenAndEachPhraseShowsItAgainOverTheTable)
{
    platform::ManualClock clock;
    platform::ScopedClock use(clock);
    WritePhrases();
    chat::SpeakBox &parked = chat().speakBox(1);
    EXPECT_FALSE(parked.isVisible()) << "parked until its phrase comes";
    EXPECT_EQ(parked.x(), -parked.width());

    auto ownedByTheTable = [&] {
        return parked.windowHandle() &&
               parked.windowHandle()->transientParent() == form->windowHandle();
    };
    for (int round = 0; round < 2; ++round) {
        ReceivePhrase(0);
        ASSERT_EQ(chat().existingSpeakBox(1), &parked);
        EXPECT_TRUE(parked.isVisible()) << "round " << round;
        EXPECT_TRUE(form->frameGeometry().intersects(parked.geometry()));
        EXPECT_TRUE(ownedByTheTable()) << "round " << round;
        clock.advance(6000);
        Q_EMIT parked.tmrFadeIn.Timer();
        ASSERT_FALSE(parked.tmrFadeIn.Enabled());
        EXPECT_FALSE(parked.isVisible()) << "faded, round " << round;
        EXPECT_EQ(parked.x(), -2 * parked.width());
        // Whatever became of the link while it was hidden, the next show renews it.
        parked.windowHandle()->setTransientParent(nullptr);
    }
}

TEST_F(ChatTable, TheChatLogSitsOnThePrizeBarFromItsFirstLineAndClosesWithTheTablesAltThenC)
{
    // The log's corner follows the prize bar wherever the layout put it.
    QWidget *prize = form->Pic1->findChild<QWidget *>(QStringLiteral("Pic_prize"));
    ASSERT_TRUE(prize);
    prize->move(prize->x(), 600);
    const QPoint corner = form->Pic1->mapToGlobal(QPoint(form->imgLocation->x(), 600));

    net().hooks.AddTalkText(QStringLiteral("欢迎来到本桌"));
    ASSERT_TRUE(chat().talkLoaded());
    QWidget *talk = &chat().talk();
    EXPECT_FALSE(talk->isVisible()) << "a writer loads it hidden";
    EXPECT_EQ(talk->geometry().bottomRight() + QPoint(1, 1), corner) << "placed when loaded";
    talk->move(0, 0);

    table::TableDialogs &d = form->dialogs();
    d.AnNiu_Click(1);
    ASSERT_TRUE(d.dialogVisible(QStringLiteral("Talk")));
    EXPECT_EQ(talk->geometry().bottomRight() + QPoint(1, 1), corner);

    // Alt on the table, then C in the log's list: one pair, so the log closes.
    auto *list = talk->findChild<LineList *>();
    ASSERT_TRUE(list);
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_Alt);
    QTest::keyClick(list, Qt::Key_C);
    EXPECT_FALSE(d.dialogVisible(QStringLiteral("Talk")));
    EXPECT_EQ(client->table.KeyPairState, (std::array<int16_t, 2>{0, 0}));

    // Alt in the list counts on the table too: C there completes it and opens the log.
    d.AnNiu_Click(1);
    QTest::keyClick(list, Qt::Key_Alt);
    EXPECT_EQ(client->table.KeyPairState, (std::array<int16_t, 2>{1, 0}));
    d.AnNiu_Click(1);
    ASSERT_FALSE(d.dialogVisible(QStringLiteral("Talk")));
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_C);
    EXPECT_TRUE(d.dialogVisible(QStringLiteral("Talk")));
}

} // namespace
