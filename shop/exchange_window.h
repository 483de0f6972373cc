#pragma once

#include "platform/window_drag.h"
#include "shop/hover_button.h"
#include "shop/lazy_window.h"
#include "shop/shop_context.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

namespace quorvane::shop {

// One prize of the jade exchange catalogue: its name, its price lines and its picture.
struct ExchangeItem
{
    QStringList Lines; // 0 the name, then the price lines
    int16_t PictureId = 0;
};
// The fixed catalogue of twenty prizes, pictures 810 to 829.
std::vector<ExchangeItem> BuildExchangeCatalogue();
inline constexpr int kExchangePerPage = 8;

// The jade exchange window exchangeFrm: the catalogue eight to a page, the exchange page and
// the member page of the site. Topmost, dragged by its body, hidden rather than closed.
class ExchangeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ExchangeWindow(ShopContext &ctx, QWidget *owner = nullptr);

    void ShowExchangePage(int page);
    int currentPage() const { return page_; }
    int pageCount() const { return pages_; }
    void pageUp_Click();
    void pageDown_Click();
    void exchange_MouseDown();
    void ImgOpenvip_Click();
    void Image_Close_Click();

    std::array<QLabel *, 9> imglist{}, exchangelist{}, title1{}, title2{}; // 1 to 8
    QLabel *scroll = nullptr;
    QLabel *pageUp = nullptr, *pageDown = nullptr;
    QLabel *page = nullptr;
    HoverButton *exchange = nullptr, *ImgOpenvip = nullptr, *Image_Close = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ShopContext &ctx_;
    std::vector<ExchangeItem> items_;
    int pages_ = 1;
    int page_ = 1;
    platform::WindowDrag drag_{*this};
};

// The table's jade-exchange button: shows the window centred over the main window, or hides
// it when it shows. Made on first use.
class ExchangeWindowHost : public LazyWindow<ExchangeWindow>
{
public:
    using LazyWindow::LazyWindow;
    void ImgJadeExch_MouseUp();
    void hide();
};

// Centres a window over another (the dialogs' opening place).
void CentreOver(QWidget &window, const QWidget *main);

} // namespace quorvane::shop
