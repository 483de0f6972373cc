#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace quorvane::chat {

class ChatContext;

// The quick-phrase window huifu: two lists at one place (one shown at a time), two tab
// pictures that switch them, a label that closes it. A double-click sends the phrase.
class PhraseWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PhraseWindow(ChatContext &ctx, QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;
    QLabel *Label1 = nullptr;

    void List_DblClick(int list);
    void Picture1_Click(); // the second list
    void Picture2_Click(); // the first list
    void showList(int list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChatContext &ctx_;
};

// The table's imgword2: opens the window on the second list, or closes it.
void imgword2_Click(ChatContext &ctx);

} // namespace quorvane::chat
