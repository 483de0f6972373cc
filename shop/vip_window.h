#pragma once

#include "platform/window_drag.h"
#include "shop/hover_button.h"
#include "shop/lazy_window.h"
#include "shop/shop_context.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace quorvane::shop {

// The VIP window FrmVip: a seat's VIP level on its card and the member button. Dragged by
// its body, hidden by its close button.
class FrmVip : public QWidget
{
    Q_OBJECT
public:
    explicit FrmVip(ShopContext &ctx, QWidget *owner = nullptr);

    // The card for a level of 0 to 6; other levels change nothing.
    void initFrm(int16_t level);
    int background() const { return background_; }
    void ImgOpenvip_Click();
    void ImgClose_Click();

    HoverButton *ImgOpenvip = nullptr;
    HoverButton *ImgClose = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShopContext &ctx_;
    int background_ = 0;
    QPixmap card_;
    platform::WindowDrag drag_{*this};
};

// The table's VIP badges open the window for their seat's level (1 to 6).
class VipWindowHost : public LazyWindow<FrmVip>
{
public:
    using LazyWindow::LazyWindow;
    // img_vip_Click: the badge of a relative seat.
    void img_vip_Click(int seat);
};

} // namespace quorvane::shop
