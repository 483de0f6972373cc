#include "shop/reward_view.h"

#include "media/controls/apng.h"
#include "shop/panels.h"

#include <QWidget>
#include <cmath>

namespace quorvane::shop {

namespace {

int R(double x)
{
    return int(std::nearbyint(x));
}

void HideSheet(media::APNG *a)
{
    if (!a)
        return;
    a->Pause();
    a->hide();
}

} // namespace

RewardView::RewardView(QWidget *pic1, const TableState &table, std::function<void()> showScore)
    : pic1_(pic1), table_(table), showScore_(std::move(showScore))
{
}

media::APNG *RewardView::newSheet(int resId, int countX, int countY, const QRect &rect)
{
    auto *a = new media::APNG(pic1_);
    a->LoadAnimation(resId, 0, 0, countX, countY);
    a->Pause();
    a->hide();
    a->setGeometry(rect);
    return a;
}

void RewardView::makeJade()
{
    if (jadeFinish_ || !pic1_)
        return;
    const double sx = table_.ScaleX, sy = table_.ScaleY;
    const QRect finish(R(340 * sx), R(171 * sy), R(350 * sy), R(350 * sy));
    jadeFinish_ = newSheet(media::kJadeFinishSheet.resId, 4, 4, finish);
    const QRect frame(finish.left() - R(30 * sx), finish.top() + finish.height() - R(50 * sx), 418,
                      86);
    jadeFrame_ = newSheet(media::kJadeFrameSheet.resId, 1, 1, frame);
    jadeFrame_->lower();
    jadeNum_.assign(1,
                    newSheet(media::kJadeNumSheet.resId, 1, 10,
                             QRect(frame.left() + R(134 * sx), frame.top() + R(30 * sx), 22, 29)));
    jadeFinish_->raise();
}

void RewardView::makePrize()
{
    if (prize_ || !pic1_)
        return;
    const PrizeChipLayout L = ComputePrizeChipLayout(table_.ScaleX, table_.ScaleY, pic1_->width());
    prize_ = newSheet(pic::kPrizeFrame, 1, 3, L.APNG_prize);
    for (size_t i = 0; i < prizeNum_.size(); ++i)
        prizeNum_[i] = newSheet(pic::kPrizeDigits, 1, 10, L.APNG_prizenum[i]);
}

media::APNG *RewardView::jadeFinish()
{
    makeJade();
    return jadeFinish_;
}

media::APNG *RewardView::jadeFrame()
{
    makeJade();
    return jadeFrame_;
}

media::APNG *RewardView::jadeDigit(int i)
{
    makeJade();
    return i >= 0 && i < int(jadeNum_.size()) ? jadeNum_[size_t(i)].data() : nullptr;
}

media::APNG *RewardView::prizeFrame()
{
    makePrize();
    return prize_;
}

media::APNG *RewardView::prizeDigit(int i)
{
    makePrize();
    return i >= 0 && i < int(prizeNum_.size()) ? prizeNum_[size_t(i)].data() : nullptr;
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
    makeJade();
    HideSheet(jadeFinish_);
    HideSheet(jadeFrame_);
    for (auto &d : jadeNum_)
        HideSheet(d);
}

int RewardView::JadeDigitUpper() const
{
    return std::max(0, int(jadeNum_.size()) - 1);
}

void RewardView::MakeJadeDigits(int count)
{
    makeJade();
    if (jadeNum_.empty())
        return;
    for (size_t i = 1; i < jadeNum_.size(); ++i)
        delete jadeNum_[i].data();
    jadeNum_.resize(1);
    const QRect first = jadeNum_[0]->geometry();
    const QRect frame = jadeFrame_->geometry();
    for (int i = 1; i < count; ++i) {
        const QRect r(frame.left() + R((18 * i + 134) * table_.ScaleX), first.top(), 22, 29);
        jadeNum_.push_back(newSheet(media::kJadeNumSheet.resId, 1, 10, r));
    }
    for (auto &d : jadeNum_)
        HideSheet(d);
}

void RewardView::PlaceJadeDigit(int i, int offset)
{
    media::APNG *d = jadeDigit(i);
    if (!d)
        return;
    const QRect frame = jadeFrame_->geometry();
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
    return prize_ && !prize_->isHidden();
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
    HideSheet(prize_);
}

bool RewardView::PrizeDigitVisible(int i) const
{
    return i >= 0 && i < int(prizeNum_.size()) && prizeNum_[size_t(i)] &&
           !prizeNum_[size_t(i)]->isHidden();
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
    if (showScore_)
        showScore_();
}

} // namespace quorvane::shop
