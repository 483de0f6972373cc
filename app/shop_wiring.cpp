#include "app/shop_wiring.h"

#include "media/controls/move_word.h"
#include "media/picture_resources.h"
#include "shop/exchange_window.h"
#include "shop/goods_window.h"
#include "shop/hover_button.h"
#include "shop/prop_table.h"
#include "shop/shop_context.h"
#include "shop/table_shop_view.h"
#include "shop/vip_window.h"
#include "shop/web_pages.h"
#include "table/main_form.h"
#include "table/table_dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>
#include <functional>

namespace quorvane {

namespace {

// Runs an action when the left button goes down on a control of the table.
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject *target, std::function<void()> action)
        : QObject(target), action_(std::move(action))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            action_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// The table's button of that name; made here (a picture button at the design position,
// scaled) while the table has none.
QLabel *TableButton(table::MainForm &window, const QString &name, int normalId, int hoverId,
                    QPoint design, bool scaled)
{
    if (auto *existing = window.Pic1->findChild<QLabel *>(name))
        return existing;
    const TableState &t = window.client().table;
    auto *b = new shop::HoverButton(window.Pic1, name, normalId, hoverId);
    const int x = scaled ? int(std::lround(design.x() * t.ScaleX)) : design.x();
    b->move(x, int(std::lround(design.y() * t.ScaleY)));
    b->show();
    b->raise();
    return b;
}

} // namespace

void InstallShopOnTable(table::MainForm &window, shop::ShopContext &shop)
{
    net::NetContext &net = window.net();
    // The hand play's reward view (sprites and the result dialog) stays behind this one.
    auto *view = new shop::TableShopView(shop, window.Pic1, &shop.view());
    shop.setView(view);
    view->tickerAdd = [&window](const QString &text, int32_t colour) {
        if (colour < 0)
            window.moveWord1->Add(text);
        else
            window.moveWord1->Add(text, uint32_t(colour));
    };
    view->talk = [&net](const QString &text) {
        net.hooks.AddTalkText(text);
    };
    view->setWealthOdds = [&window](const QString &text) {
        window.lbwealth->setText(text);
        window.client().table.strWealthMutiple = text;
    };
    view->openSitePage = [&shop](const QString &path) {
        shop::OpenSitePage(shop, path);
    };

    // The goods button and window.
    auto *goods = new shop::GoodsWindowHost(shop, &window);
    QObject::connect(&window, &QObject::destroyed, [goods] { delete goods; });
    QLabel *bank = TableButton(window, QStringLiteral("Bank"), 450, 451, {696, 657}, true);
    auto showBank = [bank] {
        bank->setEnabled(true);
        bank->show();
        bank->raise();
    };
    view->showBagButton = showBank;
    view->showBagPage = [goods] {
        goods->ShowBagPage();
    };
    new ClickFilter(bank, [goods] { goods->BankClick(); });

    // The jade exchange window from its table button, the VIP window from the seats' badges.
    auto *exchange = new shop::ExchangeWindowHost(shop, &window);
    auto *vip = new shop::VipWindowHost(shop, &window);
    QObject::connect(&window, &QObject::destroyed, [exchange, vip] {
        delete exchange;
        delete vip;
    });
    QLabel *jade = TableButton(window, QStringLiteral("ImgJadeExch"), 560, 561, {0, 623}, false);
    new ClickFilter(jade, [exchange] { exchange->ImgJadeExch_MouseUp(); });
    for (int s = 0; s < 4; ++s)
        new ClickFilter(window.img_vip[size_t(s)], [vip, s] { vip->img_vip_Click(s); });
    window.hooks.HideExchangeWindow = [exchange] {
        exchange->hide();
    };
    window.hooks.UnloadDialog = [goods, exchange, vip,
                                 next = window.hooks.UnloadDialog](const QString &name) {
        if (name == QLatin1String("FrmGoods")) {
            if (goods->loaded())
                goods->window().hide();
        } else if (name == QLatin1String("exchangeFrm")) {
            exchange->hide();
        } else if (name == QLatin1String("FrmVip")) {
            if (vip->loaded())
                vip->window().hide();
        } else {
            next(name);
        }
    };

    // The goods window answers to its name through its host (asking loads it, hidden).
    window.hooks.OwnedWindowVisible =
        [goods, next = window.hooks.OwnedWindowVisible](const QString &name) {
            if (name == QLatin1String("FrmGoods"))
                return goods->window().isVisible();
            return next(name);
        };
    window.hooks.HideOwnedWindow = [goods,
                                    next = window.hooks.HideOwnedWindow](const QString &name) {
        if (name != QLatin1String("FrmGoods"))
            return next(name);
        goods->EscKey();
        return true;
    };

    // The prop plug-in's chests and labels; its lines reach the chat log.
    auto *props = new shop::PropTable(net, window.Pic1);
    props->showBank = showBank;
    shop::InstallPropHooks(net, *props);
}

} // namespace quorvane
