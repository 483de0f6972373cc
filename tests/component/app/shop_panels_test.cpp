/*
 * The tests drive the shop's panels on the table window with server records and mouse clicks, then
 * read back what the panels show and which requests went out. The fixture sends browser links into
 * a list, keeps the table's shop view, sets the first seat's gold to 2000 and the room base to
 * 500, and empties the outgoing queue. requests() turns bytes sent on the socket and queued
 * records into short strings for commands 93 and 94. Tests call it once to drop earlier traffic,
 * then again to see only what the step under test sent.
 */
#include "app_fixture.h"

#include "shop/exchange_window.h"
#include "shop/goods_window.h"
#include "shop/prizes.h"
#include "shop/table_shop_view.h"
#include "shop/vip_window.h"
#include "table/table_dialogs.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

// The shop's panels on the real table window, fed by records from the server that go
// through the socket, the receive ring and the dispatcher as in a run.
class ShopPanelsTest : public AppTest
{
public:
    ShopPanelsTest()
    {
        // Each link is stored as text in opened instead of reaching a browser, so tests can
        // compare the exact addresses the buttons build.
        shop.openInBrowser = [this](const QUrl &url) {
            opened << url.toString();
        };
        // dynamic_cast gives null if the shop's view is of another kind; the first test asserts it
        // is not.
        view = dynamic_cast<shop::TableShopView *>(&shop.view());
        // With 2000 gold and a room base of 500, the purchase test has 1500 gold to spend.
        client->net.Detail[0].gold = 2000;
        client->match.roombase = 500;
        // The result is thrown away so that records queued while the window was built never show
        // up in a later requests().
        queued();
    }

    void own(std::initializer_list<std::pair<uint16_t, uint32_t>> goods)
    {
        // The record goes through receive(), so it takes the same path as one from the server.
        receive(OwnedGoodsRecord(goods));
    }
    // The records of command 93 or 94 sent or queued since the last call, as "cmd type a b".
    QStringList requests()
    {
        std::vector<GameMsg> records;
        const QByteArray sent = socket->takeSent();
        // The loop reads whole records only: with two and a half records' worth of bytes sent, it
        // decodes two and skips the partial tail.
        for (qsizetype at = 0; at + qsizetype(kGameMsgSize) <= sent.size(); at += kGameMsgSize) {
            GameMsg m;
            std::copy(sent.begin() + at, sent.begin() + at + qsizetype(kGameMsgSize), m.b.begin());
            records.push_back(m);
        }
        for (const GameMsg &m : queued())
            records.push_back(m);
        QStringList out;
        for (const GameMsg &m : records) {
            // Byte 3 holds the command. For 93 the string is byte 16 followed by little-endian
            // 32-bit values at 17 and 21, so "93 3 3 7" means byte 16 = 3, the value at 17 = 3 and
            // the value at 21 = 7; for 94 only the value at 16 is shown.
            if (m.b[3] == 93)
                out << QStringLiteral("93 %1 %2 %3").arg(m.b[16]).arg(m.le32(17)).arg(m.le32(21));
            else if (m.b[3] == 94)
                out << QStringLiteral("94 %1").arg(m.le32(16));
        }
        return out;
    }
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    QLabel *tableButton(const char *name)
    {
        return form->Pic1->findChild<QLabel *>(QString::fromLatin1(name));
    }

    // Null when the shop's view is not a TableShopView.
    shop::TableShopView *view = nullptr;
    QStringList opened;
};

TEST_F(ShopPanelsTest, OwnedGoodsReachThePrizeBarAndTheGoodsWindow)
{
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Pic_prize->isHidden());
    own({{3, 5}, {1, 2}});
    EXPECT_EQ(view->Lb_mysmoke->text(), QStringLiteral("香烟：5"));
    EXPECT_EQ(view->Txt_chip->text(), QStringLiteral("1")) << "the saved chip setting, 1 at first";
    QLabel *bank = tableButton("Bank");
    ASSERT_NE(bank, nullptr);
    EXPECT_FALSE(bank->isHidden());

    click(bank);
    auto *goods = form->findChild<shop::FrmGoods *>();
    ASSERT_NE(goods, nullptr);
    EXPECT_TRUE(goods->isVisible());
    EXPECT_EQ(goods->LblNum[1]->text(), QStringLiteral("5"));
    EXPECT_EQ(goods->iPic1[1]->toolTip(), QStringLiteral("smoke"));
    click(bank);
    EXPECT_FALSE(goods->isVisible());
}

TEST_F(ShopPanelsTest, TheChipBoxKeepsToTheLimitAndTheChipsOwnedAndConfirmsToTheServer)
{
    own({{3, 50}});
    requests();
    struct Case
    {
        QString typed;
        QString shown;
        bool purchase;
    };
    // Each case gives the text typed, the text the box then shows, and whether the purchase panel
    // comes up. With 50 owned, "3.7" keeps its leading digits as "3", "250" is cut to 50 and opens
    // the panel, "-5" becomes "1" and "abc" becomes "0".
    const Case cases[] = {
        {"20", "20", false}, {"3.7", "3", false}, {"12abc", "12", false}, {"250", "50", true},
        {"-5", "1", false},  {"abc", "0", false}, {"50", "50", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The panel is hidden before each case, so its visibility reflects only the current entry.
        view->Pic_buy->hide();
        view->Txt_chip->setText(c.typed);
        EXPECT_EQ(view->Txt_chip->text(), c.shown);
        EXPECT_EQ(!view->Pic_buy->isHidden(), c.purchase);
    }
    // The room without a chip table allows 99; with 500 owned, 250 stops there.
    own({{3, 500}});
    // Now 500 are owned, so 250 is stopped by the room's limit of 99 rather than by the count
    // owned.
    view->Txt_chip->setText(QStringLiteral("250"));
    EXPECT_EQ(view->Txt_chip->text(), QStringLiteral("99"));
    // At the bounds the add and reduce buttons leave the value as it is: 99 stays 99 and 1 stays
    // 1.
    view->Img_add_bt_Click();
    EXPECT_EQ(view->Txt_chip->text(), QStringLiteral("99"));
    view->Txt_chip->setText(QStringLiteral("1"));
    view->Img_reduce_bt_Click();
    EXPECT_EQ(view->Txt_chip->text(), QStringLiteral("1"));
    // Drops the records sent by these edits, so the next check sees only the confirmation.
    requests();

    view->Txt_chip->setText(QStringLiteral("7"));
    click(view->Img_chip_bt);
    EXPECT_EQ(requests(), QStringList{QStringLiteral("93 3 3 7")});
    // Once confirmed, the button stays disabled and shows picture 1654 until a hand's result
    // arrives.
    EXPECT_FALSE(view->Img_chip_bt->isEnabled());
    EXPECT_EQ(view->Img_chip_bt->picture(), 1654);
    // The hand's result unlocks it.
    GameMsg result;
    // A record with command 9 is the hand's result, which unlocks the chip button.
    result.setCmd(9);
    receive(result);
    EXPECT_TRUE(view->Img_chip_bt->isEnabled());
    EXPECT_EQ(view->Img_chip_bt->tag(), QStringLiteral("0"));
}

TEST_F(ShopPanelsTest, CigarettesAreBoughtAtOnceOrAtTheEndOfTheHand)
{
    own({{3, 50}});
    requests();
    click(view->Img_buy_bt);
    ASSERT_FALSE(view->Pic_buy->isHidden());
    // 2000 gold, room base 500, price 200: 1500 available, at most 8.
    EXPECT_EQ(view->Txt_buy_num->text(), QStringLiteral("1"));
    view->Txt_buy_num->setText(QStringLiteral("20"));
    // Twenty is cut to 8, and the total shows 8 × 200 = 1600.
    EXPECT_EQ(view->Txt_buy_num->text(), QStringLiteral("8"));
    EXPECT_EQ(view->Lb_buy_all->text(), QStringLiteral("合计：1600"));
    EXPECT_EQ(view->Lb_buy_my->text(), QStringLiteral("可用金额：1500金"));
    view->Txt_buy_num->setText(QStringLiteral("1"));
    // Starting from 1, the add button goes straight to the cap of 8.
    view->Img_buy_add_bt_Click();
    EXPECT_EQ(view->Txt_buy_num->text(), QStringLiteral("8"));

    view->Txt_buy_num->setText(QStringLiteral("2"));
    click(view->Img_buy_buy_bt);
    EXPECT_EQ(requests(), QStringList{QStringLiteral("93 2 3 2")});
    // Buying 2 at 200 each takes 400 off the 1500 available, leaving 1100.
    EXPECT_EQ(view->Lb_buy_my->text(), QStringLiteral("可用金额：1100金"));

    // During a hand the orders add up and go out with the result.
    QStringList talk;
    form->net().hooks.AddTalkText = [&talk](const QString &t) {
        talk << t;
    };
    // With deferral on, orders add up instead of going out: 3, then 2 more, reported as running
    // totals of 3 and 5, and sent as a single 5 once the result comes in.
    client->net.g_buy_smoke_defer = true;
    view->Txt_buy_num->setText(QStringLiteral("3"));
    click(view->Img_buy_buy_bt);
    view->Txt_buy_num->setText(QStringLiteral("2"));
    click(view->Img_buy_buy_bt);
    EXPECT_EQ(talk, (QStringList{QStringLiteral("您提交购买3根香烟的订单，游戏结束时交易生效！"),
                                 QStringLiteral("您提交购买5根香烟的订单，游戏结束时交易生效！")}));
    EXPECT_TRUE(requests().isEmpty());
    GameMsg result;
    result.setCmd(9);
    receive(result);
    // Only type-2 records are kept, because the chip setting is sent again in the same batch.
    EXPECT_EQ(requests().filter(QStringLiteral("93 2 ")), QStringList{QStringLiteral("93 2 3 5")})
        << "one order for the hand (the chip setting goes out again beside it)";

    // 400 gold is less than the room base of 500 plus one price of 200, which is 700, so the order
    // is refused.
    client->net.Detail[0].gold = 400; // below the room base plus a price
    click(view->Img_buy_buy_bt);
    EXPECT_EQ(talk.last(), QStringLiteral("您的可用金额不足！"));
    click(view->Img_buy_close_bt);
    EXPECT_TRUE(view->Pic_buy->isHidden());
}

TEST_F(ShopPanelsTest, ThePrizeRankingAsksTheServerAndShowsItsAnswer)
{
    QWidget *button = view->bt_prizesort;
    EXPECT_FALSE(button->isHidden());
    click(button);
    // Opening the ranking with no answer stored sends one 94 request; closing it sends nothing.
    EXPECT_EQ(requests(), QStringList{QStringLiteral("94 0")});
    EXPECT_FALSE(view->Pic_prizesort->isHidden());
    click(button);
    EXPECT_TRUE(view->Pic_prizesort->isHidden());
    EXPECT_TRUE(requests().isEmpty());

    // The answer: one winner.
    GameMsg list;
    list.setCmd(94);
    // The answer carries byte 16 = 4, byte 18 = 1, the ID 42 at 19, the name "bob" from 23 and
    // 5000 at 69; the test then expects ID 42 in WinnerList[1].
    list.b[16] = 4;
    list.b[18] = 1;
    list.setLe32(19, 42);
    list.b[23] = 'b';
    list.b[24] = 'o';
    list.b[25] = 'b';
    list.setLe32(69, 5000);
    receive(list);
    EXPECT_EQ(client->shop.WinnerList[1].ID, 42);
    EXPECT_FALSE(shop::PrizeRows(client->shop).empty());
    click(button);
    EXPECT_TRUE(requests().isEmpty()) << "fresh, with a winner: no request";
    EXPECT_FALSE(view->Pic_prizesort->isHidden());
    QTest::keyClick(view->Pic_prizesort, Qt::Key_Escape);
    EXPECT_TRUE(view->Pic_prizesort->isHidden());
}

TEST_F(ShopPanelsTest, ChipInformationOpensOnHoverAndByItsButton)
{
    // x = 60 is over the chip area and opens the information panel; x = 300 is away from it and
    // closes the panel again.
    view->Pic_prize_MouseMove(QPoint(60, 12));
    EXPECT_FALSE(view->Pic_chipinfo->isHidden());
    view->Pic_prize_MouseMove(QPoint(300, 12));
    EXPECT_TRUE(view->Pic_chipinfo->isHidden()) << "opened by hovering, closed on leaving";
    click(view->Img_yan);
    EXPECT_FALSE(view->Pic_chipinfo->isHidden());
    view->Pic_prize_MouseMove(QPoint(300, 12));
    EXPECT_FALSE(view->Pic_chipinfo->isHidden()) << "opened by a click, kept";
    click(view->bt_chipinfo_close);
    EXPECT_TRUE(view->Pic_chipinfo->isHidden());
}

TEST_F(ShopPanelsTest, JadeExchangeVipAndRechargeOpenTheSitesPages)
{
    QLabel *jade = tableButton("ImgJadeExch");
    ASSERT_NE(jade, nullptr);
    click(jade);
    auto *exchange = form->findChild<shop::ExchangeWindow *>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(exchange->isVisible());
    EXPECT_EQ(exchange->page->text(), QStringLiteral("1/3"));
    EXPECT_EQ(exchange->title1[1]->text(), QStringLiteral("手机话费-10元"));
    EXPECT_EQ(exchange->title2[2]->text(), QStringLiteral("翡翠200个\r\n1张手机充值卡10元\r\n"));
    exchange->pageUp_Click();
    EXPECT_EQ(exchange->currentPage(), 1);
    exchange->pageDown_Click();
    exchange->pageDown_Click();
    exchange->pageDown_Click();
    EXPECT_EQ(exchange->page->text(), QStringLiteral("3/3"));
    EXPECT_EQ(exchange->title1[4]->text(), QStringLiteral("高速优盘"));
    EXPECT_TRUE(exchange->title1[5]->text().isEmpty());
    click(exchange->exchange);
    click(jade);
    EXPECT_FALSE(exchange->isVisible());

    // The member link, built once, from both member buttons.
    client->net.Detail[2].vip = 3;
    click(form->img_vip[2]);
    auto *vip = form->findChild<shop::FrmVip *>();
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->isVisible());
    EXPECT_EQ(vip->background(), 467);
    // The member buttons in the VIP window and in the exchange window open the same link, which is
    // checked below as opened[2] == opened[1].
    click(vip->ImgOpenvip);
    click(exchange->ImgOpenvip);
    client->net.Detail[1].vip = 0;
    click(form->img_vip[1]);
    EXPECT_EQ(vip->background(), 467) << "no card for a seat without VIP";

    // A recharge button opens its page when it shows its hover face.
    view->img_chzhi[1]->showHover();
    // Button 1 has been given its hover face and opens its page; button 2 still shows its normal
    // face and opens nothing.
    view->img_chzhi_Click(1);
    view->img_chzhi_Click(2); // normal face: nothing

    // The four links come from the exchange button, the two member buttons and the single recharge
    // click that counts.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QStringLiteral("http://www.quorvane.com/duihuan"));
    // The link holds the credential: compared, never printed.
    const QString md5 = QStringLiteral("%1").arg(QString::fromLatin1(
        QCryptographicHash::hash("alicesecretqvmember", QCryptographicHash::Md5).toHex()));
    // It carries the credential, so it goes over https though the site address is http.
    EXPECT_TRUE(opened[1] ==
                QStringLiteral("https://www.quorvane.com/chongzhi/member.php?l=alice&z="
                               "secret&m=") +
                    md5);
    EXPECT_TRUE(opened[2] == opened[1]);
    EXPECT_EQ(opened[3], QStringLiteral("http://www.quorvane.com/netpay/netpaylog.php"));
}

TEST_F(ShopPanelsTest, PagesOpenOnlyForAWebSiteAddress)
{
    // With a file address as the site, none of the buttons opens a link.
    shop.settings.siteAddress = QStringLiteral("file:///etc");
    click(tableButton("ImgJadeExch"));
    auto *exchange = form->findChild<shop::ExchangeWindow *>();
    ASSERT_NE(exchange, nullptr);
    click(exchange->exchange);
    click(exchange->ImgOpenvip);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace

namespace {

// The keyboard stays with the table when its pictures are clicked: Esc after a shop button
// reaches the table's key handler, which hides the panel the button opened and hands the
// keyboard to the chat box; the next Esc goes there.
TEST_F(ShopPanelsTest, EscAfterAShopButtonHidesItsPanelAndTheNextGoesToTheChatBox)
{
    own({{3, 50}});
    struct Case
    {
        const char *button;
        const char *panel;
    };
    const Case cases[] = {
        {"Img_buy_bt", "Pic_buy"}, {"Img_yan", "Pic_chipinfo"}, {"bt_prizesort", "Pic_prizesort"}};
    table::TableDialogs &d = form->dialogs();
    QWidget *box = chatBox();
    ASSERT_NE(box, nullptr);
    // Every case runs twice: first with the keyboard on the table, then with the keyboard starting
    // in the chat box.
    for (bool fromChatBox : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.button) + (fromChatBox ? " from the chat box" : ""));
            (fromChatBox ? box : form->Pic1)->setFocus();
            auto *button = form->Pic1->findChild<QWidget *>(QString::fromLatin1(c.button));
            auto *panel = form->Pic1->findChild<QWidget *>(QString::fromLatin1(c.panel));
            ASSERT_TRUE(button && panel);
            click(button);
            ASSERT_TRUE(panel->isVisible());
            // Whichever widget holds the keyboard after the click gets the Esc, so the test
            // follows focus rather than assuming it.
            QWidget *keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            EXPECT_EQ(keys, form->Pic1)
                << "a click on the table's pictures leaves the keyboard "
                << "with the table, not with " << keys->objectName().toStdString();
            QTest::keyClick(keys, Qt::Key_Escape);
            EXPECT_FALSE(panel->isVisible());
            // Esc hides only the panel; the table's exit dialog must not come up.
            EXPECT_FALSE(d.exitVisible());
            EXPECT_EQ(QApplication::focusWidget(), box);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_FALSE(d.exitVisible()) << "the chat box's Esc opens nothing";
        }
    }

    // The ranking answers keys itself: clicked, it takes the keyboard; its Esc hides it and
    // gives the keyboard back to the table.
    click(view->bt_prizesort);
    // Clicking the ranking itself gives it the keyboard, so its own Esc handler runs and hands
    // focus back to the table.
    click(view->Pic_prizesort);
    ASSERT_EQ(QApplication::focusWidget(), view->Pic_prizesort);
    QTest::keyClick(view->Pic_prizesort, Qt::Key_Escape);
    EXPECT_TRUE(view->Pic_prizesort->isHidden());
    EXPECT_FALSE(d.exitVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->Pic1);
}

} // namespace
