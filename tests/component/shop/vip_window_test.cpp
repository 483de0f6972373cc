// The VIP window's card at every level: its buttons cover neither each other nor anything
// the card draws (the level, the benefit lines).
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

} // namespace
} // namespace quorvane::shop::testing
