/*
 * Owns the table's dialogs and builds each one on first use. The result dialogs, rules,
 * information and sound settings live in unique pointers; the exit dialog is a plain pointer,
 * deleted in the destructor or handed to deleteLater on unload. The table buttons' dialog indices
 * and the hide, visible and unload requests by name all arrive here. In hideDialog, dialogVisible
 * and unloadDialog, any name not listed falls through to the chat object. Most button toggles tell
 * a loaded prop plugin its bank state before acting.
 */
#include "table/table_dialogs.h"

#include "net/net_context.h"
#include "platform/app_env.h"
#include "table/exit_dialog.h"
#include "table/main_form.h"
#include "table/record_dialog.h"
#include "table/result_dialogs.h"
#include "table/rule_dialog.h"
#include "table/score_dialog.h"
#include "table/sound_settings_dialog.h"

#include <QLabel>

namespace quorvane::table {

TableDialogs::TableDialogs(MainForm &form) : QObject(&form), form_(form) {}

TableDialogs::~TableDialogs()
{
    // The exit dialog is deleted here if unloadExit has not already handed it to deleteLater.
    delete exit_.data();
}

ResultDialogs &TableDialogs::results()
{
    if (!results_)
        results_ = std::make_unique<ResultDialogs>(form_.net(), form_);
    return *results_;
}

RuleDialog &TableDialogs::rule()
{
    if (!rule_)
        rule_ = std::make_unique<RuleDialog>(platform::ProgramFolder(), &form_);
    return *rule_;
}

InformationDialog &TableDialogs::information()
{
    if (!information_)
        information_ = std::make_unique<InformationDialog>(&form_);
    return *information_;
}

SoundSettingsDialog &TableDialogs::soundSettings()
{
    if (!sound_)
        sound_ = std::make_unique<SoundSettingsDialog>(form_.client(), &form_);
    return *sound_;
}

ExitDialog &TableDialogs::exitDialog()
{
    if (!exit_) {
        ExitDialog::Calls calls;
        calls.hideExchangeWindow = [this] {
            form_.hooks.HideExchangeWindow();
        };
        calls.minimiseMainWindow = [this] {
            form_.net().hooks.MinimizeMainWindow();
        };
        // Unloading from inside the dialog goes through unloadExit, so the next exitDialog call
        // builds a fresh dialog.
        calls.unload = [this] {
            unloadExit();
        };
        exit_ = new ExitDialog(form_.net(), std::move(calls), &form_);
    }
    return *exit_;
}

bool TableDialogs::exitVisible() const
{
    return exit_ && exit_->isVisible();
}

void TableDialogs::unloadExit()
{
    if (!exit_)
        return;
    exit_->hide();
    // deleteLater defers the deletion to the event loop, so this can run from one of the dialog's
    // own callbacks.
    exit_->deleteLater();
    exit_ = nullptr;
}

void TableDialogs::tellPlugin()
{
    net::NetContext &net = form_.net();
    if (net::PropLoaded(net))
        net.PropObj->setbankstate(2);
}

bool TableDialogs::AnNiu_Click(int index)
{
    // Only the dialog buttons are handled here; indices 2 and 4 and anything out of range return
    // false.
    switch (index) {
    case 0:
        chat.SendChatLine();
        return true;
    case 1:
        chat.AnNiu1_Click();
        return true;
    case 3:
        toggleSoundSettings();
        return true;
    case 5:
        toggleScore();
        return true;
    case 6:
        toggleHero();
        return true;
    case 7:
        toggleRule();
        return true;
    case 8:
        toggleExit(ExitOpener::Button);
        return true;
    default:
        return false;
    }
}

void TableDialogs::toggleSoundSettings()
{
    tellPlugin();
    SoundSettingsDialog &d = soundSettings();
    if (d.isVisible()) {
        d.hide();
        return;
    }
    // Near the table's lower right corner.
    const QRect main = form_.frameGeometry();
    const QRect pic = form_.Pic1->geometry();
    // The dialog's right edge ends one pixel inside Pic1's right edge, and its top sits 1.35
    // dialog heights above Pic1's bottom. With the window at (100, 50), Pic1 at (0, 0) sized 1024
    // x 768 and a 200 x 150 dialog: x = 100 + 1024 - 200 - 1 = 923, and y = 50 + 768 - 203 = 615.
    d.move(main.left() + pic.left() + pic.width() - d.width() - 1,
           main.top() + pic.top() + pic.height() - qRound(1.35 * d.height()));
    d.show();
}

void TableDialogs::toggleScore()
{
    tellPlugin();
    results().toggleScore();
}

void TableDialogs::toggleHero()
{
    tellPlugin();
    results().toggleHero();
}

void TableDialogs::toggleRule()
{
    RuleDialog &d = rule();
    // Placed also when it is being hidden, one twip row below the centre.
    d.centreOver(form_, 1);
    if (d.isVisible())
        d.hide();
    else
        d.showInFront();
}

void TableDialogs::toggleExit(ExitOpener opener)
{
    // A button press tells the plugin before showing and the Esc path on the table picture tells
    // it afterwards; any other opener does not tell it.
    if (opener == ExitOpener::Button)
        tellPlugin();
    ExitDialog &d = exitDialog();
    // Shown or hidden, the button's dialog is placed over the table picture's size from the
    // window's corner.
    const auto placeForButton = [this, &d] {
        const QRect main = form_.frameGeometry();
        // Only Pic1's size is used, not its offset: a 1024-wide Pic1, a 400-wide dialog and a
        // window at x 100 give x = 412.
        d.move(main.left() + (form_.Pic1->width() - d.width()) / 2,
               main.top() + (form_.Pic1->height() - d.height()) / 2);
    };
    if (d.isVisible()) {
        d.hide();
        if (opener == ExitOpener::Button)
            placeForButton();
    } else {
        if (opener == ExitOpener::Button)
            placeForButton();
        else
            d.centreOver(form_);
        d.showMessageFor();
        if (opener == ExitOpener::Button && rule_)
            rule_->hide();
        d.show();
        if (opener != ExitOpener::EscPic1)
            d.raise();
    }
    if (opener == ExitOpener::EscPic1)
        tellPlugin();
}

void TableDialogs::showScore()
{
    results().showScore();
}

void TableDialogs::hideDialog(const QString &name)
{
    if (name == QLatin1String("Score") || name == QLatin1String("Hero")) {
        if (results_) {
            // Score and Hero are hidden only when the result dialogs have already loaded them, so
            // hiding never builds them.
            if (name == QLatin1String("Score") && results_->scoreLoaded())
                results_->score().hide();
            if (name == QLatin1String("Hero") && results_->heroLoaded())
                results_->hero().hide();
        }
    } else if (name == QLatin1String("frmExit")) {
        if (exit_)
            exit_->hide();
    } else if (name == QLatin1String("rule")) {
        if (rule_)
            rule_->hide();
    } else if (name == QLatin1String("Information")) {
        if (information_)
            information_->hide();
    } else if (name == QLatin1String("VosSet")) {
        if (sound_)
            sound_->hide();
    } else {
        chat.HideChatWindow(name);
    }
}

bool TableDialogs::dialogVisible(const QString &name)
{
    const QWidget *w = nullptr;
    if (name == QLatin1String("Score") && results_ && results_->scoreLoaded())
        w = &results_->score();
    else if (name == QLatin1String("Hero") && results_ && results_->heroLoaded())
        w = &results_->hero();
    else if (name == QLatin1String("frmExit"))
        w = exit_.data();
    else if (name == QLatin1String("rule"))
        w = rule_.get();
    else if (name == QLatin1String("Information"))
        w = information_.get();
    else if (name == QLatin1String("VosSet"))
        w = sound_.get();
    else
        return chat.ChatWindowVisible(name);
    return w && w->isVisible();
}

bool TableDialogs::unloadDialog(const QString &name)
{
    // frmExit is freed later through deleteLater; rule, information and sound settings are
    // destroyed now and rebuilt on next use.
    if (name == QLatin1String("frmExit")) {
        unloadExit();
    } else if (name == QLatin1String("Score") || name == QLatin1String("Hero")) {
        // Their content lives as long as the client; unloading only hides them.
        hideDialog(name);
    } else if (name == QLatin1String("rule")) {
        rule_.reset();
    } else if (name == QLatin1String("Information")) {
        information_.reset();
    } else if (name == QLatin1String("VosSet")) {
        sound_.reset();
    } else {
        // Any other name goes to the chat object, whose result is returned; every name handled
        // here returns true.
        return chat.UnloadChatWindow(name);
    }
    return true;
}

} // namespace quorvane::table
