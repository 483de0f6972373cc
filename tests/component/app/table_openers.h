#pragma once

#include "app_fixture.h"
#include "support/mouse_events.h"

#include "chat/chat_context.h"
#include "media/controls/inode_pic.h"
#include "net/table_view.h"
#include "rules/refused_notice.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QMouseEvent>
#include <functional>
#include <vector>

namespace quorvane::app::testing {

// One way the player brings up a window over the table.
struct WindowOpener
{
    const char *what;
    std::function<void()> open;
};

inline void ReleaseOn(QWidget *w)
{
    quorvane::testing::SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2));
}

inline void MoveOver(QWidget *w)
{
    quorvane::testing::SendMouse(w, QEvent::MouseMove, Qt::NoButton, QPoint(2, 2));
}

// A lead of a run with a wild tile, which reads two ways: the play button brings up the
// reading chooser.
inline void PlayARunWithAWildTile(AppTest &t)
{
    t.ownTurnWith({0x49, 0x17, 0x16, 0x15, 0x14}, true); // wild, 7筒 6筒 5筒 4筒
    t.client->hand.formerType = 0;
    t.client->hand.formerNum = 0;
    QTest::mouseClick(t.form->Operation[0], Qt::LeftButton);
}

// Every window that comes up over the table, each brought up as the player or the table
// brings it up.
inline std::vector<WindowOpener> TableWindowOpeners(AppTest &test)
{
    // Pointers, taken by value: the openers outlive this call.
    AppTest *t = &test;
    table::MainForm *form = test.form.get();
    table::TableDialogs *d = &form->dialogs();
    auto *chat = form->net().findChild<chat::ChatContext *>();
    auto button = [form](const char *name) {
        return form->Pic1->findChild<QLabel *>(QString::fromLatin1(name));
    };
    return {
        {"chat log",
         [d] {
             d->AnNiu_Click(1);
         }},
        {"quick phrases",
         [form] {
             QTest::mouseClick(form->imgword2, Qt::LeftButton);
         }},
        {"emoticon picker",
         [form] {
             QTest::mouseClick(form->imgword1, Qt::LeftButton);
         }},
        {"sound settings",
         [d] {
             d->AnNiu_Click(3);
         }},
        {"result sheet",
         [d] {
             d->AnNiu_Click(5);
         }},
        {"history",
         [d] {
             d->AnNiu_Click(6);
         }},
        {"rules",
         [d] {
             d->AnNiu_Click(7);
         }},
        {"exit dialog",
         [d] {
             d->AnNiu_Click(8);
         }},
        {"player card",
         [t, form] {
             t->client->net.Detail[3].username = QStringLiteral("dave");
             MoveOver(form->Cash[3]);
         }},
        {"goods window",
         [button] {
             ReleaseOn(button("Bank"));
         }},
        {"jade exchange",
         [button] {
             ReleaseOn(button("ImgJadeExch"));
         }},
        {"VIP window",
         [t, form] {
             t->client->net.Detail[2].vip = 3;
             ReleaseOn(form->img_vip[2]);
         }},
        {"speech bubble",
         [chat] {
             chat->showPhraseBubble(1, QStringLiteral("快点吧"));
         }},
        {"refused play",
         [form] {
             rules::ShowRefusedPlay(form->Pic1);
         }},
        {"someone left",
         [form] {
             form->view().showOtherExit();
         }},
        {"reading chooser",
         [t] {
             PlayARunWithAWildTile(*t);
         }},
    };
}

// The windows shown, other than the table window.
inline QList<QWidget *> ShownWindows(const QWidget *table)
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != table && w->isVisible())
            out << w;
    return out;
}

} // namespace quorvane::app::testing
