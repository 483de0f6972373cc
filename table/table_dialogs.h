#pragma once

#include "net/hooks.h"
#include "table/exit_dialog.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace quorvane::table {

class MainForm;
class ResultDialogs;
class RuleDialog;
class InformationDialog;
class SoundSettingsDialog;

// Who opens the exit dialog: the table's exit button (and the window's close button), or
// Esc on the table picture Pic1 or on Pic2.
enum class ExitOpener { Button, EscPic1, EscPic2 };

// The chat windows as the table opens them; the chat module fills these in at start-up.
struct TableChatHooks
{
    using Hook0 = net::Hook<void()>;
    Hook0 AnNiu1_Click;   // the chat button: the chat log shown topmost in its place, or hidden
    Hook0 OpenTalk;       // Alt then C: the chat log shown topmost in its place (never closed)
    Hook0 Lbchat_Click;   // the chat label: the chat log opened or closed
    Hook0 imgword1_Click; // the emoticon picker
    Hook0 imgword2_Click; // the quick-phrase window
    Hook0 SendChatLine;   // the send button: the chat box's text to the table
    // Hides (or, for unload, drops) a chat window by its name: "Talk", "huifu",
    // "frmBiaoqing", "frmSpeakBox"; false when the name is none of them.
    net::Hook<bool(const QString &name)> HideChatWindow;
    net::Hook<bool(const QString &name)> UnloadChatWindow;
    net::Hook<bool(const QString &name)> ChatWindowVisible;
};

// The table's dialogs, each made on first use and owned by the table window: the result
// sheet and the history, the exit dialog, the rules, the player card and the sound
// settings; and the openers the table's buttons and keys call.
class TableDialogs : public QObject
{
    Q_OBJECT
public:
    explicit TableDialogs(MainForm &form);
    ~TableDialogs() override;

    ResultDialogs &results();
    RuleDialog &rule();
    InformationDialog &information();
    SoundSettingsDialog &soundSettings();
    // The exit dialog, loaded (its load handling runs) when it is not.
    ExitDialog &exitDialog();
    bool exitLoaded() const { return exit_ != nullptr; }
    bool exitVisible() const;
    // Unloads the exit dialog (it is deleted later).
    void unloadExit();

    TableChatHooks chat;

    // The table buttons' dialog actions: 1 chat log, 3 sound settings, 5 result sheet,
    // 6 history, 7 rules, 8 exit dialog; 0 sends the chat line. False for other indexes.
    bool AnNiu_Click(int index);
    void toggleSoundSettings();
    void toggleScore();
    void toggleHero();
    void toggleRule();
    // Visible: hidden. Otherwise placed, given its message picture and shown. The button
    // tells a loaded plug-in first, hides the rules and keeps the dialog topmost; Esc on
    // Pic1 tells the plug-in afterwards; Esc on Pic2 brings it to the front.
    void toggleExit(ExitOpener opener);
    // The end of the reward shows: the result sheet shown.
    void showScore();

    // Hides one dialog of the table by its name (Score, Hero, frmExit, rule, Information,
    // VosSet, and the chat windows through chat); a dialog not made yet stays unmade.
    void hideDialog(const QString &name);
    // Whether a dialog of the table (or a chat window) is loaded and visible.
    bool dialogVisible(const QString &name);
    // Unloads a dialog by its name, when it is loaded; false when it is none of these.
    bool unloadDialog(const QString &name);

private:
    void tellPlugin();

    MainForm &form_;
    std::unique_ptr<ResultDialogs> results_;
    std::unique_ptr<RuleDialog> rule_;
    std::unique_ptr<InformationDialog> information_;
    std::unique_ptr<SoundSettingsDialog> sound_;
    QPointer<ExitDialog> exit_;
};

} // namespace quorvane::table
