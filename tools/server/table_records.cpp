/*
 * Builds the table's outgoing records and reads the client's action record. Each builder writes
 * its fields at fixed byte offsets of a GameMsg that Record starts with the command. Local helpers
 * put two-byte GBK text, a big-endian 32-bit value as two 16-bit halves, and tiles in four-byte
 * slots. DecodeAction checks the command, the kind and the counts before it reads any tile, and
 * PrintableField and TilesText turn record bytes and plays into log text.
 */
#include "table_records.h"

#include "core/gbk.h"
#include "record_fields.h"

#include <QStringList>
#include <algorithm>

namespace quorvane::server {

namespace {

// A text of double-byte characters only (the fields read two bytes at a time).
void PutPairs(GameMsg &m, size_t at, int pairs, const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        const QByteArray b = gbk::encode(QString(c));
        // Any character whose encoding is not two bytes, such as an ASCII digit, is dropped, so
        // each character still takes exactly one pair of the field.
        if (b.size() == 2)
            bytes += b;
    }
    PutText(m, at, size_t(pairs) * 2, bytes);
}

void PutBe32(GameMsg &m, size_t at, uint32_t v)
{
    // High half first: 0x00010203 goes out as bytes 00 01 02 03.
    m.setBe16(at, uint16_t(v >> 16));
    m.setBe16(at + 2, uint16_t(v));
}

void PutTiles(GameMsg &m, size_t at, const std::vector<Tile> &tiles)
{
    // Tile i takes the slot at at + 4i, with its code in the first byte and its id in the fourth.
    // Tiles past kHandTiles are not written.
    for (size_t i = 0; i < tiles.size() && i < size_t(kHandTiles); ++i) {
        m[at + 4 * i] = tiles[i].code;
        m[at + 4 * i + 3] = tiles[i].id;
    }
}

} // namespace

GameMsg CountdownRecord()
{
    GameMsg m = Record(cmd::CMD_ANIMATION);
    m[9] = 2;
    return m;
}

GameMsg CountdownEndRecord()
{
    GameMsg m = Record(cmd::CMD_LEAVE);
    m[15] = 1;
    return m;
}

GameMsg LoginAnswerRecord(const QString &webPage)
{
    GameMsg m = Record(cmd::CMD_LOGIN);
    m[15] = 1;
    // The client reads the address up to its first 0 byte, within bytes 16 to 115.
    const QByteArray address = webPage.toLatin1();
    // An address longer than 100 bytes is left out whole rather than cut, so the field stays
    // empty.
    if (address.size() <= 100)
        PutText(m, 16, 100, address);
    return m;
}

GameMsg SeatChangeRecord()
{
    GameMsg m = Record(cmd::CMD_LEAVE);
    m[11] = 1; // a seat change is due; byte 13 = 0: the show waits for the player
    return m;
}

bool Female(const TablePlayer &player)
{
    return player.face.startsWith(QLatin1Char('w'));
}

GameMsg UserRecord(const TablePlayer &player, int seat, int ownSeat, bool ready, bool props)
{
    GameMsg m = Record(cmd::CMD_TABLE_USERS);
    m[msg::kSeat] = SeatFlag(ownSeat);
    PutText(m, 16, 32, gbk::encode(player.display));
    PutLatin1(m, 48, 16, player.face);
    // The card's sex byte follows the face: 0 for a face starting with 'w', 1 for any other.
    m[64] = Female(player) ? 0 : 1;
    // The fields are unsigned, so negative points or gold go out as 0. The VIP level is held to
    // 0..6 here and at byte 209.
    PutLe64(m, 80, uint64_t(std::max<int64_t>(player.points, 0)));
    PutLe64(m, 88, uint64_t(std::clamp(player.vip, 0, 6)));
    PutLe64(m, 96, uint64_t(std::max<int64_t>(player.gold, 0)));
    PutPairs(m, 112, 8, player.level);
    m.setLe32(160, uint32_t(std::max(player.wins, 0)));
    m.setLe32(164, uint32_t(std::max(player.losses, 0)));
    PutLatin1(m, 168, 16, player.account);
    PutPairs(m, 184, 12, player.title);
    m[208] = ready ? 1 : 0;
    m[209] = uint8_t(std::clamp(player.vip, 0, 6));
    m[226] = SeatFlag(seat);
    m[255] = props ? 0 : 1; // 0: props are used at this table
    return m;
}

GameMsg ReadyRecord(const QString &account)
{
    GameMsg m = Record(cmd::CMD_PLAYER_READY);
    m[15] = 1;
    PutLatin1(m, 16, 16, account);
    return m;
}

GameMsg BankerRecord(int banker, std::array<int, 2> dice)
{
    GameMsg m = Record(cmd::CMD_BANKER_DICE);
    m[msg::kSeat] = SeatFlag(banker);
    // The animation shows bytes 9 and 11; bytes 11 and 15 place the deal in the wall.
    m[9] = uint8_t(dice[0]);
    m[11] = uint8_t(dice[1]);
    m[15] = uint8_t(dice[0]);
    return m;
}

GameMsg DealRecord(int ownSeat, uint8_t wild, uint8_t shown, const std::vector<Tile> &tiles,
                   uint32_t userId)
{
    GameMsg m = Record(cmd::CMD_HAND_START);
    m[msg::kSeat] = SeatFlag(ownSeat);
    // The wild code fills only the low byte of the four-byte big-endian field, so it lands at byte
    // 11 with bytes 8 to 10 zero.
    PutBe32(m, 8, wild);
    m[15] = shown;
    PutTiles(m, 16, tiles);
    m.setLe32(152, uint32_t(kBombCap));
    m.setLe32(msg::kUserId, userId);
    return m;
}

GameMsg SeatPlayRecord(int mover, const Play *play, int next, bool newTrick, uint8_t tag,
                       int seconds)
{
    GameMsg m = Record(cmd::CMD_SEAT_PLAY);
    m[msg::kSeat] = SeatFlag(mover);
    m[msg::kByte7] = tag;
    m[11] = SeatFlag(next);
    m[15] = newTrick ? 1 : 0;
    if (play) {
        const size_t n = std::min(play->tiles.size(), size_t(kHandTiles));
        m[17] = uint8_t(n);
        m[18] = uint8_t(play->type);
        for (size_t i = 0; i < n; ++i) {
            m[20 + 4 * i] = play->tiles[i].code;
            m[21 + 4 * i] = play->tiles[i].as;
            m[23 + 4 * i] = play->tiles[i].id;
        }
    }
    // The clock byte is held between 2 and 255: 15 stays 15, 0 becomes 2 and 300 becomes 255.
    m[255] = uint8_t(std::clamp(seconds, 2, 255));
    return m;
}

GameMsg RevealRecord(int seatA, const std::vector<Tile> &tilesA, int seatB,
                     const std::vector<Tile> *tilesB)
{
    GameMsg m = Record(cmd::CMD_HAND_REVEAL);
    PutTiles(m, 16, tilesA);
    m[248] = SeatFlag(seatA);
    if (tilesB) {
        // The second seat's slots start 116 bytes after the first (room for 29 four-byte slots),
        // and its seat flag follows the first at byte 249.
        PutTiles(m, 132, *tilesB);
        m[249] = SeatFlag(seatB);
    }
    return m;
}

GameMsg ResultRecord(const Settlement &s, const std::array<int, kSeats> &levels)
{
    GameMsg m = Record(cmd::CMD_HAND_RESULT);
    PutBe32(m, 8, uint32_t(kBaseStake));
    m[15] = 1; // gold coins
    const auto magnitude = [](int64_t v) {
        return uint64_t(v < 0 ? -v : v);
    };
    for (size_t e = 0; e < size_t(kSeats); ++e) {
        // The hand's score says who won and lost (the client counts wins and losses by it);
        // the gold change is what the seat's gold allowed.
        m[20 + e] = SeatFlag(int(e));
        // Each value goes out as a sign byte (0 when negative, 1 otherwise) and its magnitude, so
        // a score of -300 is written as 0 and 300.
        m[24 + e] = s.scores[e] < 0 ? 0 : 1;
        PutLe64(m, 28 + 8 * e, magnitude(s.scores[e]));
        m[60 + e] = s.amounts[e] < 0 ? 0 : 1;
        PutLe64(m, 64 + 8 * e, magnitude(s.amounts[e]));
        m[96 + e] = uint8_t(std::clamp(levels[e], 0, 40));
    }
    m[100] = uint8_t(s.shutOut);
    m[112] = s.skyBomb ? 1 : 0;
    return m;
}

std::optional<Action> DecodeAction(const GameMsg &m)
{
    if (m.cmd() != cmd::CMD_ACTION)
        return std::nullopt;
    Action a;
    a.tag = m[msg::kByte7];
    // Byte 15 is the kind: 1 is a pass and nothing more is read, 2 is a play, and any other value
    // is refused below.
    if (m[15] == 1) {
        a.pass = true;
        return a;
    }
    if (m[15] != 2)
        return std::nullopt;
    const int wild = m[16], n = m[17];
    // A play must have 1 to kHandTiles tiles and no more wild tiles than tiles, so the reads below
    // stay within their slots.
    if (n < 1 || n > kHandTiles || wild > n)
        return std::nullopt;
    a.play.type = m[18];
    for (int i = 0; i < n; ++i)
        a.play.ids.push_back(m[size_t(20 + i)]);
    for (int k = 0; k < wild; ++k)
        a.play.wildAs.push_back(m[size_t(53 + 4 * k)]);
    return a;
}

QString PrintableField(const GameMsg &m, size_t first, size_t length)
{
    QString text;
    for (size_t i = 0; i < length && first + i < kGameMsgSize; ++i) {
        const uint8_t b = m[first + i];
        if (b == 0)
            break;
        // The space character shows as '?' too, since only bytes above 0x20 pass.
        text += (b > 0x20 && b < 0x7F) ? QChar(b) : QLatin1Char('?');
    }
    return text;
}

QString TilesText(const Play &play)
{
    QStringList parts;
    for (const PlayedTile &t : play.tiles) {
        QString part = QString::number(t.code, 16);
        // A tile that stands for itself shows its code alone. A code 0x11 standing for 0x25 shows
        // as "11>25".
        if (t.as != t.code)
            part += QLatin1Char('>') + QString::number(t.as, 16);
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

} // namespace quorvane::server
