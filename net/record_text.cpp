/*
 * Turns raw record bytes into QString text by single-byte or GBK pair rules, formats doubles for
 * display and vets page addresses. Each reader also stops at kGameMsgSize, whatever last says.
 */
#include "net/record_text.h"

#include "core/gbk.h"

#include <QUrl>
#include <cmath>

namespace quorvane::net {

QChar SingleByteChar(uint8_t byte)
{
    if (byte < 0x80)
        return QChar(byte);
    const QString one = gbk::decode(QByteArray(1, char(byte)));
    // A high byte that the code page does not map to exactly one character becomes U+FFFD, so each
    // byte still yields one character.
    return one.size() == 1 ? one[0] : QChar(0xFFFD);
}

QString SingleByteText(const GameMsg &msg, size_t first, size_t last)
{
    QString text;
    for (size_t i = first; i <= last && i < kGameMsgSize; ++i) {
        const uint8_t b = msg.b[i];
        if (b == 0)
            break;
        text.append(SingleByteChar(b));
    }
    return text;
}

QString ScannedText(const GameMsg &msg, size_t first, size_t last, bool stopAtZero)
{
    QString text;
    size_t i = first;
    while (i <= last && i < kGameMsgSize) {
        const uint8_t b = msg.b[i];
        if (b < 0x80) {
            if (b == 0 && stopAtZero)
                break;
            text.append(QChar(b));
            ++i;
            continue;
        }
        // A lead byte in the record's final position has no partner byte, so the scan ends there.
        if (i + 1 >= kGameMsgSize)
            break;
        text.append(gbk::decodePair(b, msg.b[i + 1]));
        i += 2;
    }
    return text;
}

QString UpToNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString NumberText(double value)
{
    // Whole values under 1e15 in magnitude go through long long, so 3.0 prints as "3"; fractions
    // such as 2.5, NaN and infinities take the 'g' form.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

bool IsWebAddress(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace quorvane::net
