#pragma once

#include "platform/window_drag.h"
#include "shop/pic_download.h"
#include "shop/shop_context.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

namespace quorvane::shop {

// The goods window: the item bag in pages of eight cells, the chosen goods' name, picture
// and description, the exchange button, and the goods picture driver. Loaded hidden on its
// first use and kept until the program ends.
class FrmGoods : public QWidget
{
    Q_OBJECT
public:
    explicit FrmGoods(ShopContext &ctx, QWidget *owner = nullptr);

    // Draws the page (pulled into range) and writes the page shown back.
    void ShowBagPage(int &page);
    // ShowBagPage with the page in ShownPage.
    void ShowShownPage();
    // What a click on cell index does.
    void selectOneGoods(int index);
    void ImgPage_Click(int index);
    void ImageExchange_Click();
    void ImgClose_Click();
    // The main window's bag button: hides the shown window, otherwise draws the page on
    // show and shows the window in front.
    void BankClick();

    // The tag of LblNum(0): the catalogue index of the goods on show, "" for none.
    QString selectedTag() const { return selectedTag_; }

    std::array<QLabel *, 9> iPic1{};
    std::array<QLabel *, 9> LblNum{};
    QLabel *ImgSelected = nullptr;
    QLabel *RTBGoodsDes = nullptr;
    QLabel *ImageExchange = nullptr;
    QLabel *ImgClose = nullptr;
    std::array<QLabel *, 2> ImgPage{};
    QLabel *LblshowPage = nullptr;
    GoodsPicDownloader downloader;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setButtonFace(QLabel *button, int normalId, bool hover);
    void clear();

    ShopContext &ctx_;
    QString selectedTag_;
    platform::WindowDrag drag_{*this};
};

// Holds the goods window for the main window: loads it, hidden, on its first use and keeps
// it until the program ends.
class GoodsWindowHost
{
public:
    GoodsWindowHost(ShopContext &ctx, QWidget *owner) : ctx_(ctx), owner_(owner) {}
    ~GoodsWindowHost()
    {
        if (window_ && !window_->parent())
            delete window_.data();
    }
    GoodsWindowHost(const GoodsWindowHost &) = delete;
    GoodsWindowHost &operator=(const GoodsWindowHost &) = delete;
    FrmGoods &window();
    bool loaded() const { return bool(window_); }
    // The view's ShowBagPage: draws the page on show (loading the window first).
    void ShowBagPage() { window().ShowShownPage(); }
    // The bag button Bank.
    void BankClick() { window().BankClick(); }
    // The main window's Esc key: hides the shown window (asking loads it).
    void EscKey();

private:
    ShopContext &ctx_;
    QWidget *owner_;
    // Owned by the owner window (or by the host when there is none).
    QPointer<FrmGoods> window_;
};

} // namespace quorvane::shop
