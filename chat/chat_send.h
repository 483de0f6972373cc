#pragma once

#include "core/game_msg.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace quorvane::chat {

class ChatContext;

inline constexpr int kChatText = 0;
inline constexpr int kChatTooFastLines = 100; // more log lines than this are cleared
inline constexpr double kMinEmoticonGold = 1000;
inline constexpr uint32_t kEmoticonWaitMs = 7000;

// The text a chat record carries: to the table, own name & "说道: " & typed; as a whisper
// (the prefix found in the typed text), own name & the prefix without its first character
// & the words typed after the prefix.
QString ComposeChatText(const QString &ownName, const QString &whisperTo, const QString &typed);
bool IsWhisper(const QString &whisperTo, const QString &typed);

// A zeroed chat record from the own seat flag.
GameMsg NewChatRecord(uint8_t ownFlag, int kind = kChatText);

enum class EnterResult {
    Ignored,       // not in the game, or watching
    Sent,          // a record went to the send queue
    NothingToSend, // empty box (the guard closes all the same)
    TooFast        // the guard was closed: the box is emptied with a log line
};

// A key typed into the chat box. Enter sends; Backspace watches the whisper prefix (caret
// is the caret position before the key). The log is trimmed first on every key.
EnterResult Chat_KeyPress(ChatContext &ctx, int key, QString &box, int caret);
// The box changed: after a Backspace into the prefix the whole prefix goes and the whisper
// ends. Returns the new box text when it has to change.
std::optional<QString> Chat_Change(ChatContext &ctx);
// A function key in the chat box: F1 to F6 go to a loaded prop plug-in; F1 then runs the
// boss key (the context's bossKey).
void Chat_KeyDown(ChatContext &ctx, int keyCode);
// A key typed on the table picture: any key but Esc moves the focus to the chat box while
// the table window is in its normal state.
void Pic1_KeyPress(ChatContext &ctx, int key);
// A box of blanks, or only the whisper prefix (blanks aside), says nothing.
bool NothingToSay(const QString &box, const QString &whisperTo);
// The send button: the same record from the same box, without the guard and watch test.
// Nothing is sent, and the box keeps its text, when it says nothing.
bool SendChatBox(ChatContext &ctx, QString &box);

// A quick phrase of list 1 or 2 at a position, double-clicked. Empties the box.
bool SendPhrase(ChatContext &ctx, int list, int index, QString &box);

// An emoticon cell of a picker page. Returns true when a record was sent.
bool SendEmoticon(ChatContext &ctx, int page, int cell);

} // namespace quorvane::chat
