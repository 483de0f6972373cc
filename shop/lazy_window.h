#pragma once

#include "shop/shop_context.h"

#include <QPointer>
#include <QWidget>

namespace quorvane::shop {

// A shop window made on first use over the main window. The main window owns it; when there
// is none, the host does.
template <typename Window> class LazyWindow
{
public:
    LazyWindow(ShopContext &ctx, QWidget *main) : ctx_(ctx), main_(main) {}
    ~LazyWindow()
    {
        if (window_ && !window_->parent())
            delete window_.data();
    }
    LazyWindow(const LazyWindow &) = delete;
    LazyWindow &operator=(const LazyWindow &) = delete;

    bool loaded() const { return bool(window_); }
    Window &window()
    {
        if (!window_)
            window_ = new Window(ctx_, main_);
        return *window_;
    }

protected:
    ShopContext &ctx_;
    QWidget *main_;
    QPointer<Window> window_;
};

} // namespace quorvane::shop
