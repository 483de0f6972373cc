/*
 * Builds the fixed-size records for the table's side services, one builder per record kind. Each
 * builder starts from Record with its command number, then writes its fields at fixed byte offsets
 * through the Put helpers and setLe32. Lists are cut to the entries whose fixed-size slots fit,
 * and some numbers are clamped to a range before they are written. No state is kept between calls,
 * so the builders can be called in any order.
 */
#include "service_records.h"

#include "record_fields.h"

#include <algorithm>

namespace quorvane::server {

namespace {

constexpr size_t kChatText = 16;    // to 215
constexpr size_t kChatSender = 217; // to 232
constexpr uint8_t kPhraseList2Mark = 97;

// The cast keeps the 32 bits of a negative value, so -1 is written as four 0xFF bytes.
void PutLe32(GameMsg &m, size_t at, int32_t v)
{
    m.setLe32(at, uint32_t(v));
}

// The match, heat start and the value after them, as most tournament records begin.
GameMsg HeatRecord(uint8_t command, int32_t id, int32_t start)
{
    // The id fills bytes 16 to 19 and the start bytes 20 to 23, so every caller's own fields begin
    // at byte 24.
    GameMsg m = Record(command);
    PutLe32(m, 16, id);
    PutLe32(m, 20, start);
    return m;
}

// Shared start of phrase and emoticon records: the seat flag at msg::kSeat, the kind in byte 9
// (the phrase list, or 3 for an emoticon) and the sender's name in the 16 bytes from kChatSender.
GameMsg ChatRecord(int seat, const QString &sender, uint8_t kind)
{
    GameMsg m = Record(cmd::CMD_CHAT);
    m[msg::kSeat] = SeatFlag(seat);
    m[9] = kind;
    PutLatin1(m, kChatSender, 16, sender);
    return m;
}

} // namespace

// Gold takes four bytes a seat from byte 16, and chests one byte a seat from byte 32; seat 2's
// gold goes to bytes 24 to 27 and its chest to byte 34.
GameMsg PropScoreRecord(const std::array<int32_t, kSeats> &gold,
                        const std::array<uint8_t, kSeats> &chests)
{
    GameMsg m = Record(cmd::CMD_PROP_SCORE);
    for (size_t s = 0; s < size_t(kSeats); ++s) {
        PutLe32(m, 16 + 4 * s, gold[s]);
        m[32 + s] = chests[s];
    }
    return m;
}

GameMsg PropUseRecord(int from, int to, int prop)
{
    GameMsg m = Record(cmd::CMD_PROP);
    m[16] = uint8_t(from);
    m[17] = uint8_t(to);
    m[18] = uint8_t(prop);
    return m;
}

GameMsg GoodsRecord(const std::vector<OwnedGoods> &goods)
{
    // Entries take 6 bytes each from byte 17, a two-byte id then a four-byte count, so 42 entries
    // end at byte 268. Counts are cut to 0x7FFFFFFF so their top bit stays clear.
    GameMsg m = Record(85);
    const size_t n = std::min<size_t>(goods.size(), 42);
    m[16] = uint8_t(n);
    for (size_t i = 0; i < n; ++i) {
        PutLe16(m, 17 + 6 * i, goods[i].id);
        m.setLe32(19 + 6 * i, std::min<uint32_t>(goods[i].count, 0x7FFFFFFFu));
    }
    return m;
}

GameMsg GoodsCountRecord(uint16_t id, uint32_t count)
{
    GameMsg m = Record(86);
    PutLe16(m, 16, id);
    m.setLe32(18, std::min<uint32_t>(count, 0x7FFFFFFFu));
    return m;
}

GameMsg ShopNoticeRecord(const QString &text)
{
    GameMsg m = Record(93);
    PutGbk(m, 16, 240, text);
    return m;
}

GameMsg PrizePoolRecord(int64_t pool)
{
    GameMsg m = Record(95);
    // Kind 1 fills bytes 16 and 17; the pool follows as decimal text, and a negative pool is
    // written as "0".
    PutLe16(m, 16, 1);
    PutLatin1(m, 18, 238, QString::number(std::max<int64_t>(pool, 0)));
    return m;
}

GameMsg PrizeNoticeRecord(const QString &text)
{
    GameMsg m = Record(95);
    PutLe16(m, 16, 6);
    // The ticker's colour, red-green-blue from byte 9: a warm yellow.
    m[9] = 0xFF;
    m[10] = 0xD0;
    m[11] = 0x40;
    PutGbk(m, 18, 238, text);
    return m;
}

GameMsg PrizeListRecord(const std::vector<PrizeWinnerEntry> &winners, size_t *taken)
{
    // Byte 16 holds kind 4, byte 18 the count, and winners follow back to back from byte 19. Each
    // takes 56 + 6 × items bytes: id, 16-byte player, time, 24-byte room, tickets, gold, item
    // count, six bytes an item, then the kind byte. A winner with two items starting at 19 ends at
    // 87, where the next begins.
    GameMsg m = Record(94);
    m[16] = 4;
    size_t q = 19;
    uint8_t n = 0;
    for (const PrizeWinnerEntry &w : winners) {
        const size_t items = std::min<size_t>(w.items.size(), 255);
        const size_t end = q + 56 + 6 * items;
        // The loop stops at the first winner that does not fit, so later winners are left out even
        // if they are smaller; taken then equals the number written from the front.
        if (end > kGameMsgSize || n == 255)
            break;
        PutLe32(m, q, w.id);
        PutGbk(m, q + 4, 16, w.player);
        PutLe32(m, q + 20, w.time);
        PutGbk(m, q + 24, 24, w.room);
        // A negative ticket count is written as 0.
        PutLe16(m, q + 48, uint16_t(std::max<int16_t>(w.tickets, 0)));
        PutLe32(m, q + 50, w.gold);
        m[q + 54] = uint8_t(items);
        for (size_t k = 0; k < items; ++k) {
            PutLe16(m, q + 55 + 6 * k, w.items[k].id);
            m.setLe32(q + 57 + 6 * k, w.items[k].count);
        }
        m[q + 55 + 6 * items] = w.kind;
        q = end;
        ++n;
    }
    m[18] = n;
    if (taken)
        *taken = n;
    return m;
}

GameMsg MatchConfigRecord(const QString &md5, const QString &url, uint32_t roomBase)
{
    GameMsg m = Record(80);
    // The address gets exactly its own length, with no terminator inside the field; the byte right
    // after it is not written. A 20-byte address fills bytes 48 to 67, the session goes to 69, the
    // direction to 70, the VIP flag to 71 and the room base to 72 to 75. At the full 200 bytes,
    // the base ends at byte 255.
    PutLatin1(m, 16, 32, md5);
    const QByteArray address = url.toLatin1().left(200);
    PutText(m, 48, size_t(address.size()), address);
    // After the address's 0 byte: session, direction (2), VIP-only (0), the room's base.
    const size_t at = 48 + size_t(address.size());
    m[at + 1] = 1;
    m[at + 2] = 2;
    m[at + 3] = 0;
    m.setLe32(at + 4, roomBase);
    return m;
}

GameMsg MatchListRecord(const std::vector<ListedMatch> &matches)
{
    GameMsg m = Record(82);
    // Fourteen bytes a match from byte 17: id, start, duration and a two-byte prize base; 17
    // matches end at byte 254.
    const size_t n = std::min<size_t>(matches.size(), 17);
    m[16] = uint8_t(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 17 + 14 * i;
        PutLe32(m, at, matches[i].id);
        PutLe32(m, at + 4, matches[i].start);
        PutLe32(m, at + 8, matches[i].duration);
        PutLe16(m, at + 12, uint16_t(matches[i].prizeBase));
    }
    return m;
}

GameMsg MyHeatsRecord(const std::vector<SignedHeat> &heats)
{
    GameMsg m = Record(74);
    // Nine bytes a heat from byte 17, with the last byte 2 while playing and 1 otherwise; 27 heats
    // end at byte 259.
    const size_t n = std::min<size_t>(heats.size(), 27);
    m[16] = uint8_t(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t at = 17 + 9 * k;
        PutLe32(m, at, heats[k].id);
        PutLe32(m, at + 4, heats[k].start);
        m[at + 8] = heats[k].playing ? 2 : 1;
    }
    return m;
}

GameMsg ServerTimeRecord(int32_t now)
{
    GameMsg m = Record(81);
    PutLe32(m, 16, now);
    return m;
}

GameMsg SignUpRecord(int32_t id, int32_t start, int signedUp, int32_t multiplier,
                     const QString &text)
{
    GameMsg m = HeatRecord(72, id, start);
    // Byte 24 = 1 marks the sign-up as accepted. The count is clamped to 0..65535 here, while
    // SignCountRecord keeps it to 0..32767. The text's 225 bytes end at byte 255.
    m[24] = 1;
    PutLe16(m, 25, uint16_t(std::clamp(signedUp, 0, 65535)));
    PutLe32(m, 27, multiplier);
    PutGbk(m, 31, 225, text);
    return m;
}

GameMsg HeatStateRecord(int32_t id, int32_t start, uint8_t state, const QString &text)
{
    GameMsg m = HeatRecord(75, id, start);
    m[24] = state;
    PutGbk(m, 25, 231, text);
    return m;
}

GameMsg PlaceRecord(int32_t id, int32_t start, int32_t place, int32_t score, bool final)
{
    GameMsg m = HeatRecord(final ? 78 : 77, id, start);
    PutLe32(m, 24, place);
    PutLe32(m, 28, score);
    return m;
}

GameMsg SignCountRecord(int32_t id, int32_t start, int signedUp, int32_t multiplier)
{
    GameMsg m = HeatRecord(87, id, start);
    PutLe16(m, 24, uint16_t(std::clamp(signedUp, 0, 32767)));
    PutLe32(m, 26, multiplier);
    return m;
}

GameMsg RankingRecord(int32_t id, int32_t start, int first, const std::vector<RankEntry> &entries)
{
    GameMsg m = HeatRecord(79, id, start);
    // Each place takes 36 bytes from byte 28: a 32-byte nickname, then the score. Six places end
    // at byte 243.
    const size_t n = std::min<size_t>(entries.size(), 6);
    PutLe16(m, 24, uint16_t(std::clamp(first, 1, 32767)));
    PutLe16(m, 26, uint16_t(n));
    for (size_t k = 0; k < n; ++k) {
        PutGbk(m, 28 + 36 * k, 32, entries[k].nickname);
        PutLe32(m, 60 + 36 * k, entries[k].score);
    }
    return m;
}

GameMsg MatchTableRecord(int32_t number, const std::vector<SeatStanding> &seats)
{
    GameMsg m = Record(cmd::CMD_MATCH_TABLE);
    // Every number of this record is one the client takes as never negative.
    PutLe32(m, 16, std::clamp(number, 0, 32767));
    const size_t n = std::min<size_t>(seats.size(), 4);
    PutLe32(m, 24, int32_t(n));
    for (size_t i = 0; i < n; ++i) {
        // Each seat takes 28 bytes from byte 28: the account at +0, the score at +20 and the place
        // at +24; bytes +16 to +19 are not written.
        const size_t at = 28 + 28 * i;
        PutLatin1(m, at, 16, seats[i].account);
        PutLe32(m, at + 20, std::max(seats[i].score, 0));
        PutLe32(m, at + 24, std::max(seats[i].place, 0));
    }
    return m;
}

GameMsg OwnGoldRecord(int64_t change, const QString &text)
{
    GameMsg m = Record(91);
    // The sign goes in byte 16 (1 for a loss) and the magnitude in eight bytes from byte 17, so a
    // change of -150 writes 1, then 150.
    m[16] = change < 0 ? 1 : 0;
    PutLe64(m, 17, uint64_t(change < 0 ? -change : change));
    PutGbk(m, 25, 231, text);
    return m;
}

GameMsg SeatGoldRecord(const QString &account, int64_t change)
{
    GameMsg m = Record(92);
    m[16] = change < 0 ? 1 : 0;
    PutLe64(m, 17, uint64_t(change < 0 ? -change : change));
    PutLatin1(m, 25, 16, account); // a 17-byte field: the name ends with a 0 byte
    return m;
}

GameMsg NextHeatRecord(int32_t id, int32_t start, int32_t duration)
{
    GameMsg m = HeatRecord(83, id, start);
    PutLe32(m, 24, duration);
    return m;
}

GameMsg ChampionRecord(int32_t id, int32_t start, const QString &nickname, const QString &prize)
{
    GameMsg m = HeatRecord(89, id, start);
    PutGbk(m, 24, 32, nickname);
    PutGbk(m, 56, 200, prize);
    return m;
}

GameMsg PhraseRecord(int seat, const QString &sender, int list, int index, const QString &text)
{
    // The list number becomes the kind byte 9, and for list 2 byte 13 also gets kPhraseList2Mark.
    // The index goes to byte 15 and the text to the 200 bytes from kChatText.
    GameMsg m = ChatRecord(seat, sender, uint8_t(list));
    if (list == 2)
        m[13] = kPhraseList2Mark;
    m[15] = uint8_t(index);
    PutGbk(m, kChatText, 200, text);
    return m;
}

GameMsg EmoticonRecord(int seat, const QString &sender, int emoticon)
{
    GameMsg m = ChatRecord(seat, sender, 3);
    // Kind 3 marks an emoticon, whose number goes to byte 12; no text is written.
    m[12] = uint8_t(emoticon);
    return m;
}

GameMsg ReconnectStateRecord(bool back)
{
    GameMsg m = Record(cmd::CMD_RECONNECT_STATE);
    m[15] = back ? 1 : 0;
    return m;
}

} // namespace quorvane::server
