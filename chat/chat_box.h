#pragma once

#include <QLineEdit>

namespace quorvane::chat {

class ChatContext;

// The table's one-line chat box: Enter sends, one Backspace into the whisper prefix ends the
// whisper, the focus is tracked for the main window's key handling.
class ChatBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ChatBox(ChatContext &ctx, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onChange();
    ChatContext &ctx_;
};

} // namespace quorvane::chat
