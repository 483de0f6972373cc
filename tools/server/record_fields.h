#pragma once

#include "core/game_msg.h"
#include "core/gbk.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>

// Writing the fields of a record the way the client reads them: texts cut to their field,
// little-endian numbers.
namespace quorvane::server {

inline void PutText(GameMsg &m, size_t at, size_t capacity, const QByteArray &bytes)
{
    const size_t n =
        std::min({size_t(bytes.size()), capacity, kGameMsgSize - std::min(at, kGameMsgSize)});
    for (size_t i = 0; i < n; ++i)
        m[at + i] = uint8_t(bytes[qsizetype(i)]);
}

inline void PutLatin1(GameMsg &m, size_t at, size_t capacity, const QString &text)
{
    PutText(m, at, capacity, text.toLatin1());
}

// GBK text; a double-byte character that would not fit whole is left out.
inline void PutGbk(GameMsg &m, size_t at, size_t capacity, const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        const QByteArray b = gbk::encode(QString(c));
        if (size_t(bytes.size() + b.size()) > capacity)
            break;
        bytes += b;
    }
    PutText(m, at, capacity, bytes);
}

inline void PutLe16(GameMsg &m, size_t at, uint16_t v)
{
    m[at] = uint8_t(v);
    m[at + 1] = uint8_t(v >> 8);
}

inline void PutLe64(GameMsg &m, size_t at, uint64_t v)
{
    m.setLe32(at, uint32_t(v));
    m.setLe32(at + 4, uint32_t(v >> 32));
}

inline GameMsg Record(uint8_t command)
{
    GameMsg m;
    m.setCmd(command);
    return m;
}

} // namespace quorvane::server
