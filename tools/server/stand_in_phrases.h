#pragma once

#include <QString>
#include <QStringList>

// The quick phrases of the stand-in table: the lobby writes them into chat.ini, and the
// computer players say them by their list and index, as the client's phrase records do.
namespace quorvane::server {

inline QStringList StandInPhrases(int list)
{
    if (list == 1)
        return {QStringLiteral("大家好，很高兴见到各位！"),
                QStringLiteral("快点吧，我等得花儿都谢了。"),
                QStringLiteral("不要走，决战到天亮！"),
                QStringLiteral("你的牌打得也太好了！"),
                QStringLiteral("和你合作真是太愉快了！"),
                QStringLiteral("又断线了，网络怎么这么差！"),
                QStringLiteral("各位，不好意思，我要走了。"),
                QStringLiteral("下次再玩吧！")};
    if (list == 2)
        return {QStringLiteral("炸弹来了！"),     QStringLiteral("这把稳赢！"),
                QStringLiteral("手气不错！"),     QStringLiteral("让一让，我先走了！"),
                QStringLiteral("好牌留到最后。"), QStringLiteral("谢谢各位手下留情！")};
    return {};
}

} // namespace quorvane::server
