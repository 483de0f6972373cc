/*
 * Strips banned words from received chat by deleting every case-sensitive occurrence: first each
 * given name, then each fixed word in list order.
 */
#include "chat/chat_filter.h"

namespace quorvane::chat {

namespace {

// The list after the four names; the order matters.
const char16_t *const kWords[] = {
    u"法轮功", u"他妈的", u"她妈的", u"它妈的", u"婊子养的", u"婊子",
    u"淫",     u"色情",   u"黄色",   u"shit",   u"fuck",
};

} // namespace

QString FilterChatText(const QString &text, const std::array<QString, 4> &names)
{
    QString out = text;
    for (const QString &name : names)
        if (!name.isEmpty())
            out.replace(name, QString(), Qt::CaseSensitive);
    for (const char16_t *word : kWords)
        out.replace(QString::fromUtf16(word), QString(), Qt::CaseSensitive);
    return out;
}

} // namespace quorvane::chat
