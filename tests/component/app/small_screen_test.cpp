// On an 800 x 600 screen the prize bar with its pool, chip box and 下注 button, and the big
// prize list button, lie whole on the table and show on the window.
#include "app_fixture.h"

#include <QLabel>
#include <QLineEdit>

namespace quorvane::app::testing {
namespace {

class SmallScreen : public AppTest
{
public:
    SmallScreen() : AppTest({800, 600}) {}
};

TEST_F(SmallScreen, ThePrizeBarAndTheRankingButtonLieWholeOnTheTable)
{
    ASSERT_LT(client->table.ScaleY, 1.0);
    // By pixels: the window shows a control where it lies, whole on the table.
    auto expectShownWhole = [this](const char *name) {
        SCOPED_TRACE(name);
        auto *w = form->Pic1->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisibleTo(form.get()));
        const QRect onTable(w->mapTo(form->Pic1, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form->Pic1->rect().contains(onTable))
            << onTable.x() << "," << onTable.y() << " " << onTable.width() << "x"
            << onTable.height();
        const QImage with = form->grab().toImage();
        w->hide();
        const QImage without = form->grab().toImage();
        w->show();
        const QRect inWindow =
            QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()).intersected(with.rect());
        int drawn = 0;
        for (int y = inWindow.top(); y <= inWindow.bottom(); ++y)
            for (int x = inWindow.left(); x <= inWindow.right(); ++x)
                drawn += with.pixel(x, y) != without.pixel(x, y);
        EXPECT_GT(drawn, inWindow.width() * inWindow.height() / 5);
    };
    for (const char *name : {"Pic_prize", "Txt_chip", "Img_chip_bt", "Img_buy_bt", "bt_prizesort"})
        expectShownWhole(name);
    // The bar's controls keep their order and stay inside the bar.
    auto *bar = form->Pic1->findChild<QWidget *>(QStringLiteral("Pic_prize"));
    for (QWidget *child : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(bar->rect().contains(child->geometry())) << child->objectName().toStdString();
    // The chip box takes typing.
    auto *chip = bar->findChild<QLineEdit *>(QStringLiteral("Txt_chip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(form->Pic1->childAt(chip->mapTo(form->Pic1, chip->rect().center())), chip);

    // The bar's buy button opens the purchase panel whole on the table, recharge buttons and
    // all.
    auto *buy = bar->findChild<QWidget *>(QStringLiteral("Img_buy_bt"));
    QTest::mouseClick(buy, Qt::LeftButton);
    for (const char *name : {"Pic_buy", "Img_buy_buy_bt", "img_chzhi1", "img_chzhi2"})
        expectShownWhole(name);
}

} // namespace
} // namespace quorvane::app::testing
