// The VIP window's card at every level: its buttons cover neither each other nor anything
// the card draws (the level, the benefit lines), and the window is as round as the card.
#include "shop/vip_window.h"
#include "unit/shop/shop_fixture.h"

#include <QImage>

namespace quorvane::shop::testing {
namespace {

TEST_F(ShopTest, TheVipWindowsButtonsCoverNothingOfTheCard)
{
    FrmVip w(ctx);
    const QList<QWidget *> controls = w.findChildren<QWidget *>();
    ASSERT_EQ(controls.size(), 2);
    for (int i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(w.rect().contains(controls[i]->geometry()));
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()));
    }
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        w.initFrm(int16_t(level));
        ASSERT_EQ(w.background(), 464 + level);
        for (QWidget *c : controls)
            c->hide();
        const QImage card = w.grab().toImage();
        for (QWidget *c : controls)
            c->show();
        // The card's own background runs top to bottom: under a button, each line of pixels
        // is of one colour unless the card draws something there.
        for (QWidget *c : controls) {
            const QRect r = c->geometry();
            int drawn = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QColor first = card.pixelColor(r.left(), y);
                for (int x = r.left() + 1; x <= r.right(); ++x) {
                    const QColor p = card.pixelColor(x, y);
                    drawn += std::max({std::abs(p.red() - first.red()),
                                       std::abs(p.green() - first.green()),
                                       std::abs(p.blue() - first.blue())}) > 40;
                }
            }
            EXPECT_EQ(drawn, 0) << c->objectName().toStdString() << " covers the card's drawing";
        }
    }
}

TEST_F(ShopTest, TheVipWindowTakesItsRoundedCardsShape)
{
    FrmVip w(ctx);
    const QRect r = w.rect();
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        w.initFrm(int16_t(level));
        const QRegion shape = w.mask();
        ASSERT_FALSE(shape.isEmpty());
        // Nothing of the window at its four corners, all of it inside the border.
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
        for (const QPoint inside :
             {QPoint(r.center().x(), 2), QPoint(2, r.center().y()),
              QPoint(r.right() - 2, r.center().y()), QPoint(r.center().x(), r.bottom() - 2),
              QPoint(6, 6), QPoint(r.right() - 6, r.bottom() - 6)})
            EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    }
}

} // namespace
} // namespace quorvane::shop::testing
