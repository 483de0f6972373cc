#include "core/tile_display.h"

#include "core/client.h"
#include "core/codes.h"

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

// A fifth copy of the wild tile cannot be dealt; the list keeps the four a set has.
constexpr int kWildListSize = 4;

int SuitFlagOf(int code)
{
    return (code >> 4) & 0x0F;
}

// Tile j is greater than tile i: a higher suit flag, or the same suit and a higher rank.
bool Greater(const CardSlot &j, const CardSlot &i)
{
    const int suitJ = j.valueB / 16, suitI = i.valueB / 16;
    return suitJ > suitI || (suitJ == suitI && j.valueB % 16 > i.valueB % 16);
}

void SwapTiles(CardSlot &a, CardSlot &b)
{
    std::swap(a.Value, b.Value);
    std::swap(a.valueB, b.valueB);
}

} // namespace

bool IsSetTile(int code)
{
    if (code < 0 || code > 0xFF)
        return false;
    const int suit = code >> 4, rank = code & 0x0F;
    if (suit == kSuitTong || suit == kSuitTiao || suit == kSuitWan)
        return rank >= 1 && rank <= 9;
    return suit == kSuitHonour && rank >= 5 && rank <= 7;
}

int PictureResourceId(const QString &entry)
{
    bool ok = false;
    const int id = entry.trimmed().toInt(&ok);
    return ok && id >= 0 ? id : -1;
}

int PictureGroup(int suitIndex)
{
    if (suitIndex == 0)
        return 3;
    if (suitIndex == 3)
        return 0;
    return suitIndex;
}

int TilePictureIndex(int view, int code)
{
    const int group = PictureGroup(BitToIndex(uint8_t(SuitFlagOf(code))));
    return view * 36 + group * 9 + (code & 0x0F) - 1;
}

void ShowTilePic(const Client &client, TileImages &images, int imageIndex, int pictureIndex)
{
    if (!IsTileImage(imageIndex) || pictureIndex < 0 || pictureIndex >= kTilePictureCount)
        return;
    const int id = PictureResourceId(client.media.TileResId[size_t(pictureIndex)]);
    if (id < 0)
        return;
    if (images.loadTilePicture(imageIndex, id))
        images.setTileVisible(imageIndex, true);
}

void SortAndShowHand(Client &client, TileImages &images, int seat, int n)
{
    if (seat < 0 || seat > 3)
        return;
    SeatHand &h = client.hand.custom[size_t(seat)];
    const int first = h.First;
    if (n < 0 || first < 0 || first + n > kHandSlots)
        return;
    const int last = first + n - 1;
    auto slot = [&h](int i) -> CardSlot & {
        return h.slots[size_t(i)];
    };

    std::array<int32_t, kHandSlots> snapshot{};
    if (seat == 0) {
        for (int i = first; i <= last; ++i)
            snapshot[size_t(i)] = slot(i).Value;
    }

    // The wild tiles, in the order they lie in the hand.
    h.wildNum = 0;
    std::array<int32_t, kWildListSize> wild{};
    for (int i = first; i <= last; ++i) {
        if ((slot(i).Value & 0xFF) == client.hand.DWPCode && h.wildNum < kWildListSize)
            wild[size_t(h.wildNum++)] = slot(i).Value;
    }

    for (int i = first; i < last; ++i) {
        for (int j = i + 1; j <= last; ++j) {
            if (Greater(slot(j), slot(i)))
                SwapTiles(slot(i), slot(j));
        }
    }

    // The wild tiles lie together where the sort put their code; move the greater tiles
    // before them up and put the wild tiles first.
    int k = -1;
    for (int i = first; i <= last; ++i) {
        if (slot(i).valueB == client.hand.DWP) {
            k = i;
            break;
        }
    }
    if (k >= 0) {
        const int w = h.wildNum;
        for (int i = k - 1; i >= first; --i) {
            if (i + w <= last) {
                slot(i + w).Value = slot(i).Value;
                slot(i + w).valueB = slot(i).valueB;
            }
        }
        for (int i = 0; i < w && first + i <= last; ++i) {
            slot(first + i).valueB = client.hand.DWP;
            slot(first + i).Value = wild[size_t(i)];
        }
    }

    const int viewBase = seat == 0 ? kOwnView * 36 : seat * 36;
    for (int i = first; i <= last; ++i) {
        const CardSlot &s = slot(i);
        // An own tile that did not move keeps the picture it shows.
        if (seat == 0 && client.hand.DWPCode > 0 && s.Value == snapshot[size_t(i)])
            continue;
        ShowTilePic(client, images, s.ind, TilePictureIndex(0, s.valueB) + viewBase);
    }
}

void EnableHandTiles(const Client &client, TileImages &images)
{
    const SeatHand &own = client.hand.custom[0];
    for (int i = 0; i < std::clamp<int>(own.sum, 0, kHandSlots); ++i) {
        const int img = own.slots[size_t(i)].ind;
        if (IsTileImage(img))
            images.setTileEnabled(img, true);
    }
}

bool IsTileInHand(const Client &client, int imageIndex)
{
    const SeatHand &own = client.hand.custom[0];
    const int first = own.First < 0 ? 0 : own.First;
    for (int i = first; i < own.First + own.sum && i < kHandSlots; ++i) {
        if (own.slots[size_t(i)].ind == imageIndex)
            return true;
    }
    return false;
}

} // namespace quorvane
