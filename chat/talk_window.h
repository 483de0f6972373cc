#pragma once

#include "platform/window_drag.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;

namespace quorvane {
class LineList;
}

namespace quorvane::net {
class TableView;
}

namespace quorvane::chat {

class ChatContext;

inline constexpr int kTalkWidth = 44;    // notices and prop lines
inline constexpr int kChatLogWidth = 46; // received chat lines
inline constexpr int kStripChars = 45;

// The chat log window "聊天": a borderless window with a strip along its top that closes it
// and the list of lines. Alt then C in the list closes it too.
class TalkWindow : public QWidget
{
    Q_OBJECT
public:
    // keyPairState: the table's Alt-then-C pair state, which the list shares.
    explicit TalkWindow(std::array<int16_t, 2> &keyPairState, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    LineList *Text1 = nullptr;
    std::array<int16_t, 2> &KeyPairState;

    void Text1_KeyDown(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::WindowDrag drag_{*this};
};

// A notice into the log (wrapped at 44, end in view) and the two-line strip (its first 45
// characters). A blank notice changes nothing.
void AddTalkText(ChatContext &ctx, const QString &text);
// A received chat line into the log, wrapped at 46, end in view.
void AddChatLogLine(ChatContext &ctx, const QString &text);
// The log's placement: its lower right corner at the popup corner.
void PlacePopup(ChatContext &ctx, QWidget &window);
// The table's Lbchat: opens (closing the phrase window) or closes the log.
void Lbchat_Click(ChatContext &ctx);

} // namespace quorvane::chat
