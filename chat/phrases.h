#pragma once

#include <QString>
#include <QStringList>

namespace quorvane::chat {

// The two quick-phrase lists of chat.ini (sections Phrase1 and Phrase2, key num, then keys
// 1 to num). Positions travel in one byte, so a list holds at most 256 phrases.
struct PhraseLists
{
    QStringList List1;
    QStringList List2;
    // List 1 or 2, 0-based index; empty past the list's end.
    QString phrase(int list, int index) const;
};

inline constexpr int kMaxPhrases = 256;
inline constexpr const char *kChatIni = "chat.ini";

// The count in a num value: its leading numeric part, rounded; 0 when not numeric.
int PhraseCount(const QString &value);

// Reads the file; a missing file gives two empty lists.
PhraseLists LoadPhrases(const QString &iniPath);

} // namespace quorvane::chat
