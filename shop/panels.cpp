#include "shop/panels.h"

#include "shop/chip.h"
#include "shop/numbers.h"
#include "shop/requests.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quorvane::shop {

namespace {

int Px(double twips)
{
    return int(std::lround(twips / 15.0));
}

QRect Twips(double l, double t, double w, double h)
{
    return QRect(Px(l), Px(t), Px(w), Px(h));
}

int S(double v)
{
    return int(std::lround(v));
}

} // namespace

PrizeChipLayout ComputePrizeChipLayout(double sx, double sy, int mainWidthPx)
{
    PrizeChipLayout L;
    // On a small screen the table is 600 pixels high: the purchase panel's top, the prize
    // bar and the ranking button are scaled with the other table controls there, or they
    // would lie below the table or past its right edge.
    const bool small = sx < 1.0;
    L.Pic_buy = QRect(S(0.3 * mainWidthPx), small ? S(350 * sy) : 350, 351, 295);
    L.Pic_prize =
        small ? QRect(S(104 * sx), S(652 * sy), S(525 * sx), S(36 * sy)) : QRect(104, 652, 525, 36);
    L.Img_chip_bt = Twips(4640, 80, 705, 375);
    for (int i = 0; i < 12; ++i)
        L.Lb_prize[size_t(i)] = Twips(350 + 150 * i, 100, 150, 240);
    L.Txt_chip = Twips(3800, 80, 780, 225);
    L.APNG_prize = QRect(S(200 * sx), S(280 * sy), 603, 345);
    for (int i = 0; i <= 10; ++i)
        L.APNG_prizenum[size_t(i)] = QRect(L.APNG_prize.left() + S((140 + 40 * i) * sx),
                                           L.APNG_prize.top() + S(35 * sy), 38, 53);
    L.Pic_chipinfo = QRect(S(300 * sx), S(170 * sy), S(520 * sx), S(484 * sy));
    L.lb_chipinfo = Twips(240 * sx, 1200 * sy, 6255 * sx, 3975 * sy);
    L.Pic_prizesort = QRect(S(150 * sx), S(200 * sy), S(kPrizeSortSize.width() * sx),
                            S(kPrizeSortSize.height() * sy));
    L.bt_prizesort =
        QRect(S(927 * sx), S(623 * sy), small ? S(96 * sx) : 96, small ? S(30 * sy) : 30);
    return L;
}

bool ChipConfirm(ShopContext &ctx, const QString &chipText)
{
    auto &s = ctx.state();
    if (s.RoomChipLimit <= 0)
        GetRoomChipLimit(ctx);
    const double v = LeadingNumber(chipText);
    const int64_t n = RoundHalfEven(v);
    if (n <= 0 || n > s.RoomChipLimit || n > GetMyPropCount(s, kChipGoodsId) || n > 32767)
        return false;
    Send93(ctx.client, kShopChip, kChipGoodsId, int32_t(n));
    SaveChip(ctx, int16_t(n));
    return true;
}

int32_t ChipBoxLimit(ShopContext &ctx)
{
    if (ctx.state().RoomChipLimit <= 0)
        GetRoomChipLimit(ctx);
    return ctx.state().RoomChipLimit;
}

void PaintPrizeList(QPainter &p, const ShopState &s, const std::array<QColor, 4> &sortColor,
                    QSize panel)
{
    // The columns are placed for the panel's full size; on a small screen the panel is scaled
    // down, and the rows with it, or the last columns would fall off its right edge.
    p.save();
    if (panel.width() < kPrizeSortSize.width() || panel.height() < kPrizeSortSize.height())
        p.scale(std::min(1.0, double(panel.width()) / kPrizeSortSize.width()),
                std::min(1.0, double(panel.height()) / kPrizeSortSize.height()));
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(10);
    p.setFont(f);
    const QFontMetricsF fm(f);
    for (const PrizeRow &row : PrizeRows(s)) {
        p.setPen(sortColor[size_t(std::clamp(row.colourIndex, 0, 3))]);
        for (size_t c = 0; c < row.texts.size(); ++c) {
            const double w = std::round(fm.horizontalAdvance(row.texts[c]));
            p.drawText(QPointF(kPrizeColumns[c] - w / 2, row.y + fm.ascent()), row.texts[c]);
        }
    }
    p.restore();
}

} // namespace quorvane::shop
