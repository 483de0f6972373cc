#pragma once

#include "chat/phrases.h"
#include "net/net_context.h"
#include "platform/timer_control.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane::chat {

class TalkWindow;
class SpeakBox;
class PhraseWindow;
class EmoticonPicker;

// The chat's objects around the client: the flood guard's timer, the phrase lists and the
// chat windows, each created on first use. One per table window.
class ChatContext : public QObject
{
    Q_OBJECT
public:
    explicit ChatContext(net::NetContext &net, QObject *parent = nullptr);
    ~ChatContext() override;

    net::NetContext &net;
    Client &client;
    // Reopens the flood guard 800 ms after an accepted Enter; disabled until then.
    platform::TimerControl TimerChat;
    // The main window's frame in screen pixels; the windows are placed against it.
    std::function<QRect()> mainGeometry;
    // The table window, which owns the chat windows and bubbles: they stay above it.
    QPointer<QWidget> owner;
    // The point on the screen where the chat log's lower right corner sits (the top of the
    // prize panel, the left edge of the location picture); the pickers use it too.
    std::function<QPoint()> popupCorner;
    // Where chat.ini is looked for; the program's folder when unset.
    QString iniFolder;

    // The lists of chat.ini, read once on first use.
    const PhraseLists &phrases();
    TalkWindow &talk();
    PhraseWindow &phraseWindow();
    EmoticonPicker &picker();
    bool talkLoaded() const { return talk_ != nullptr; }
    bool phraseWindowLoaded() const { return phraseWindow_ != nullptr; }
    bool pickerLoaded() const { return picker_ != nullptr; }
    // Drops a window by its name ("Talk", "huifu", "frmBiaoqing", "frmSpeakBox": every
    // bubble); false when the name is none of them. The next use makes it anew.
    bool unloadWindow(const QString &name);
    // Hides a window by its name when it is loaded; false when the name is none of them.
    bool hideWindow(const QString &name);
    // Whether the window of that name is loaded and visible.
    bool windowVisible(const QString &name) const;

    // The seat's bubble, made when it has none.
    SpeakBox &speakBox(int seat);
    SpeakBox *existingSpeakBox(int seat) const;
    void unloadSpeakBoxes();

    // Shows a phrase in the seat's bubble: 210 peak, steps 8 and 4, hold 2000.
    void showPhraseBubble(int seat, const QString &phrase);

    // The chat box's focus, given back after a phrase or an emoticon.
    std::function<void()> focusChatBox;
    std::function<QString()> chatBoxText;
    std::function<void(const QString &)> setChatBoxText;

    // The table's boss-key sequence, run by F1 in the chat box.
    std::function<void()> bossKey;

    void TimerChat_Timer();

private:
    QWidget *windowNamed(const QString &name) const;

    std::optional<PhraseLists> phrases_;
    std::unique_ptr<TalkWindow> talk_;
    std::unique_ptr<PhraseWindow> phraseWindow_;
    std::unique_ptr<EmoticonPicker> picker_;
    std::array<std::unique_ptr<SpeakBox>, 4> speak_;
};

// Fills the chat hooks of the network layer and returns the chat context, owned by net.
ChatContext *InstallChatHooks(net::NetContext &net);

} // namespace quorvane::chat
