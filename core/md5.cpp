/*
 * Computes MD5 digests: Md5 keeps the four-word state, a 64-byte buffer for a partial block and
 * the running byte count. feed fills the buffer and runs block on each full 64 bytes; finish
 * appends the padding and the bit length, then reads out the digest. The free functions each wrap
 * one Md5 and turn its 16 bytes into lower-case hex; Md5OfFile streams the file so at most 64 KiB
 * is held at a time.
 */
#include "core/md5.h"

#include "core/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

namespace quorvane {

namespace {

constexpr qint64 kFileLimit = qint64(1) << 28;

// The standard MD5 per-step constants and rotation amounts, indexed by step 0 to 63.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

uint32_t rotl(uint32_t x, int n)
{
    // n is always between 4 and 23 here, so neither shift reaches 32.
    return (x << n) | (x >> (32 - n));
}

QString hex(const std::array<uint8_t, 16> &digest)
{
    static const char digits[] = "0123456789abcdef";
    QString out(32, QChar());
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = QLatin1Char(digits[digest[i] >> 4]);
        out[2 * i + 1] = QLatin1Char(digits[digest[i] & 0x0F]);
    }
    return out;
}

} // namespace

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, buffer_{} {}

void Md5::block(const uint8_t *p)
{
    uint32_t x[16];
    // Each 4-byte group is read little-endian into one message word.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(p[4 * i]) | uint32_t(p[4 * i + 1]) << 8 | uint32_t(p[4 * i + 2]) << 16 |
               uint32_t(p[4 * i + 3]) << 24;
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // The 64 steps form four rounds of 16, each with its own mixing function and order of
        // message words; step 16, for example, takes word (5*16+1)%16 = 1.
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::feed(std::span<const uint8_t> bytes)
{
    // used is how many bytes of earlier calls still wait in buffer_; count_ modulo 64 gives it
    // because only full blocks leave the buffer.
    size_t used = count_ % 64;
    count_ += bytes.size();
    size_t i = 0;
    if (used) {
        const size_t take = std::min(bytes.size(), 64 - used);
        std::memcpy(buffer_ + used, bytes.data(), take);
        i = take;
        // Example: with 60 bytes waiting and 10 fed, 4 complete the block, which is processed, and
        // the other 6 are kept for the next call.
        if (used + take < 64)
            return;
        block(buffer_);
    }
    for (; i + 64 <= bytes.size(); i += 64)
        block(bytes.data() + i);
    if (i < bytes.size())
        std::memcpy(buffer_, bytes.data() + i, bytes.size() - i);
}

std::array<uint8_t, 16> Md5::finish()
{
    // The bit length is taken before padding, because feeding the padding raises count_.
    const uint64_t bits = count_ * 8;
    uint8_t pad[72] = {0x80};
    const size_t used = count_ % 64;
    // Padding brings the length to 56 modulo 64 so the 8 length bytes end a block: 60 bytes
    // waiting take 60 pad bytes, reaching 120, then 128 with the length. At most 64 pad bytes are
    // needed, which fits in pad.
    const size_t padLength = used < 56 ? 56 - used : 120 - used;
    feed({pad, padLength});
    uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<uint8_t>(bits >> (8 * i));
    feed({length, 8});
    std::array<uint8_t, 16> digest;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<uint8_t>(state_[i] >> (8 * j));
    return digest;
}

QString Md5OfBytes(std::span<const uint8_t> bytes)
{
    Md5 md5;
    md5.feed(bytes);
    return hex(md5.finish());
}

QString Md5OfBytes(const QByteArray &bytes)
{
    return Md5OfBytes(
        {reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size())});
}

QString Md5OfString(const QString &text)
{
    if (text.isEmpty())
        return {};
    return Md5OfBytes(gbk::encode(text));
}

QString Md5OfFile(const QString &path)
{
    // Whatever cannot be read counts as zero bytes: a missing file (or one whose length
    // cannot be taken) gives the digest of no bytes, an unreadable one of its length in
    // zero bytes.
    const QFileInfo info(path);
    const qint64 n = info.isFile() ? info.size() : 0;
    if (n >= kFileLimit)
        return {};
    QFile file(path);
    if (n > 0 && file.open(QIODevice::ReadOnly)) {
        Md5 md5;
        qint64 total = 0;
        // Reads never go past the size taken at the start, so a file that grew is hashed only up
        // to that size; an empty chunk ends the loop early.
        while (total < n) {
            const QByteArray chunk = file.read(std::min<qint64>(n - total, 1 << 16));
            if (chunk.isEmpty())
                break;
            md5.feed({reinterpret_cast<const uint8_t *>(chunk.constData()),
                      static_cast<size_t>(chunk.size())});
            total += chunk.size();
        }
        // A short read or a file error falls through to the zero-byte digest instead of returning
        // a digest of part of the file.
        if (total == n && file.error() == QFileDevice::NoError)
            return hex(md5.finish());
    }
    Md5 zeros;
    const std::array<uint8_t, 4096> block{};
    // With n 10000 this feeds two full 4096-byte pieces and then 1808 bytes; with n 0 nothing is
    // fed.
    for (qint64 left = n; left > 0; left -= qint64(block.size()))
        zeros.feed({block.data(), static_cast<size_t>(std::min<qint64>(left, block.size()))});
    return hex(zeros.finish());
}

} // namespace quorvane
