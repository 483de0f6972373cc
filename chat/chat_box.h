#pragma once

#include <QLineEdit>
#include <QPointer>

namespace quorvane::chat {

class ChatContext;

// The table's one-line chat box: Enter sends, one Backspace into the whisper prefix ends the
// whisper, the focus is tracked for the main window's key handling.
class ChatBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ChatBox(ChatContext &ctx, QWidget *parent = nullptr);
    ~ChatBox() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onChange();
    // The chat context may be freed before the box: when the main window is destroyed with
    // the box focused, the box still gets its focus-out event.
    QPointer<ChatContext> ctx_;
};

} // namespace quorvane::chat
