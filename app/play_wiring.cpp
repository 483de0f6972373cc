#include "app/play_wiring.h"

#include "chat/chat_context.h"
#include "media/controls/inode_pic.h"
#include "rules/refused_notice.h"
#include "shop/reward_view.h"
#include "shop/shop_context.h"
#include "table/hand_input.h"
#include "table/hotkeys.h"
#include "table/main_form.h"
#include "table/table_buttons.h"
#include "table/table_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace quorvane {

namespace {

// Mouse on the table picture: a press on a tile picture goes to the tile's handler, any
// other press and the click to the table's own.
class TableMouse : public QObject
{
public:
    TableMouse(QWidget *pic1, table::HandInput &input) : QObject(pic1), pic1_(pic1), input_(input)
    {
        pic1->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != pic1_ || (event->type() != QEvent::MouseButtonPress &&
                                 event->type() != QEvent::MouseButtonRelease))
            return false;
        const auto *m = static_cast<QMouseEvent *>(event);
        const int button = m->button() == Qt::LeftButton    ? table::kLeftButton
                           : m->button() == Qt::RightButton ? table::kRightButton
                                                            : 0;
        // Controls on the table that pass the mouse on are not the table's surface.
        const QWidget *under = pic1_->childAt(m->position().toPoint());
        const int tile = tileAt(under);
        if (event->type() == QEvent::MouseButtonPress) {
            if (tile >= 0)
                input_.MJ_Image_MouseDown(tile, button);
            else if (!under)
                input_.Pic1_MouseDown(button);
        } else if (!under && button == table::kLeftButton) {
            input_.Pic1_Click();
        }
        return false;
    }

private:
    // The tile picture index of a control on Pic1, or -1.
    static int tileAt(const QWidget *w)
    {
        if (!w)
            return -1;
        const QString name = w->objectName();
        if (!name.startsWith(QLatin1String("MJ_Image")))
            return -1;
        bool ok = false;
        const int index = name.mid(8).toInt(&ok);
        return ok ? index : -1;
    }

    QWidget *pic1_;
    table::HandInput &input_;
};

// A control or window of the table by its name: the window's children, then the
// application's windows.
QWidget *FindByName(table::MainForm &window, const QString &name)
{
    if (auto *w = window.findChild<QWidget *>(name))
        return w;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return top;
    }
    return nullptr;
}

// Owns the reward controls' view for the life of the window.
class RewardViewHolder : public QObject
{
public:
    RewardViewHolder(QObject *parent, shop::ShopContext &shop,
                     std::unique_ptr<shop::RewardView> view)
        : QObject(parent), shop(shop), view(std::move(view))
    {
        shop.setView(this->view.get());
    }
    ~RewardViewHolder() override { shop.setView(nullptr); }
    shop::ShopContext &shop;
    std::unique_ptr<shop::RewardView> view;
};

} // namespace

void InstallHandPlay(table::MainForm &window, shop::ShopContext &shop, chat::ChatContext &chat)
{
    net::NetContext &net = window.net();
    table::TableDialogs &dialogs = window.dialogs();

    auto *input = new table::HandInput(net, &window);
    input->hideDialog = [&window, &dialogs](const char *name) {
        const QString n = QString::fromLatin1(name);
        dialogs.hideDialog(n);
        // Panels on the table have no dialog of their own; a module that keeps a panel's
        // state hides it there, or its next refresh would show it again.
        if (window.hooks.HideOwnedWindow(n))
            return;
        if (QWidget *w = window.findChild<QWidget *>(n))
            w->hide();
    };
    new TableMouse(window.Pic1, *input);
    // The window's close unloads the chooser and the refused-play notice with its dialogs.
    window.hooks.UnloadDialog = [input, next = window.hooks.UnloadDialog](const QString &name) {
        if (name == QLatin1String("frmSelect")) {
            input->UnloadChooser();
        } else if (name == QLatin1String("ChuPai")) {
            if (QWidget *notice = rules::RefusedPlayNotice()) {
                notice->hide();
                notice->deleteLater();
            }
        } else {
            next(name);
        }
    };

    table::HotkeyWindows keys;
    keys.hide = [&window, hide = input->hideDialog](const char *name) {
        if (!window.hooks.HideOwnedWindow(QString::fromLatin1(name)))
            hide(name);
    };
    keys.unload = [&dialogs](const char *name) {
        dialogs.unloadDialog(QString::fromLatin1(name));
    };
    keys.visible = [&window](const char *name) {
        if (window.hooks.OwnedWindowVisible(QString::fromLatin1(name)))
            return true;
        const QWidget *w = FindByName(window, QString::fromLatin1(name));
        return w && w->isVisible();
    };
    keys.minimiseMain = [&window] {
        window.showMinimized();
    };
    keys.toggleExit = [&dialogs](bool fromPic1) {
        dialogs.toggleExit(fromPic1 ? table::ExitOpener::EscPic1 : table::ExitOpener::EscPic2);
    };
    keys.openTalk = [&dialogs] {
        dialogs.chat.OpenTalk();
    };
    // A minimised window cannot take the focus; the step is skipped, as a failing one is.
    keys.focusChat = [&chat, &window] {
        if (chat.focusChatBox && !window.isMinimized())
            chat.focusChatBox();
    };
    auto *tableKeys = new table::TableKeys(net, keys, &window, window.Pic1, window.Pic2,
                                           {window.Sysmsg[0], window.Sysmsg[1]});
    // The main timer's time-out rule presses the boss key on the table picture.
    net.hooks.Pic1_KeyDown = [&net, tableKeys](int16_t keyCode, int16_t) {
        table::KeyDown(net, tableKeys->windows(), table::KeyHandler::Pic1, keyCode);
    };

    // The play, hint and pass buttons: a click is the left button's release on them.
    for (int i = 0; i < 3; ++i) {
        media::inode_pic *b = window.Operation[size_t(i)];
        if (!b)
            continue;
        QObject::connect(b, &media::inode_pic::MouseUp, input, [input, i](short button) {
            if (button == table::kLeftButton)
                input->Operation_Click(i);
        });
        QObject::connect(b, &media::inode_pic::MouseDown, input,
                         [input, i] { input->Operation_MouseDown(i); });
        QObject::connect(b, &media::inode_pic::MouseMove, input,
                         [input, i] { input->Operation_MouseMove(i); });
    }

    // The nine table buttons.
    table::TableButtonHooks buttons;
    buttons.dialogButton = [&dialogs](int index) {
        dialogs.AnNiu_Click(index);
    };
    buttons.formKeyF1 = [&net, tableKeys] {
        table::KeyDown(net, tableKeys->windows(), table::KeyHandler::Form, table::kKeyF1);
    };
    buttons.minimiseMain = keys.minimiseMain;
    buttons.hide = input->hideDialog;
    // One click handler for the nine: start and hide are the hand's, the others open their
    // dialogs. A move over a button shows its hover picture once.
    for (int i = 0; i < 9; ++i) {
        if (media::inode_pic *b = window.AnNiu[size_t(i)]) {
            QObject::connect(b, &media::inode_pic::MouseUp, input,
                             [&net, buttons, i](short button) {
                                 if (button == table::kLeftButton)
                                     table::AnNiu_Click(net, buttons, i);
                             });
            QObject::connect(b, &media::inode_pic::MouseMove, input,
                             [&net, i] { table::AnNiu_MouseMove(net, i); });
        }
    }

    shop::RewardControls rewards{window.APNG_Jadefinish, window.APNG_JadeKuang,
                                 &window.APNG_JadeNum, window.APNG_prize, &window.APNG_prizenum};
    auto view = std::make_unique<shop::RewardView>(rewards, window.client().table,
                                                   [&net] { net.hooks.view().showScoreDialog(); });
    new RewardViewHolder(&window, shop, std::move(view));
}

} // namespace quorvane
