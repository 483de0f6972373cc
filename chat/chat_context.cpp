/*
 * Holds the chat state that sits beside the network client for one table. This covers the flood
 * guard timer, the phrase lists read from the ini file, and the log, phrase, emoticon and bubble
 * windows. Each window is built on first request and gets the table window as its owner. Callers
 * can unload, hide or test windows through fixed names without building them. InstallChatHooks
 * creates the context as a child of the network context. It fills the network layer's hooks with
 * closures that capture the context, so incoming chat reaches the filter, the log and the bubbles
 * through it.
 */
#include "chat/chat_context.h"

#include "chat/chat_filter.h"
#include "chat/emoticon_picker.h"
#include "chat/phrase_window.h"
#include "chat/speak_box.h"
#include "chat/talk_window.h"
#include "core/line_list.h"
#include "core/text_helpers.h"
#include "platform/app_env.h"
#include "platform/window_owner.h"

namespace quorvane::chat {

namespace {
constexpr int kChatGuardMs = 800;
}

ChatContext::ChatContext(net::NetContext &n, QObject *parent)
    : QObject(parent), net(n), client(n.client), TimerChat(kChatGuardMs, false, this)
{
    connect(&TimerChat, &platform::TimerControl::Timer, this, &ChatContext::TimerChat_Timer);
}

ChatContext::~ChatContext() = default;

void ChatContext::TimerChat_Timer()
{
    // The timer turns itself off, so it fires once for each enable by Chat_KeyPress, and then
    // sending is allowed again.
    TimerChat.setEnabled(false);
    client.chat.ChatSendAllowed = true;
}

const PhraseLists &ChatContext::phrases()
{
    if (!phrases_) {
        // An empty iniFolder falls back to the program folder. The lists are cached in phrases_,
        // so changing iniFolder after the first call has no effect.
        const QString folder = iniFolder.isEmpty() ? platform::ProgramFolder() : iniFolder;
        phrases_ = LoadPhrases(folder + QLatin1Char('/') + QLatin1String(kChatIni));
    }
    return *phrases_;
}

TalkWindow &ChatContext::talk()
{
    if (!talk_) {
        // The log is placed only when it is created. Later calls return it wherever it was left.
        talk_ = std::make_unique<TalkWindow>(client.table.KeyPairState);
        platform::SetWindowOwner(*talk_, owner);
        // The log starts out at its place beside the table.
        PlacePopup(*this, *talk_);
    }
    return *talk_;
}

PhraseWindow &ChatContext::phraseWindow()
{
    if (!phraseWindow_) {
        phraseWindow_ = std::make_unique<PhraseWindow>(*this);
        platform::SetWindowOwner(*phraseWindow_, owner);
    }
    return *phraseWindow_;
}

EmoticonPicker &ChatContext::picker()
{
    if (!picker_) {
        picker_ = std::make_unique<EmoticonPicker>(*this);
        platform::SetWindowOwner(*picker_, owner);
    }
    return *picker_;
}

bool ChatContext::unloadWindow(const QString &name)
{
    if (name == QLatin1String("Talk"))
        talk_.reset();
    else if (name == QLatin1String("huifu"))
        phraseWindow_.reset();
    else if (name == QLatin1String("frmBiaoqing"))
        picker_.reset();
    else if (name == QLatin1String("frmSpeakBox"))
        unloadSpeakBoxes();
    else
        return false;
    return true;
}

QWidget *ChatContext::windowNamed(const QString &name) const
{
    if (name == QLatin1String("Talk"))
        return talk_.get();
    if (name == QLatin1String("huifu"))
        return phraseWindow_.get();
    if (name == QLatin1String("frmBiaoqing"))
        return picker_.get();
    return nullptr;
}

bool ChatContext::hideWindow(const QString &name)
{
    // Returns true for any of the three known names even when that window was never built. The
    // bubbles' name is not accepted here.
    if (name != QLatin1String("Talk") && name != QLatin1String("huifu") &&
        name != QLatin1String("frmBiaoqing"))
        return false;
    if (QWidget *w = windowNamed(name))
        w->hide();
    return true;
}

bool ChatContext::windowVisible(const QString &name) const
{
    const QWidget *w = windowNamed(name);
    return w && w->isVisible();
}

SpeakBox &ChatContext::speakBox(int seat)
{
    // seat & 3 folds any seat into 0 to 3, so seat 5 gets box 1. existingSpeakBox instead returns
    // null outside 0 to 3.
    auto &box = speak_[size_t(seat & 3)];
    if (!box) {
        // Without a mainGeometry callback, the box is built against an empty rectangle.
        const QRect main = mainGeometry ? mainGeometry() : QRect();
        box = std::make_unique<SpeakBox>(seat & 3, main, client.table.ScaleX, client.table.ScaleY);
        platform::SetWindowOwner(*box, owner);
        // It waits parked and hidden; showMe shows it.
        box->tmrFadeIn.setEnabled(true);
    }
    return *box;
}

SpeakBox *ChatContext::existingSpeakBox(int seat) const
{
    return seat >= 0 && seat < 4 ? speak_[size_t(seat)].get() : nullptr;
}

void ChatContext::unloadSpeakBoxes()
{
    for (auto &box : speak_)
        box.reset();
}

void ChatContext::showPhraseBubble(int seat, const QString &phrase)
{
    if (seat < 0 || seat > 3)
        return;
    speakBox(seat).showMe(seat, phrase, 210, 8, 4, 2000);
    // The chat box takes the focus afterward, but only when one has registered its closure.
    if (focusChatBox)
        focusChatBox();
}

ChatContext *InstallChatHooks(net::NetContext &n)
{
    // Parented to n, so the context is deleted together with the network context. Every closure
    // below holds this same raw pointer.
    auto *ctx = new ChatContext(n, &n);
    net::NetHooks &h = n.hooks;
    h.FilterChatText = [ctx](const QString &text) {
        return FilterChatText(text, ctx->client.chat.FilterNames);
    };
    h.AddChatLogLine = [ctx](const QString &text) {
        AddChatLogLine(*ctx, text);
    };
    h.AddTalkText = [ctx](const QString &text) {
        AddTalkText(*ctx, text);
    };
    h.ShowPhraseBubble = [ctx](int seat, const QString &phrase) {
        ctx->showPhraseBubble(seat, phrase);
    };
    h.QuickPhrase = [ctx](int list, int index) {
        // The receive side loads the phrase window hidden, which reads the lists.
        return ctx->phrases().phrase(list, index);
    };
    h.ClearChatLog = [ctx] {
        // Clears the log only when it already exists. AddPropLine, by contrast, builds the log
        // window when it needs to.
        if (ctx->talkLoaded())
            ctx->talk().Text1->clear();
    };
    h.AddPropLine = [ctx](QString &text) {
        LineList *list = ctx->talk().Text1;
        // Lines are wrapped at kTalkWidth, then the list scrolls so the newest line shows.
        ListAddWrapped(list, text, kTalkWidth);
        list->scrollToBottom();
    };
    h.UnloadSpeakBoxes = [ctx] {
        ctx->unloadSpeakBoxes();
    };
    return ctx;
}

} // namespace quorvane::chat
