#pragma once

#include "shop/hover_button.h"
#include "shop/shop_view.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

namespace quorvane::shop {

class ShopContext;

// A panel of the table drawn from our own artwork: a framed gradient with an optional
// title and text.
class ShopPanel : public QFrame
{
    Q_OBJECT
public:
    ShopPanel(QWidget *parent, const QString &name, const QString &title = {});
    void setText(const QString &text);
    std::function<void(QPainter &)> paintExtra;

Q_SIGNALS:
    void escapePressed();
    void hovered(QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString title_;
    QString text_;
};

// The shop's controls on the table (the prize bar with the chip setting, the chip
// information, cigarette purchase and prize ranking panels, the own-prize sprites) and the
// shop view that the shop's logic draws through. Things that belong to other windows go
// through the functions the program's set-up fills.
class TableShopView : public QObject, public ShopView
{
    Q_OBJECT
public:
    // The reward shows (the jade and own-prize sprites and the result dialog they end with)
    // go on to the rewards view when there is one.
    TableShopView(ShopContext &ctx, QWidget *table, ShopView *rewards = nullptr);

    // ShopView.
    void TickerAdd(const QString &text, int32_t colour) override;
    void AddTalkText(const QString &text) override;
    QString ChipText() const override;
    void SetChipText(const QString &text) override;
    void SetMySmoke(const QString &text) override;
    void ShowBagButton() override;
    void ShowBagPage() override;
    bool PrizeSortVisible() const override;
    void DrawPrizeList() override;
    void SetPoolLabel(int i, const QString &text) override;
    bool PrizeFrameVisible() const override;
    void StartPrizeFrame(int intervalMs) override;
    void StopPrizeFrame() override;
    bool PrizeDigitVisible(int i) const override;
    void ShowPrizeDigit(int i, int frame) override;
    void StartPrizeDigit(int i, int intervalMs) override;
    void StopPrizeDigit(int i, int frame) override;
    void HidePrizeDigit(int i) override;
    void StartJadeFinish(int intervalMs) override;
    void ShowJadeFrame() override;
    void HideJadeFinishAndFrame() override;
    int JadeDigitUpper() const override;
    void MakeJadeDigits(int count) override;
    void PlaceJadeDigit(int i, int offset) override;
    void ShowJadeDigit(int i, int frame) override;
    void HideJadeDigit(int i) override;
    void HideJadeTaskPanel() override;
    void ShowResultDialog() override;
    void SetWealthOdds(const QString &text) override;
    void InitPrizeChipPanels() override;

    // Handlers of the controls.
    void Img_add_bt_Click();
    void Img_reduce_bt_Click();
    void Img_chip_bt_Click();
    void Img_buy_bt_Click();
    void Img_yan_Click();
    void bt_chipinfo_close_Click();
    void Pic_prize_MouseMove(QPoint pixels);
    void bt_prizesort_Click();
    void Img_buy_add_bt_Click();
    void Img_buy_reduce_bt_Click();
    void Img_buy_buy_bt_Click();
    void Img_buy_close_bt_Click();
    void img_chzhi_Click(int index);
    // Opens the purchase panel (when the cigarettes have a price) with a quantity of 1.
    void OpenPurchasePanel();

    // The controls, by their names on the main window.
    ShopPanel *Pic_prize = nullptr;
    QLineEdit *Txt_chip = nullptr;
    HoverButton *Img_add_bt = nullptr, *Img_reduce_bt = nullptr, *Img_chip_bt = nullptr;
    HoverButton *Img_buy_bt = nullptr, *Img_yan = nullptr;
    std::array<QLabel *, 12> Lb_prize{};
    QLabel *Lb_mysmoke = nullptr;
    ShopPanel *Pic_chipinfo = nullptr;
    QLabel *lb_chipinfo = nullptr;
    HoverButton *bt_chipinfo_close = nullptr;
    ShopPanel *Pic_buy = nullptr;
    QLineEdit *Txt_buy_num = nullptr;
    QLabel *Lb_buy_all = nullptr, *Lb_buy_my = nullptr;
    HoverButton *Img_buy_add_bt = nullptr, *Img_buy_reduce_bt = nullptr;
    HoverButton *Img_buy_buy_bt = nullptr, *Img_buy_close_bt = nullptr;
    std::array<HoverButton *, 3> img_chzhi{}; // 1 and 2
    ShopPanel *Pic_prizesort = nullptr;
    HoverButton *bt_prizesort = nullptr;
    QString chipInfoTag = QStringLiteral("0"); // Pic_chipinfo.Tag: "1" opened by hovering

    // Filled by the program's set-up.
    std::function<void(const QString &, int32_t)> tickerAdd;
    std::function<void(const QString &)> talk;
    std::function<void()> showBagButton;
    std::function<void()> showBagPage;
    std::function<void(const QString &)> setWealthOdds;
    // A payment page (an address of the site) opened in the browser.
    std::function<void(const QString &path)> openSitePage;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onChipChanged();
    void onBuyChanged();
    void refreshBuyLabels();
    QWidget *mainWindow() const;

    ShopContext &ctx_;
    QPointer<QWidget> table_;
    ShopView *rewards_ = nullptr;
    ShopView none_;
    bool settingChip_ = false;
    bool settingBuy_ = false;
};

} // namespace quorvane::shop
