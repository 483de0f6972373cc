#pragma once

#include "core/game_msg.h"
#include "core/user_detail.h"
#include "net/net_context.h"

#include <QString>
#include <optional>

namespace quorvane::net {

// Chat record kinds (byte 9).
inline constexpr int kChatPhrase1 = 1; // a phrase of the first quick-phrase list
inline constexpr int kChatPhrase2 = 2; // of the second list
inline constexpr int kChatEmoticon = 3;
// Emoticon n (1 to 18) is the animated picture 667 + n.
inline constexpr int kEmoticonBase = 667;
inline constexpr int kEmoticonCount = 18;
inline constexpr int kChatBlinks = 8;
inline constexpr int kStripChars = 45;

// The voice of a quick phrase for a relative seat: "v", the seat's voice number, "0", the
// sex byte, "01" or "02" for the list, the index ("9" alone, otherwise "0" and the index),
// ".wav".
QString PhraseVoiceName(int seatVoice, uint8_t sex, int kind, int index);

// The speaker's own voice of a quick phrase: "v", the two voice texts, the sex byte, the
// voice byte, "0010" or "0020", the index, ".wav". The voice texts come from the server, so
// they may hold letters and digits only; otherwise there is no voice.
std::optional<QString> SpeakerVoiceName(const UserDetail &speaker, int kind, int index);

// The chat line as the player reads it: the own bracketed title and name become "你"
// everywhere, and then the first other occurrence of the own name does, except in lines
// that begin with "系统提示".
QString OwnNameAsYou(const QString &text, const QString &ownTitle, const QString &ownName);

// The two-line strip after a new line: the newest line at the bottom once both hold one.
void AddStripLine(TableView &view, const QString &line);

// A chat record the server relays (command 19), run by the receive decoder: the chat log
// line and the strip, a quick phrase's bubble and voice, or an emoticon on the speaker's
// seat. Records the prop plug-in sent through the chat command go to the plug-in only.
void ChatReceive(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
