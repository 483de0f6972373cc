/*
 * Turns the raised own tiles into a play. It reads which slots are raised from their picture
 * heights, lists their codes with the wild tiles last, asks the typing for readings against the
 * play to beat, and builds the outgoing play record from the chosen reading. JudgePlay fills
 * hand.PaiReadings, which ReadingBeats, ReadingCaption and BuildPlayRecord then read by row, so
 * they must come after it on the same raised tiles.
 */
#include "rules/play_check.h"

#include "core/codes.h"
#include "rules/compare.h"
#include "rules/stranded.h"
#include "rules/typing.h"

#include <cmath>

namespace quorvane {

namespace {

// Byte offsets in BuildPlayRecord's message: the action, the number of wild tiles used, the tile
// count, the type, one identity byte per tile from kTilesAt, and four-byte wild entries from
// kWildEntriesAt.
constexpr size_t kActionAt = 15;
constexpr uint8_t kPlayByte = 2;
constexpr size_t kWildUsedAt = 16;
constexpr size_t kCountAt = 17;
constexpr size_t kTypeAt = 18;
constexpr size_t kTilesAt = 20;
constexpr size_t kWildEntriesAt = 52; // four bytes a wild tile
// Reading rows hold their type in column 0 and their tiles from this column on.
constexpr int kReadingTileColumn = 10;

int Round(double x)
{
    // nearbyint uses the current rounding mode, which rounds half to even by default.
    return int(std::nearbyint(x));
}

uint8_t IdentityByte(const CardSlot &s)
{
    // The identity byte is the top 8 bits of Value, and SecondByte takes bits 16 to 23.
    return uint8_t(uint32_t(s.Value) >> 24);
}

uint8_t SecondByte(const CardSlot &s)
{
    return uint8_t(uint32_t(s.Value) >> 16);
}

} // namespace

OwnTileHeights TileHeights(int handTop, double scaleY)
{
    // Example: with handTop 500 and scaleY 1, lift is 10, so lowRest is 510, lowRaised 500 - 16 +
    // 10 = 494, highRest 500 - 62 + 10 = 448 and highRaised 500 - 78 + 10 = 432.
    const int lift = Round(scaleY * 10);
    OwnTileHeights h;
    h.lowRest = int16_t(handTop + lift);
    h.lowRaised = int16_t(handTop - Round(scaleY * 78 / 5) + lift);
    h.highRest = int16_t(handTop - Round(scaleY * 62.4) + lift);
    h.highRaised = int16_t(handTop - Round(scaleY * 78) + lift);
    return h;
}

SlotMarks RaisedSlots(const Client &client, const TileImages &images)
{
    SlotMarks raised{};
    const SeatHand &own = client.hand.custom[0];
    const OwnTileHeights h = TileHeights(own.HandTop, client.table.ScaleY);
    for (int i = 0; i < std::clamp<int>(own.sum, 0, kHandSlots); ++i) {
        const int img = own.slots[size_t(i)].ind;
        if (!IsTileImage(img))
            continue;
        const double top = images.tileGeometry(img).top();
        // A tile counts as raised only when its top equals one of the two raised heights exactly;
        // any other height counts as lowered.
        raised[size_t(i)] = top == h.lowRaised || top == h.highRaised;
    }
    return raised;
}

int CountRaised(const SlotMarks &raised)
{
    return int(std::count(raised.begin(), raised.end(), true));
}

RaisedTiles CollectRaised(const SeatHand &own, int dwp, const SlotMarks &raised)
{
    RaisedTiles t;
    const int sum = std::clamp<int>(own.sum, 0, kHandSlots);
    auto add = [&t, &own](int i) {
        t.slot[size_t(t.n)] = int8_t(i);
        t.codes[size_t(t.n)] = own.slots[size_t(i)].valueB;
        ++t.n;
    };
    for (int i = 0; i < sum; ++i) {
        if (raised[size_t(i)] && own.slots[size_t(i)].valueB != dwp)
            add(i);
    }
    // The wild tiles are listed after all others, so the last rw entries are wild, which
    // BuildPlayRecord relies on.
    for (int i = 0; i < sum; ++i) {
        if (raised[size_t(i)] && own.slots[size_t(i)].valueB == dwp) {
            add(i);
            ++t.rw;
        }
    }
    return t;
}

PlayVerdict JudgePlay(HandState &hand, const RaisedTiles &tiles, const SlotMarks &raised)
{
    if (tiles.n == 0)
        return PlayVerdict::Nothing;
    // Clearing the readings keeps rows left from an earlier check from being read.
    for (ReadingRow &row : hand.PaiReadings)
        row.fill(0);
    const PlayToBeat beat{hand.formerType, hand.formerNum, hand.FormerCards.data()};
    const int mask = paitype(hand, hand.formerType, tiles.n, tiles.codes.data(), &beat);
    if (mask == 0)
        return PlayVerdict::NoCombination;
    // The checks run in a fixed order: no type first, then stranded wild tiles, then the number of
    // readings.
    if (StrandsWildTiles(hand.custom[0], hand.DWP, raised))
        return PlayVerdict::StrandsWild;
    if (hand.PaiReadingCount == 0)
        return PlayVerdict::Nothing;
    // With two or more readings the player picks one; a single reading is compared with the play
    // to beat.
    if (hand.PaiReadingCount >= 2)
        return PlayVerdict::Choose;
    return ReadingBeats(hand, 0, tiles.n) ? PlayVerdict::Accept : PlayVerdict::DoesNotBeat;
}

bool ReadingBeats(const HandState &hand, int row, int n)
{
    if (row < 0 || row >= kReadingRows || n < 1 || n > kMaxPlayTiles)
        return false;
    std::array<int16_t, kHandSlots> tiles{};
    const ReadingRow &r = hand.PaiReadings[size_t(row)];
    for (int i = 0; i < n; ++i)
        tiles[size_t(i)] = r[size_t(kReadingTileColumn + i)];
    // The comparison uses the reading's own type r[0] against the play to beat's tiles and type.
    const bool beats = CompareCards(tiles.data(), n, r[0], hand.FormerCards.data(), hand.formerNum,
                                    hand.formerType);
    // Leading: the comparison is made, its answer does not matter.
    return beats || hand.formerType == 0;
}

QString ReadingCaption(const HandState &hand, int row, int n)
{
    QString caption;
    if (row < 0 || row >= kReadingRows)
        return caption;
    const ReadingRow &r = hand.PaiReadings[size_t(row)];
    for (int i = 0; i < std::clamp(n, 0, kMaxPlayTiles); ++i) {
        const int t = r[size_t(kReadingTileColumn + i)];
        // Each of the three nine-value ranges shows its last digit, so 13 and 23 both show "3".
        // The values 35 to 37 show their tile names, and any other value adds nothing.
        if ((t >= 1 && t <= 9) || (t >= 11 && t <= 19) || (t >= 21 && t <= 29))
            caption += QString::number(t % 10);
        else if (t == 35)
            caption += QStringLiteral("红中");
        else if (t == 36)
            caption += QStringLiteral("发财");
        else if (t == 37)
            caption += QStringLiteral("白板");
    }
    return caption;
}

std::optional<GameMsg> BuildPlayRecord(const HandState &hand, const RaisedTiles &tiles, int row)
{
    const int n = tiles.n;
    if (row < 0 || row >= kReadingRows || n < 1 || n > kMaxPlayTiles)
        return std::nullopt;
    const ReadingRow &r = hand.PaiReadings[size_t(row)];
    const SeatHand &own = hand.custom[0];
    GameMsg m;
    m.setCmd(7);
    m[msg::kSeat] = own.seat;
    m[kActionAt] = kPlayByte;
    m[kWildUsedAt] = uint8_t(tiles.rw);
    m[kCountAt] = uint8_t(n);
    m[kTypeAt] = uint8_t(r[0]);

    std::array<bool, kHandSlots> taken{};
    int k = 0; // wild entries written
    auto wildEntry = [&](int standsFor, const CardSlot &wild) {
        const size_t at = kWildEntriesAt + 4 * size_t(k);
        m[at] = uint8_t(hand.DWP);
        m[at + 1] = uint8_t(standsFor);
        m[at + 2] = SecondByte(wild);
        m[at + 3] = IdentityByte(wild);
        ++k;
    };
    for (int i = 0; i < n; ++i) {
        // Each reading position is matched to the first untaken raised tile with the same code.
        // When none matches, a wild tile stands in.
        const int code = RulesCode(r[size_t(kReadingTileColumn + i)]);
        if (code < 0)
            return std::nullopt; // no tile at this position: not a reading of these tiles
        int j = 0;
        while (j < n && (taken[size_t(j)] || tiles.codes[size_t(j)] != code))
            ++j;
        bool asWild = false;
        if (j == n) {
            // Filled by the next raised wild tile in list order.
            j = (n - tiles.rw) + k;
            asWild = true;
            if (j >= n || taken[size_t(j)])
                return std::nullopt;
        }
        const CardSlot &slot = own.slots[size_t(tiles.slot[size_t(j)])];
        m[kTilesAt + size_t(i)] = IdentityByte(slot);
        taken[size_t(j)] = true;
        if (asWild)
            wildEntry(code, slot);
        else if (tiles.codes[size_t(j)] == hand.DWP)
            wildEntry(hand.DWP, slot); // a wild tile playing as itself
    }
    return m;
}

} // namespace quorvane
