#pragma once

#include <QString>
#include <cstdint>

namespace quorvane::shop {

// What the shop logic does to the main window's and the goods window's controls. The
// windows implement it; until they exist every call does nothing, and tests record calls.
class ShopView
{
public:
    virtual ~ShopView() = default;

    // The ticker moveWord1: Add(text[, colour]); colour < 0 means no colour argument.
    virtual void TickerAdd(const QString &, int32_t) {}
    // The chat log's AddTalkText.
    virtual void AddTalkText(const QString &) {}
    // The chip box Txt_chip; setting its text raises its change handler.
    virtual QString ChipText() const { return chipText_; }
    virtual void SetChipText(const QString &text) { chipText_ = text; }
    // The label Lb_mysmoke.
    virtual void SetMySmoke(const QString &) {}
    // The bag button Bank: enable, show and bring to the front when hidden or disabled.
    virtual void ShowBagButton() {}
    // The goods window draws the page on show again (loading the window hidden first).
    virtual void ShowBagPage() {}
    // The prize ranking panel Pic_prizesort.
    virtual bool PrizeSortVisible() const { return false; }
    virtual void DrawPrizeList() {}
    // Pool digit label Lb_prize(i): empty text hides it.
    virtual void SetPoolLabel(int, const QString &) {}
    // The own-prize frame APNG_prize.
    virtual bool PrizeFrameVisible() const { return false; }
    virtual void StartPrizeFrame(int) {}
    virtual void StopPrizeFrame() {}
    // Digit sprite APNG_prizenum(i).
    virtual bool PrizeDigitVisible(int) const { return false; }
    virtual void ShowPrizeDigit(int, int) {} // stop on frame, show, to front
    virtual void StartPrizeDigit(int, int) {}
    virtual void StopPrizeDigit(int, int) {} // frame < 0 keeps the frame
    virtual void HidePrizeDigit(int) {}
    // The wealth odds: lbwealth's caption and the settlement's strWealthMutiple.
    virtual void SetWealthOdds(const QString &) {}
    // The jade reward show: the finishing animation APNG_Jadefinish, the amount's frame
    // APNG_JadeKuang and the digit sprites APNG_JadeNum(0..JadeDigitUpper()).
    // Finishing animation: started (frame kept) at the interval, shown and in front.
    virtual void StartJadeFinish(int /*intervalMs*/) {}
    virtual void ShowJadeFrame() {} // shown and in front
    // Both paused and hidden, with every digit.
    virtual void HideJadeFinishAndFrame() {}
    virtual int JadeDigitUpper() const { return 0; }
    // Members above 0 destroyed, then members 1 to count - 1 made, paused and hidden.
    virtual void MakeJadeDigits(int /*count*/) {}
    // Member i at the frame's Left + offset x ScaleX, 30 x ScaleX below its Top, in front.
    virtual void PlaceJadeDigit(int /*i*/, int /*offset*/) {}
    virtual void ShowJadeDigit(int /*i*/, int /*frame*/) {} // paused at the frame, shown, front
    virtual void HideJadeDigit(int /*i*/) {}                // paused and hidden
    // The jade task panel Pic_Jadetask.
    virtual void HideJadeTaskPanel() {}
    // The prize, chip, purchase and ranking panels placed and put back to their starting
    // state (the controls' share of InitPrizeChipUI).
    virtual void InitPrizeChipPanels() {}
    // The result dialog Score, centred over the main window and shown without blocking.
    virtual void ShowResultDialog() {}

private:
    QString chipText_;
};

} // namespace quorvane::shop
