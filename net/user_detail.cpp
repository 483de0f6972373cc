/*
 * Decodes a table user record into a UserDetail and empties a player card. MixedText and PairText
 * turn byte ranges of the record into text, and DecodeUserInfo reads every field at a fixed offset
 * with them and the two number readers. ClearPlayerCard resets the same card fields to zero or
 * empty.
 */
#include "net/user_detail.h"

#include "core/gbk.h"
#include "net/record_text.h"

namespace quorvane::net {

namespace {

// The number rules: unsigned 64-bit kept as a double (rounded above 2^53), and 32-bit kept
// signed; a value with the top bit set wraps, the converter's usual choice.
double Unsigned64(const GameMsg &msg, size_t at)
{
    return double(msg.le64(at));
}

int32_t Signed32(const GameMsg &msg, size_t at)
{
    return int32_t(msg.le32(at));
}

} // namespace

// Reads from first up to last inclusive and stops at the first zero byte. Example: the bytes 'A',
// 0xB0, 0xA1, 0 give "A" and then one decoded pair character. A lead byte sitting at last has no
// partner in the field, so it is appended as a single byte.
QString MixedText(const GameMsg &msg, size_t first, size_t last)
{
    QString text;
    size_t p = first;
    while (p <= last) {
        const uint8_t b = msg.b[p];
        if (b == 0)
            break;
        if (b >= 0x80 && p < last) {
            text.append(gbk::decodePair(b, msg.b[p + 1]));
            p += 2;
        } else {
            text.append(SingleByteChar(b));
            ++p;
        }
    }
    return text;
}

// Pair k is read at first + 2k and first + 2k + 1, so the call (72, 4) reads bytes 72 to 79. Only
// the lead byte is tested for zero.
QString PairText(const GameMsg &msg, size_t first, int pairs)
{
    QString text;
    for (int k = 0; k < pairs; ++k) {
        const size_t at = first + 2 * size_t(k);
        if (msg.b[at] == 0)
            break;
        text.append(gbk::decodePair(msg.b[at], msg.b[at + 1]));
    }
    return text;
}

void DecodeUserInfo(UserDetail &d, const GameMsg &msg)
{
    d.uid = SingleByteText(msg, users::kUid, users::kUidLast);
    d.username = MixedText(msg, 16, 47);
    d.face = SingleByteText(msg, 48, 63);
    // An empty face becomes "m1", which FacePictureNumber maps to picture 0.
    if (d.face.isEmpty())
        d.face = QStringLiteral("m1");
    d.sex = msg.b[64];
    d.cardTitle = PairText(msg, 72, 4);
    d.points = Unsigned64(msg, 80);
    d.member = Unsigned64(msg, 88);
    d.gold = Unsigned64(msg, 96);
    d.value104 = Unsigned64(msg, 104);
    d.value128 = Unsigned64(msg, 128);
    d.value136 = Unsigned64(msg, 136);
    d.chipInfo = Unsigned64(msg, 144);
    // The level name lies in bytes 112 to 127, between the values read at 104 and 128.
    d.levelName = PairText(msg, 112, 8);
    d.count1 = Signed32(msg, 152);
    d.count2 = Signed32(msg, 156);
    d.wins = Signed32(msg, 160);
    d.losses = Signed32(msg, 164);
    d.bracketTitle = PairText(msg, 184, 12);
    d.voiceText1 = SingleByteText(msg, 210, 217);
    d.voiceText2 = SingleByteText(msg, 218, 225);
    d.value226 = Unsigned64(msg, 226);
    d.vip = msg.b[209];
}

void ClearPlayerCard(UserDetail &d)
{
    d.username.clear();
    d.face.clear();
    d.sex = 0;
    d.cardTitle.clear();
    d.points = 0;
    d.member = 0;
    d.value104 = 0;
    d.levelName.clear();
    d.value128 = 0;
    d.value136 = 0;
    d.chipInfo = 0;
    d.count1 = 0;
    d.count2 = 0;
    d.wins = 0;
    d.losses = 0;
}

} // namespace quorvane::net
