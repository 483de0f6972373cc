#pragma once

#include "core/state/table_state.h"
#include "shop/shop_view.h"

#include <array>
#include <functional>
#include <vector>

class QWidget;

namespace quorvane::media {
class APNG;
}

namespace quorvane::shop {

// The table window's reward sprite sheets: member 0 of each digit set exists from the
// window; the view makes the others.
struct RewardControls
{
    media::APNG *jadeFinish = nullptr;
    media::APNG *jadeKuang = nullptr;
    std::vector<media::APNG *> *jadeNum = nullptr;
    media::APNG *prize = nullptr;
    std::vector<media::APNG *> *prizeNum = nullptr;
};

// The reward shows on the table: the jade finishing animation APNG_Jadefinish, its amount
// frame APNG_JadeKuang and digits APNG_JadeNum, the own-prize frame APNG_prize and its eleven
// digits APNG_prizenum; and the result dialog the shows end with. The sheets are loaded and
// placed, for the table's scale at that moment, on first use.
class RewardView : public ShopView
{
public:
    RewardView(RewardControls controls, const TableState &table, std::function<void()> showScore);

    void StartJadeFinish(int intervalMs) override;
    void ShowJadeFrame() override;
    void HideJadeFinishAndFrame() override;
    int JadeDigitUpper() const override;
    void MakeJadeDigits(int count) override;
    void PlaceJadeDigit(int i, int offset) override;
    void ShowJadeDigit(int i, int frame) override;
    void HideJadeDigit(int i) override;

    bool PrizeFrameVisible() const override;
    void StartPrizeFrame(int intervalMs) override;
    void StopPrizeFrame() override;
    bool PrizeDigitVisible(int i) const override;
    void ShowPrizeDigit(int i, int frame) override;
    void StartPrizeDigit(int i, int intervalMs) override;
    void StopPrizeDigit(int i, int frame) override;
    void HidePrizeDigit(int i) override;
    void ShowResultDialog() override;

    // For tests and the window: the controls, made when first asked for.
    media::APNG *jadeFinish();
    media::APNG *jadeFrame();
    media::APNG *jadeDigit(int i);
    media::APNG *prizeFrame();
    media::APNG *prizeDigit(int i);

private:
    void makeJade();
    void makePrize();
    void setUp(media::APNG *a, int resId, int countX, int countY, const QRect &rect);
    media::APNG *newMember(const media::APNG *first, int index, int resId, int countX, int countY,
                           const QRect &rect);

    RewardControls c_;
    const TableState &table_;
    std::function<void()> showScore_;
    bool jadeReady_ = false, prizeReady_ = false;
};

} // namespace quorvane::shop
