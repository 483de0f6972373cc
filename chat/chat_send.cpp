/*
 * Turns chat box input, quick phrases and emoticon picks into chat game records and hands them to
 * the send queue, with the text placed in the client's ChatText. ChatBox feeds keys to
 * Chat_KeyPress, which trims the log and tracks Backspace over the whisper prefix. On Enter it
 * applies the 800 ms flood guard before SendChatBox builds the record. Chat_Change then finishes
 * removing the prefix after the edit. All senders build on NewChatRecord and clear WhisperTo as
 * they send, so a whisper lasts one message.
 */
#include "chat/chat_send.h"

#include "chat/chat_context.h"
#include "chat/talk_window.h"
#include "core/line_list.h"
#include "net/chat_receive.h"
#include "net/send_queue.h"
#include "platform/clock.h"

namespace quorvane::chat {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
// Offsets into GameMsg::b. NewChatRecord fills the seat flag and the kind, and each sender fills
// only the fields its record uses.
constexpr size_t kKind = 9;
constexpr size_t kEmoticonWhisper = 10;
constexpr size_t kPhraseWhisper = 11;
constexpr size_t kEmoticonId = 12;
constexpr size_t kPhraseList2 = 13;
constexpr size_t kPhraseIndex = 15;
constexpr uint8_t kList2Mark = 97;

QString OwnName(const Client &client)
{
    return client.net.Detail[0].username;
}

uint8_t OwnFlag(const Client &client)
{
    return client.hand.custom[0].seat;
}

// Every record's text travels in client.net.ChatText, which is set just before the send.
void Send(ChatContext &ctx, GameMsg &msg, const QString &text)
{
    ctx.client.net.ChatText = text;
    net::SendGameMsg(ctx.client, msg);
}

} // namespace

bool IsWhisper(const QString &whisperTo, const QString &typed)
{
    return !whisperTo.isEmpty() && typed.contains(whisperTo, Qt::CaseSensitive);
}

QString ComposeChatText(const QString &ownName, const QString &whisperTo, const QString &typed)
{
    // Example: own name "Ann", prefix "xBob" and typed "xBob hi" give "AnnBob hi". The prefix
    // loses its first character, and typed loses as many leading characters as the prefix has.
    if (IsWhisper(whisperTo, typed))
        return ownName + whisperTo.mid(1) + typed.mid(whisperTo.size());
    return ownName + QStringLiteral("说道: ") + typed;
}

GameMsg NewChatRecord(uint8_t ownFlag, int kind)
{
    GameMsg msg;
    msg.setCmd(cmd::CMD_CHAT);
    msg.b[6] = ownFlag;
    msg.b[kKind] = uint8_t(kind);
    return msg;
}

EnterResult Chat_KeyPress(ChatContext &ctx, int key, QString &box, int caret)
{
    Client &client = ctx.client;
    ChatState &chat = client.chat;
    // Outside a game no key has any effect, not even the log trim.
    if (!client.table.InGame)
        return EnterResult::Ignored;
    LineList *log = ctx.talk().Text1;
    // With more than 100 lines the whole log is cleared, not only the oldest lines.
    if (log->count() > kChatTooFastLines)
        log->clear();

    if (key == kBackspace && !chat.WhisperTo.isEmpty()) {
        // Saves the text as it was before the key acts, and Chat_Change cuts the prefix from it
        // after the edit. Example: a 4-character prefix, caret at 4 and box "xBobhi": the
        // Backspace marks the prefix, and the box becomes "hi".
        chat.SavedChatText = box;
        if (caret <= chat.WhisperTo.size())
            chat.PrefixErased = true;
        return EnterResult::Ignored;
    }
    // Watchers can type, but their Enter sends nothing.
    if (key != kEnter || client.table.WatchMode)
        return EnterResult::Ignored;

    if (!chat.ChatSendAllowed) {
        // An empty box gets no log line. A non-empty box is emptied, and ChatBox writes the empty
        // text back.
        if (box.isEmpty())
            return EnterResult::TooFast;
        log->addItem(QStringLiteral("（发送消息太快！）"));
        box.clear();
        log->scrollToBottom();
        return EnterResult::TooFast;
    }
    // The guard closes even when there is nothing to send.
    chat.ChatSendAllowed = false;
    // TimerChat_Timer sets ChatSendAllowed again after 800 ms.
    ctx.TimerChat.setEnabled(true);
    return SendChatBox(ctx, box) ? EnterResult::Sent : EnterResult::NothingToSend;
}

std::optional<QString> Chat_Change(ChatContext &ctx)
{
    ChatState &chat = ctx.client.chat;
    if (!chat.PrefixErased)
        return std::nullopt;
    chat.PrefixErased = false;
    // When other editing shortened the prefix first, the whole saved text goes.
    const QString rest = chat.SavedChatText.mid(chat.WhisperTo.size());
    chat.WhisperTo.clear();
    chat.WhisperSeat = 0;
    chat.WhisperText.clear();
    return rest;
}

void Chat_KeyDown(ChatContext &ctx, int keyCode)
{
    constexpr int kF1 = 112, kF6 = 117;
    if (keyCode < kF1 || keyCode > kF6)
        return;
    // The prop plug-in gets each of F1 to F6 first. Only F1 also runs bossKey, and only when one
    // is set.
    if (net::PropLoaded(ctx.net))
        ctx.net.PropObj->SetKeyDown(int16_t(keyCode));
    if (keyCode == kF1 && ctx.bossKey)
        ctx.bossKey();
}

void Pic1_KeyPress(ChatContext &ctx, int key)
{
    constexpr int kEsc = 27;
    if (key == kEsc || ctx.net.hooks.view().windowState() != net::WindowState::Normal)
        return;
    if (ctx.focusChatBox)
        ctx.focusChatBox();
}

bool NothingToSay(const QString &box, const QString &whisperTo)
{
    const QString trimmed = box.trimmed();
    // Example: with prefix "xBob", the box " xBob " trims to the prefix and says nothing, while
    // "xBob hi" says something.
    return trimmed.isEmpty() || (!whisperTo.isEmpty() && trimmed == whisperTo.trimmed());
}

bool SendChatBox(ChatContext &ctx, QString &box)
{
    Client &client = ctx.client;
    if (!client.table.InGame || NothingToSay(box, client.chat.WhisperTo))
        return false;
    GameMsg msg = NewChatRecord(OwnFlag(client));
    const QString text = ComposeChatText(OwnName(client), client.chat.WhisperTo, box);
    // The whisper ends before the send. The box is emptied through the reference, so the caller's
    // text changes too.
    client.chat.WhisperTo.clear();
    box.clear();
    Send(ctx, msg, text);
    return true;
}

bool SendPhrase(ChatContext &ctx, int list, int index, QString &box)
{
    Client &client = ctx.client;
    const PhraseLists &lists = ctx.phrases();
    const QStringList &l = list == 1 ? lists.List1 : lists.List2;
    // The list is picked before the checks. Any list other than 1 or 2 is refused here, and the
    // index must also be below kMaxPhrases because it is sent in one byte.
    if (!client.table.InGame || (list != 1 && list != 2) || l.isEmpty() || index < 0 ||
        index >= l.size() || index >= kMaxPhrases)
        return false;
    GameMsg msg = NewChatRecord(OwnFlag(client), list);
    // List 2 is marked by kList2Mark in its own byte, in addition to kind 2.
    if (list == 2)
        msg.b[kPhraseList2] = kList2Mark;
    msg.b[kPhraseIndex] = uint8_t(index);
    ChatState &chat = client.chat;
    const QString phrase = l.at(index);
    QString text;
    // The phrase goes as a whisper only while the box still holds the prefix. The whisper seat
    // then goes in its own byte.
    if (IsWhisper(chat.WhisperTo, box)) {
        msg.b[kPhraseWhisper] = uint8_t(chat.WhisperSeat);
        text = OwnName(client) + chat.WhisperTo.mid(1) + phrase;
    } else {
        text = OwnName(client) + QStringLiteral("说道: ") + phrase;
    }
    box.clear();
    chat.WhisperTo.clear();
    Send(ctx, msg, text);
    return true;
}

bool SendEmoticon(ChatContext &ctx, int page, int cell)
{
    Client &client = ctx.client;
    // The gold check comes before the wait, so a player below 1000 gold gets the log text on every
    // click.
    if (client.net.Detail[0].gold < kMinEmoticonGold) {
        ctx.net.hooks.AddTalkText(QStringLiteral("您的金币低于1000，不能发送表情!"));
        return false;
    }
    ChatState &chat = client.chat;
    const uint32_t now = platform::clock().GetTickCount();
    // The unsigned subtraction still measures the 7000 ms wait across a wrap of the tick count,
    // and a zero click time means there is no wait. The time is stored before the id check, so a
    // refused id also starts a new wait.
    if (chat.DBQ_click_time > 0 && now - uint32_t(chat.DBQ_click_time) < kEmoticonWaitMs)
        return false;
    chat.DBQ_click_time = int32_t(now);
    // Example: page 2, cell 3 gives id (2-1)*8+3+1 = 12.
    const int id = (page - 1) * 8 + cell + 1;
    if (id < 1 || id > net::kEmoticonCount)
        return false;
    GameMsg msg = NewChatRecord(OwnFlag(client), net::kChatEmoticon);
    msg.b[kEmoticonId] = uint8_t(id);
    if (!chat.WhisperTo.isEmpty())
        msg.b[kEmoticonWhisper] = uint8_t(chat.WhisperSeat);
    chat.WhisperTo.clear();

    net::TableView &view = ctx.net.hooks.view();
    const double sx = client.table.ScaleX, sy = client.table.ScaleY;
    // The picked emoticon shows on the table at once, at 510,441 and 65 by 65, scaled by the
    // table's factors.
    view.setGeometry(net::Ctl::ucAni_BBQS, 0,
                     QRect(qRound(510 * sx), qRound(441 * sy), qRound(65 * sx), qRound(65 * sy)));
    view.bringToFront(net::Ctl::ucAni_BBQS, 0);
    view.setVisible(net::Ctl::ucAni_BBQS, 0, true);
    view.setPicture(net::Ctl::ucAni_BBQS, 0, net::Picture::resource(net::kEmoticonBase + id));
    client.table.DBQS_flag = true;
    client.net.DBQS_Tick = 0;
    // The record's text is a single NUL character, and the emoticon itself travels as its id byte.
    Send(ctx, msg, QString(QChar(0)));
    return true;
}

} // namespace quorvane::chat
