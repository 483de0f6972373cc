/*
 * Implements ShopView over the table window's reward sprite sheets. Each set of sheets is loaded
 * and positioned lazily: every accessor first calls makeJade or makePrize. Those run until they
 * succeed once, scale their rectangles by the table's ScaleX and ScaleY at that moment, and do
 * nothing while a control is missing. Extra digit sheets are created under member 0's parent and
 * named after it. The show, hide and frame methods do nothing when their sheet is unavailable, and
 * ShowResultDialog calls the callback given at construction.
 */
#include "shop/reward_view.h"

#include "media/controls/apng.h"
#include "shop/panels.h"

#include <QWidget>
#include <cmath>

namespace quorvane::shop {

namespace {

int R(double x)
{
    // Rounds scaled design pixels to an integer; for example, 340 at a scale of 1.25 gives 425.
    return int(std::nearbyint(x));
}

void HideSheet(media::APNG *a)
{
    // Null sheets are skipped, so callers can pass an accessor's result directly.
    if (!a)
        return;
    a->Pause();
    a->hide();
}

} // namespace

RewardView::RewardView(RewardControls controls, const TableState &table,
                       std::function<void()> showScore)
    : c_(controls), table_(table), showScore_(std::move(showScore))
{
}

void RewardView::setUp(media::APNG *a, int resId, int countX, int countY, const QRect &rect)
{
    // Loads resource resId with the given counts, then leaves the sheet paused, hidden and placed
    // at rect until a show call.
    a->LoadAnimation(resId, 0, 0, countX, countY);
    a->Pause();
    a->hide();
    a->setGeometry(rect);
}

media::APNG *RewardView::newMember(const media::APNG *first, int index, int resId, int countX,
                                   int countY, const QRect &rect)
{
    auto *a = new media::APNG(first->parentWidget());
    QString name = first->objectName();
    // Trailing digits of member 0's name are dropped, so each new member is named by the stem plus
    // its own index.
    while (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    a->setObjectName(name + QString::number(index));
    setUp(a, resId, countX, countY, rect);
    return a;
}

void RewardView::makeJade()
{
    // A missing control or an empty digit set leaves jadeReady_ false. Every jade accessor then
    // returns null, and later calls try again.
    if (jadeReady_ || !c_.jadeFinish || !c_.jadeKuang || !c_.jadeNum || c_.jadeNum->empty())
        return;
    jadeReady_ = true;
    const double sx = table_.ScaleX, sy = table_.ScaleY;
    // The finishing effect is square, with both sides scaled by ScaleY, while its position uses
    // ScaleX and ScaleY.
    const QRect finish(R(340 * sx), R(171 * sy), R(350 * sy), R(350 * sy));
    setUp(c_.jadeFinish, media::kJadeFinishSheet.resId, 4, 4, finish);
    // The amount frame sits 30 scaled pixels left of the effect and starts 50 scaled pixels above
    // its bottom edge. Its 418 by 86 size is not scaled.
    const QRect frame(finish.left() - R(30 * sx), finish.top() + finish.height() - R(50 * sx), 418,
                      86);
    setUp(c_.jadeKuang, media::kJadeFrameSheet.resId, 1, 1, frame);
    // The frame goes below its siblings and the effect above them, so the effect draws over the
    // frame.
    c_.jadeKuang->lower();
    setUp(c_.jadeNum->front(), media::kJadeNumSheet.resId, 1, 10,
          QRect(frame.left() + R(134 * sx), frame.top() + R(30 * sx), 22, 29));
    c_.jadeFinish->raise();
}

void RewardView::makePrize()
{
    if (prizeReady_ || !c_.prize || !c_.prizeNum || c_.prizeNum->empty())
        return;
    prizeReady_ = true;
    QWidget *table = c_.prize->parentWidget();
    const PrizeChipLayout L =
        ComputePrizeChipLayout(table_.ScaleX, table_.ScaleY, table ? table->width() : 1024);
    setUp(c_.prize, pic::kPrizeFrame, 1, 3, L.APNG_prize);
    setUp(c_.prizeNum->front(), pic::kPrizeDigits, 1, 10, L.APNG_prizenum[0]);
    // Existing members other than 0 are kept as they are; only the missing ones are made and
    // placed from the layout.
    for (size_t i = c_.prizeNum->size(); i < L.APNG_prizenum.size(); ++i)
        c_.prizeNum->push_back(
            newMember(c_.prizeNum->front(), int(i), pic::kPrizeDigits, 1, 10, L.APNG_prizenum[i]));
}

media::APNG *RewardView::jadeFinish()
{
    makeJade();
    return jadeReady_ ? c_.jadeFinish : nullptr;
}

media::APNG *RewardView::jadeFrame()
{
    makeJade();
    return jadeReady_ ? c_.jadeKuang : nullptr;
}

media::APNG *RewardView::jadeDigit(int i)
{
    makeJade();
    // Indexes outside the current digit set give null.
    return jadeReady_ && i >= 0 && i < int(c_.jadeNum->size()) ? (*c_.jadeNum)[size_t(i)] : nullptr;
}

media::APNG *RewardView::prizeFrame()
{
    makePrize();
    return prizeReady_ ? c_.prize : nullptr;
}

media::APNG *RewardView::prizeDigit(int i)
{
    makePrize();
    return prizeReady_ && i >= 0 && i < int(c_.prizeNum->size()) ? (*c_.prizeNum)[size_t(i)]
                                                                 : nullptr;
}

void RewardView::StartJadeFinish(int intervalMs)
{
    if (media::APNG *a = jadeFinish()) {
        a->Start(-1, intervalMs);
        a->show();
        a->raise();
    }
}

void RewardView::ShowJadeFrame()
{
    if (media::APNG *a = jadeFrame()) {
        a->show();
        a->raise();
    }
}

void RewardView::HideJadeFinishAndFrame()
{
    // Sheets not made yet have never been shown: hide them without decoding them (the
    // finishing effect alone is several megabytes).
    if (!jadeReady_) {
        HideSheet(c_.jadeFinish);
        HideSheet(c_.jadeKuang);
        if (c_.jadeNum)
            for (media::APNG *d : *c_.jadeNum)
                HideSheet(d);
        return;
    }
    HideSheet(c_.jadeFinish);
    HideSheet(c_.jadeKuang);
    for (media::APNG *d : *c_.jadeNum)
        HideSheet(d);
}

int RewardView::JadeDigitUpper() const
{
    // With no digit set, the upper index is 0, the same as with one member.
    return c_.jadeNum ? std::max(0, int(c_.jadeNum->size()) - 1) : 0;
}

void RewardView::MakeJadeDigits(int count)
{
    makeJade();
    if (!jadeReady_)
        return;
    std::vector<media::APNG *> &digits = *c_.jadeNum;
    // Every member but 0 is released through deleteLater and rebuilt, so the set ends with count
    // members, or 1 when count is below 1.
    for (size_t i = 1; i < digits.size(); ++i)
        digits[i]->deleteLater();
    digits.resize(1);
    const QRect first = digits[0]->geometry();
    const QRect frame = c_.jadeKuang->geometry();
    for (int i = 1; i < count; ++i) {
        // New digits sit 18 scaled pixels apart from offset 134, on member 0's row; PlaceJadeDigit
        // can later move them to other offsets.
        const QRect r(frame.left() + R((18 * i + 134) * table_.ScaleX), first.top(), 22, 29);
        digits.push_back(newMember(digits[0], i, media::kJadeNumSheet.resId, 1, 10, r));
    }
    for (media::APNG *d : digits)
        HideSheet(d);
}

void RewardView::PlaceJadeDigit(int i, int offset)
{
    media::APNG *d = jadeDigit(i);
    if (!d)
        return;
    const QRect frame = c_.jadeKuang->geometry();
    // The row is 30 pixels below the frame's top, scaled by ScaleX as in makeJade.
    d->move(frame.left() + R(offset * table_.ScaleX), frame.top() + R(30 * table_.ScaleX));
    d->raise();
}

void RewardView::ShowJadeDigit(int i, int frame)
{
    if (media::APNG *d = jadeDigit(i)) {
        d->Pause(frame);
        d->show();
        d->raise();
    }
}

void RewardView::HideJadeDigit(int i)
{
    HideSheet(jadeDigit(i));
}

bool RewardView::PrizeFrameVisible() const
{
    // Reads the control directly, without making or loading the sheet.
    return c_.prize && !c_.prize->isHidden();
}

void RewardView::StartPrizeFrame(int intervalMs)
{
    if (media::APNG *a = prizeFrame()) {
        a->show();
        a->raise();
        a->Start(-1, intervalMs);
    }
}

void RewardView::StopPrizeFrame()
{
    HideSheet(prizeFrame());
}

bool RewardView::PrizeDigitVisible(int i) const
{
    return c_.prizeNum && i >= 0 && i < int(c_.prizeNum->size()) &&
           !(*c_.prizeNum)[size_t(i)]->isHidden();
}

void RewardView::ShowPrizeDigit(int i, int frame)
{
    if (media::APNG *d = prizeDigit(i)) {
        d->Pause(frame);
        d->show();
        d->raise();
    }
}

void RewardView::StartPrizeDigit(int i, int intervalMs)
{
    if (media::APNG *d = prizeDigit(i))
        d->Start(-1, intervalMs);
}

void RewardView::StopPrizeDigit(int i, int frame)
{
    if (media::APNG *d = prizeDigit(i))
        d->Pause(frame);
}

void RewardView::HidePrizeDigit(int i)
{
    if (media::APNG *d = prizeDigit(i))
        d->hide();
}

void RewardView::ShowResultDialog()
{
    // An empty callback makes this do nothing.
    if (showScore_)
        showScore_();
}

} // namespace quorvane::shop
