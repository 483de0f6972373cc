#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

// MD5 (RFC 1321) as 32 lower-case hexadecimal digits.
namespace quorvane {

// The digest of the text's GBK bytes; the empty text for the empty text.
QString Md5OfString(const QString &text);
// The digest of the whole file. A missing file gives the digest of zero bytes, one that
// cannot be read the digest of as many zero bytes as its length; 256 MiB or longer gives
// the empty text.
QString Md5OfFile(const QString &path);
QString Md5OfBytes(std::span<const uint8_t> bytes);
QString Md5OfBytes(const QByteArray &bytes);

// An incremental digest, for input that arrives in pieces.
class Md5
{
public:
    Md5();
    void feed(std::span<const uint8_t> bytes);
    // The 16 digest bytes; the object is spent afterwards.
    std::array<uint8_t, 16> finish();

private:
    void block(const uint8_t *p);

    uint32_t state_[4];
    uint64_t count_ = 0;
    uint8_t buffer_[64];
};

} // namespace quorvane
