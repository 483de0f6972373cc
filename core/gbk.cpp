/*
 * Wraps Qt's QStringEncoder and QStringDecoder around the GBK codec. Each call builds a fresh
 * codec, so no partial byte sequence carries over between calls. decodeRecordText walks a record
 * field byte by byte, passing single bytes through and each double-byte pair to decodePair.
 * IsSingleByteChar measures one character's encoded length.
 */
#include "core/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quorvane::gbk {

namespace {
constexpr const char *kCodec = "GBK";
constexpr char16_t kReplacement = 0xFFFD;
} // namespace

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(kCodec);
    return encoder.encode(text);
}

QString decode(const QByteArray &bytes)
{
    // Stateless, so an incomplete trailing sequence is not held back for a later call.
    QStringDecoder decoder(kCodec, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QChar decodePair(uint8_t lead, uint8_t trail)
{
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    QStringDecoder decoder(kCodec, QStringDecoder::Flag::Stateless);
    const QString one = decoder.decode(QByteArrayView(pair, 2));
    // A valid pair gives exactly one BMP character; anything else (two characters for
    // 0x80 + x, a replacement, nothing) is not a double-byte character of the code page.
    if (decoder.hasError() || one.size() != 1 || one[0].isSurrogate())
        return QChar(kReplacement);
    return one[0];
}

QString decodeRecordText(std::span<const uint8_t> field, StopAtZero stop)
{
    QString text;
    text.reserve(static_cast<qsizetype>(field.size()));
    for (size_t i = 0; i < field.size(); ++i) {
        const uint8_t byte = field[i];
        // Bytes below 0x80 map straight to the same code point, with no codec call.
        if (byte < 0x80) {
            if (byte == 0 && stop == StopAtZero::Yes)
                break;
            text.append(QChar(byte));
            continue;
        }
        // A lead byte in the last position is dropped without output.
        if (i + 1 >= field.size())
            break;
        text.append(decodePair(byte, field[i + 1]));
        // Skips the trail byte just used.
        ++i;
    }
    return text;
}

bool IsSingleByteChar(const QString &ch)
{
    if (ch.isEmpty())
        return true;
    // A surrogate pair is taken whole, so the encoder sees a complete character rather than half
    // of one.
    const qsizetype length = ch[0].isHighSurrogate() && ch.size() > 1 ? 2 : 1;
    // E.g. "A" encodes to 1 byte and a Han character to 2, so only the first counts as
    // single-byte.
    return encode(ch.left(length)).size() <= 1;
}

} // namespace quorvane::gbk
