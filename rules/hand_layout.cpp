/*
 * Lays out the table's tile images for a hand: the deal from the wall, each seat's play as the
 * server reports it, and the end-of-hand reveal of the other seats' tiles. Every step reads and
 * writes the shared HandState and TableState in the Client: slot lists per seat (First, sum,
 * slots), the wall cursor MJpoint, the per-seat tile sizes, and PlayedImages, which records which
 * images show a seat's latest play. DaPai runs in a fixed order: it records the play to beat and
 * any bomb, hides the seat's previous play with HideSeatPlay, places each tile with
 * PlacePlayedTile, then closes the hand up with LayOutHand. All window controls other than the
 * tile images are reached through the optional callbacks in LayoutControls.
 */
#include "rules/hand_layout.h"

#include "core/codes.h"
#include "core/waits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvane::rules {

namespace {

constexpr int kCountEntry = 29; // PlayedImages(s, 29): the number of entries in use
constexpr int kWallBack = 8;    // the lying back of the wall, view 0
// Picture index of the standing back for each relative seat; DealOne never reads entry 0, because
// the own seat's tiles are dealt face up.
constexpr std::array<int, 4> kStandingBack = {0, 43, 79, 115};

// Tile sizes before scaling, by relative seat.
constexpr std::array<int, 4> kHandW = {48, 35, 36, 35}, kHandH = {78, 66, 50, 66};
// Played-tile sizes, set by DaPai before it places a play; LayOutHand later puts the hand sizes
// back.
constexpr std::array<int, 4> kPlayW = {36, 48, 30, 48}, kPlayH = {50, 35, 36, 35};

// Halves go to the even whole number, as the layout rounds everywhere.
double R(double x)
{
    // Uses the current floating-point rounding mode, which defaults to round-to-nearest-even:
    // R(2.5) is 2 and R(3.5) is 4.
    return std::nearbyint(x);
}

// A seat is a single bit, so combined values such as 3 are rejected.
bool IsSeatFlag(int v)
{
    return v == 1 || v == 2 || v == 4 || v == 8;
}

uint8_t IdentityOf(int32_t value)
{
    // The top byte of a slot's Value is its identity byte, because Value is built little-endian
    // from the tile's four bytes (code, stands for, unread, identity).
    return uint8_t(uint32_t(value) >> 24);
}

// Later placement code reads SeatTileW/H, so this must run before tiles are moved. For example, at
// ScaleX 1.25 the seat 0 hand width of 48 becomes 60.
void SetSizes(Client &c, int s, const std::array<int, 4> &w, const std::array<int, 4> &h)
{
    c.hand.SeatTileW[size_t(s)] = int16_t(R(w[size_t(s)] * c.table.ScaleX));
    c.hand.SeatTileH[size_t(s)] = int16_t(R(h[size_t(s)] * c.table.ScaleY));
}

QSizeF PlayArea(const Client &c, const LayoutControls &controls)
{
    if (controls.playAreaSize)
        return controls.playAreaSize();
    // Without a callback, the area is the 1024 by 768 design size, scaled.
    return {1024 * c.table.ScaleX, 768 * c.table.ScaleY};
}

void PlaySound(const Client &c, const LayoutControls &controls, const QString &file)
{
    if (c.media.SoundOn && controls.playSound && !file.isEmpty())
        controls.playSound(file);
}

void Move(TileImages &images, int k, double left, double top, double w, double h)
{
    images.setTileGeometry(k, QRectF(left, top, w, h));
}

// Moves an image keeping its size.
void MoveKeep(TileImages &images, int k, double left, double top)
{
    const QRectF g = images.tileGeometry(k);
    images.setTileGeometry(k, QRectF(left, top, g.width(), g.height()));
}

int SlotImage(const SeatHand &h, int slot)
{
    // Returns -1 for a slot outside 0..28 or for a slot whose ind is not a tile image, and every
    // caller skips negative results.
    if (slot < 0 || slot >= kHandSlots)
        return -1;
    const int ind = h.slots[size_t(slot)].ind;
    return IsTileImage(ind) ? ind : -1;
}

// A seat's used slot count, kept within the 29 slots.
int HeldCount(const SeatHand &h)
{
    if (h.First < 0 || h.First >= kHandSlots)
        return 0;
    // For example, with First 5 and sum 30, only 24 slots exist from First onward, so this returns
    // 24.
    return std::clamp<int>(h.sum, 0, kHandSlots - h.First);
}

// Where the deal puts tile k of seat s.
QPointF DealPlace(const Client &c, int s, int k)
{
    // k is an absolute slot index (First plus tiles already dealt). Slots 0..13 form the front row
    // and slots from 14 on form the back row.
    const SeatHand &h = c.hand.custom[size_t(s)];
    const double SX = c.table.ScaleX, SY = c.table.ScaleY;
    const double w = c.hand.SeatTileW[size_t(s)], t = c.hand.SeatTileH[size_t(s)];
    const double X0 = h.HandLeft, Y0 = h.HandTop;
    const bool front = k < 14;
    switch (s) {
    case 0:
        if (front)
            return {X0 + 3.5 * w - 5 * SX + k * w, Y0 + R(10 * SY)};
        // With w 48, t 78 and scale 1, k 0 lands at X0+163, Y0+10, and k 14 lands at X0+139,
        // Y0-52: the back row starts half a tile further left and sits 0.8 of a tile height
        // higher.
        return {X0 + 3 * w - 5 * SX + (k - 14) * w, Y0 - R(0.8 * t) + R(10 * SY)};
    case 1:
        if (front)
            return {X0 - (k + 1) * 5 * SX, R(Y0 - 0.2 * t) + (k + 1) * 0.5 * w};
        // Side seats slant: each further tile shifts 5*SX sideways and half a tile width along the
        // column.
        return {X0 + 1.4 * w - (k - 13) * 5 * SX, R(Y0 - 0.7 * t) + (k - 11.5) * 0.5 * w};
    case 2:
        if (front)
            return {(X0 - 3 * w) - 4 * SX - k * w, Y0};
        return {X0 - 2.5 * w - 4 * SX - (k - 14) * w, R(Y0 + 0.5 * t)};
    default:
        if (front)
            return {X0 - 35 * SX - (k + 1) * 5 * SX, R(Y0 - 3.5 * w - 5 * SY) - (k + 1) * 0.5 * w};
        return {X0 - 35 * SX - 1.4 * w - (k - 14) * 5 * SX,
                R(Y0 - 3.5 * w + 0.5 * t - 5 * SY) - (k - 12) * 0.5 * w};
    }
}

void DealOne(Client &c, TileImages &images, int s, int pass)
{
    HandState &hand = c.hand;
    SeatHand &h = hand.custom[size_t(s)];
    // The image under the wall cursor becomes this tile; DealHands moves the cursor on after every
    // call, even when this call returns early.
    const int img = hand.MJpoint;
    const int k = h.First + h.sum;
    if (h.First < 0 || k < 0 || k >= kHandSlots)
        return; // a hand that was not emptied: the wall cursor still moves on
    // sum is raised first, so k is the slot just filled and the next call fills k+1.
    ++h.sum;
    CardSlot &slot = h.slots[size_t(k)];
    slot.ind = int16_t(img);
    slot.dealt = 1;

    if (s == 0) {
        // Pass p reads the own tile's four bytes at DealTiles[4p..4p+3], so 29 passes read bytes 0
        // through 115.
        const size_t at = size_t(4 * pass);
        const uint8_t b0 = hand.DealTiles[at];
        const uint32_t v = uint32_t(b0) | uint32_t(hand.DealTiles[at + 1]) << 8 |
                           uint32_t(hand.DealTiles[at + 2]) << 16 |
                           uint32_t(hand.DealTiles[at + 3]) << 24;
        slot.Value = int32_t(v);
        slot.valueB = b0;
        // The picture is set only for a code IsSetTile accepts; otherwise the image keeps its
        // previous picture.
        if (IsSetTile(b0))
            ShowTilePic(c, images, img, TilePictureIndex(kOwnView, b0));
    } else {
        ShowTilePic(c, images, img, kStandingBack[size_t(s)]);
    }

    const QPointF at = DealPlace(c, s, k);
    Move(images, img, at.x(), at.y(), hand.SeatTileW[size_t(s)], hand.SeatTileH[size_t(s)]);
    // Seat 3's images go behind every image already placed, while the other seats' images come to
    // the front.
    if (s == 3) {
        images.tileToBack(img);
        return;
    }
    images.tileToFront(img);
    if (s == 0 && k > 14) {
        // The back row lies under the front row: the two front tiles it overlaps come forward.
        for (int slotIndex : {k - 15, k - 14}) {
            const int over = SlotImage(h, slotIndex);
            if (over >= 0)
                images.tileToFront(over);
        }
    }
}

} // namespace

int BombFactor(int type)
{
    // Returns 0 for a type that is not a bomb; DaPai then leaves the multiplier alone.
    switch (type) {
    case kSoftBomb:
        return 2;
    case kHardBomb:
    case kRocket:
        return 4;
    case kSkyBomb:
        return 256;
    default:
        return 0;
    }
}

void DealHands(Client &c, TileImages &images, const LayoutControls &controls)
{
    HandState &hand = c.hand;
    const double SX = c.table.ScaleX, SY = c.table.ScaleY;
    for (int s = 0; s < 4; ++s)
        SetSizes(c, s, kHandW, kHandH);
    // Folds any cursor value, including a negative one, into 0..kTileImageCount-1; for example, -1
    // becomes kTileImageCount-1.
    hand.MJpoint = int16_t(((hand.MJpoint % kTileImageCount) + kTileImageCount) % kTileImageCount);
    auto advance = [&hand] {
        hand.MJpoint = int16_t((hand.MJpoint + 1) % kTileImageCount);
    };

    // 29 passes of four seats use 116 images, and the pile below uses four more; the deal sound
    // plays once per pass.
    for (int pass = 0; pass < kHandSlots; ++pass) {
        for (int s = 0; s < 4; ++s) {
            DealOne(c, images, s, pass);
            advance();
        }
        PlaySound(c, controls, c.media.SoundFile[3]);
    }

    // Slot 14 is the first back-row tile of the own hand, and it goes behind the front row.
    const int under = SlotImage(hand.custom[0], 14);
    if (under >= 0)
        images.tileToBack(under);
    Wait(0.001f);

    // The four tiles left in the wall make a small pile.
    for (int n = 0; n < 4; ++n) {
        const int img = hand.MJpoint;
        images.setTileVisible(img, false);
        Move(images, img, (n < 2 ? 950 : 986) * SX, (n % 2 == 0 ? 554 : 574) * SY, 36 * SX,
             50 * SY);
        if (n % 2 == 1) {
            // After each odd n, the pair just placed goes to the back: first the previous image,
            // then this one.
            images.tileToBack((img + kTileImageCount - 1) % kTileImageCount);
            images.tileToBack(img);
        }
        if (controls.prizeSortToFront)
            controls.prizeSortToFront();
        ShowTilePic(c, images, img, kWallBack);
        images.setTileVisible(img, true);
        advance();
    }

    hand.DealSeen = true;
    if (IsSetTile(hand.JiePai))
        ShowTilePic(c, images, (hand.MJpoint + 116) % kTileImageCount,
                    TilePictureIndex(0, hand.JiePai));
    if (IsSetTile(hand.DWP) && controls.showWildTile) {
        // PictureResourceId returning a negative value means no picture, so the wild tile control
        // is left unchanged.
        const int id =
            PictureResourceId(c.media.TileResId[size_t(TilePictureIndex(kOwnView, hand.DWP))]);
        if (id >= 0)
            controls.showWildTile(id);
    }
    SeatHand &own = hand.custom[0];
    // The own hand is sorted only when all 29 slots were filled.
    if (own.sum == kHandSlots)
        SortAndShowHand(c, images, 0, kHandSlots);
    // Bringing images forward from the last slot down leaves slot 0's image frontmost.
    for (int v = kHandSlots - 1; v >= 0; --v) {
        const int img = SlotImage(own, v);
        if (img >= 0)
            images.tileToFront(img);
    }
    hand.Beishu = 1;
    if (controls.setMultiplier)
        controls.setMultiplier(QStringLiteral("1"));
}

void HideSeatPlay(Client &c, TileImages &images, int s)
{
    if (s < 0 || s > 3)
        return;
    const auto &list = c.table.PlayedImages[size_t(s)];
    // Entry 29 is read as a count and clamped to 0..29, so a corrupt count cannot reach past the
    // 29 image entries.
    const int count = std::clamp<int>(list[kCountEntry], 0, kCountEntry);
    if (c.hand.custom[size_t(s)].sum <= 0)
        return; // a seat that holds no tiles keeps its last play in view
    for (int j = 0; j < count; ++j) {
        // DaPai stores -1 for tiles it had no image for, and those entries are skipped here.
        if (IsTileImage(list[size_t(j)]))
            images.setTileVisible(list[size_t(j)], false);
    }
}

void PlacePlayedTile(Client &c, TileImages &images, const LayoutControls &controls, int s, int i,
                     int n, int code, int k)
{
    // Requires 0 ≤ i < n ≤ 29 and a valid image; any other call changes nothing.
    if (s < 0 || s > 3 || i < 0 || i >= kHandSlots || n <= i || n > kHandSlots || !IsTileImage(k))
        return;
    const double SX = c.table.ScaleX, SY = c.table.ScaleY;
    if (IsSetTile(code))
        ShowTilePic(c, images, k, TilePictureIndex(s, code));
    // Centring uses the image's width and height as they are before this call resizes it.
    const QRectF g = images.tileGeometry(k);
    const QSizeF area = PlayArea(c, controls);
    const double W = area.width(), H = area.height();
    const HandState &hand = c.hand;
    const SeatHand &h = hand.custom[size_t(s)];
    const double tw = hand.SeatTileW[size_t(s)], th = hand.SeatTileH[size_t(s)];

    // Rows (or columns) of ten, each centred on its own count.
    const int row = i / 10;
    const int j = i - 10 * row;
    const int cnt = std::min(10, n - 10 * row);
    double left = 0, top = 0;
    switch (s) {
    case 0:
        // Seat 0 spaces tiles 36*SX apart around the centre, and each further row moves up by
        // th-18*SY.
        left = (W - g.width()) / 2 - 18 * SX * (cnt - 1) + 36 * SX * j + 5 * SY;
        top = h.HandTop - (78 + 50) * SY + 10 * SY - row * (th - 18 * SY);
        break;
    case 2: {
        left = (W - g.width()) / 2 - 15 * SX * (cnt - 1) + 30 * SX * j + 5 * SX;
        const double y2 = 90 * SY + h.HandTop;
        // Seat 2's rows run downward: row 0 sits at y2, and each later row is one tile height
        // lower, less 14*SY.
        top = row == 0 ? y2 : y2 + row * th - 14 * SY;
        break;
    }
    default: {
        // Seats 1 and 3 stack 17*SY per tile down a column centred on the play area height.
        top = (H - g.height()) / 2 - 8.5 * SY * (cnt - 1) + 17 * SY * j - 17 * SY;
        // Seat 1 halves a short play's count as a whole number, seat 3 exactly.
        const double half = (s == 1 && n <= 10) ? double(cnt / 2) : cnt / 2.0;
        if (s == 1)
            left =
                h.HandLeft + 105 * SX - 5 * SX * (5 - half) - 5 * SX * i + row * (2 * tw - 5 * SX);
        else
            left =
                h.HandLeft - 210 * SX + 5 * SX * (5 - half) + 5 * SX * i - row * (2 * tw - 5 * SX);
        break;
    }
    }
    Move(images, k, left, top, tw, th);
    if (s == 0) {
        images.tileToBack(k);
        images.setTileVisible(k, true);
    } else {
        images.tileToFront(k);
    }
    // Recording the image here is what lets HideSeatPlay hide this play when the seat plays next.
    c.table.PlayedImages[size_t(s)][size_t(i)] = int16_t(k);
}

void LayOutHand(Client &c, TileImages &images, int s)
{
    if (s < 0 || s > 3)
        return;
    // Puts back the hand sizes, since DaPai and RevealSeat leave play sizes in SeatTileW/H.
    SetSizes(c, s, kHandW, kHandH);
    const SeatHand &h = c.hand.custom[size_t(s)];
    const int m = HeldCount(h);
    const double SX = c.table.ScaleX, SY = c.table.ScaleY;
    const double w = c.hand.SeatTileW[size_t(s)], t = c.hand.SeatTileH[size_t(s)];
    const double X = h.HandLeft, Y = h.HandTop;
    for (int i = 0; i < m; ++i) {
        const int img = SlotImage(h, h.First + i);
        if (img < 0)
            continue;
        // A hand of 15 or more tiles splits into two rows, with tile indices 14 and up forming the
        // second row.
        const bool second = m >= 15 && i >= 14;
        switch (s) {
        case 0: {
            double left = 0;
            double top = Y + R(10 * SY);
            if (m <= 14)
                left = X + 10 * w - 10 * SX - 0.5 * w * (m - 1) + w * i;
            else if (!second)
                left = X + 3.5 * w - 10 * SX + w * i;
            else {
                left = X + 11 * w - 10 * SX - 0.5 * w * (m - 15) + w * (i - 15);
                top = Y - R(0.8 * t) + R(10 * SY);
            }
            MoveKeep(images, img, left, top);
            images.setTileVisible(img, true);
            break;
        }
        case 1: {
            double left = 0, top = 0;
            if (!second) {
                // Up to 8 tiles, the column starts two 5*SX steps further out than for longer
                // hands.
                left = X - 5 * SX * (m <= 8 ? i + 3 : i + 1);
                top = m <= 14 ? Y - 0.2 * t + 3.25 * w + 0.5 * w * (i + 1) - 0.25 * w * (m - 1)
                              : Y - 0.2 * t + 0.5 * w * (i + 1);
            } else {
                left = m <= 18 ? X + 1.4 * w - 5 * SX * (i - 11)
                               : X + 1.4 * w - 5 * SX * (i - 13) - 2 * SX;
                top = Y - 0.7 * t + 3.25 * w + 0.5 * w * (i - 11) - 0.25 * w * (m - 15);
            }
            Move(images, img, left, top, w, t);
            images.tileToFront(img);
            break;
        }
        case 2: {
            if (m <= 14)
                MoveKeep(images, img, X - 9.5 * w - 4 * SX + 0.5 * w * (m - 1) - w * i, Y);
            else if (!second)
                MoveKeep(images, img, X - 3 * w - 4 * SX - w * i, Y);
            else
                MoveKeep(images, img, X - 10.5 * w - 4 * SX + 0.5 * w * (m - 15) - w * (i - 15),
                         Y + 0.8 * w);
            // Seat 2's images are set visible here only when the hand has two rows.
            if (m >= 15)
                images.setTileVisible(img, true);
            break;
        }
        default: {
            double left = 0, top = 0;
            if (m <= 14) {
                left = X - 50 * SX - 5 * SX * (i + 1);
                top = Y - 3.5 * w - 5 * SY - 3.25 * w - 0.5 * w * (i + 1) + 0.25 * w * (m - 1);
            } else if (!second) {
                left = X - 35 * SX - 5 * SX * (i + 1);
                top = Y - 3.5 * w - 5 * SY - 0.5 * w * (i + 1);
            } else {
                // Second-row tiles step from i-18 when m is at most 22, and from i-14 otherwise.
                left = X - 35 * SX - 3.4 * w - 5 * SX * (m <= 22 ? i - 18 : i - 14) +
                       5 * SX * (m - 15);
                top = Y - 7.25 * w - 0.5 * w * (i - 14) + 0.25 * w * (m - 15);
            }
            MoveKeep(images, img, left, top);
            images.setTileVisible(img, true);
            break;
        }
        }
    }
}

void DaPai(Client &c, TileImages &images, const LayoutControls &controls, const GameMsg &msg)
{
    // The seat byte's low nibble must be a single seat flag, and the count must be 1..29; any
    // other record is ignored.
    const int mover = msg[msg::kSeat] & 0x0F;
    const int n = msg[play::kCount];
    if (!IsSeatFlag(mover) || n < 1 || n > kHandSlots)
        return;
    HandState &hand = c.hand;
    TableState &table = c.table;
    const int type = msg[play::kType];
    const int s = RelativeSeat(uint8_t(mover), hand.custom[0].seat);
    auto tileAt = [&msg](int i, int field) {
        return int(msg[play::kTiles + size_t(4 * i + field)]);
    };

    // These two fields hold the play to beat for the next comparison.
    hand.formerNum = int16_t(n);
    hand.formerType = int16_t(type);

    // Bombs: the list the settlement reads, and the multiplier up to the room's cap.
    const double cap = R(hand.dblBombFengDing);
    if (type > 9) {
        const int used = hand.bomb[0];
        // bomb[0] holds the number of entries used, and each bomb appends its type and first tile
        // code. For example, from used 0 it writes bomb[1] and bomb[2], then sets bomb[0] to 2; a
        // full list is left unchanged.
        if (used >= 0 && used + 2 < kBombEntries) {
            hand.bomb[size_t(used + 1)] = int16_t(type);
            hand.bomb[size_t(used + 2)] = int16_t(tileAt(0, 0));
            hand.bomb[0] = int16_t(used + 2);
        }
        const int k = BombFactor(type);
        if (k > 0 && hand.Beishu < cap) {
            // If multiplying would pass the cap, the multiplier becomes the cap. With cap 64 and a
            // factor of 4, Beishu 20 becomes 64 because 64/4 is 16, below 20, while Beishu 10
            // becomes 40.
            const double raised = cap / k < hand.Beishu ? cap : double(hand.Beishu) * k;
            hand.Beishu = int32_t(std::min(raised, double(std::numeric_limits<int32_t>::max())));
        }
    }

    // The caption font shrinks by two points for each play while the multiplier is above 1000, but
    // never below 14 points.
    if (hand.Beishu > 1000 && controls.multiplierFontSize && controls.setMultiplierFontSize) {
        const int points = controls.multiplierFontSize();
        if (points > 14)
            controls.setMultiplierFontSize(points - 2);
    }
    if (controls.setMultiplier) {
        // A multiplier above the cap is shown as the cap.
        if (cap > 0 && hand.Beishu > cap)
            controls.setMultiplier(QString::number(hand.dblBombFengDing));
        else
            controls.setMultiplier(QString::number(hand.Beishu));
    }

    const bool heads = controls.coin ? controls.coin() : true;
    QString bombSound;
    if (type == kSoftBomb)
        bombSound = heads ? QStringLiteral("sys050.wav") : QStringLiteral("sys060.wav");
    else if (type == kHardBomb || type == kSkyBomb)
        bombSound = heads ? QStringLiteral("sys040.wav") : QStringLiteral("sys060.wav");
    else if (type == kRocket)
        bombSound = QStringLiteral("sys060.wav");
    if (!bombSound.isEmpty())
        PlaySound(c, controls, c.media.PkSoundPath + bombSound);

    if (type >= kSoftBomb && type <= kSkyBomb && s != 0 && controls.showBubble) {
        // Bubble pictures are indexed from a base per bomb kind plus the seat: a hard bomb from
        // seat 2 uses entry 4, and a rocket from seat 3 uses entry 13.
        const int base = type == kRocket ? 11 : type == kSoftBomb ? 6 : 3;
        controls.showBubble(s - 1, PictureResourceId(c.media.SpeakResId[size_t(base + s - 1)]));
    }
    table.BubbleShown = true;
    c.net.BubbleTick = 0;
    // Only another seat's bubble is tracked, and the other two seats' bubbles are hidden.
    if (s != 0) {
        table.BubbleSeat = int16_t(s - 1);
        for (int other = 1; other <= 3; ++other) {
            if (other != s && controls.hideBubble)
                controls.hideBubble(other - 1);
        }
    }

    HideSeatPlay(c, images, s);

    SeatHand &h = hand.custom[size_t(s)];
    auto &played = table.PlayedImages[size_t(s)];
    SetSizes(c, s, kPlayW, kPlayH);
    // A wild tile is recorded as the tile it stood for, which is the form CompareCards expects for
    // the old play.
    auto standsFor = [&](int i) {
        const int code = tileAt(i, 0);
        return int16_t(code == hand.DWP ? tileAt(i, 1) : code);
    };
    if (s == 0) {
        const int held = HeldCount(h);
        // Every held image is hidden first, and LayOutHand shows the remaining ones again after
        // the play is placed.
        for (int j = 0; j < held; ++j) {
            const int img = SlotImage(h, h.First + j);
            if (img >= 0)
                images.setTileVisible(img, false);
        }
        for (int i = 0; i < n; ++i) {
            // The server names each tile by its identity byte; equal codes are told apart.
            const uint8_t identity = uint8_t(tileAt(i, 3));
            int image = -1;
            const int count = HeldCount(h);
            for (int j = h.First; j < h.First + count; ++j) {
                if (IdentityOf(h.slots[size_t(j)].Value) != identity)
                    continue;
                image = SlotImage(h, j);
                // The found slot is removed by shifting every later slot down by one. A tile that
                // is not found leaves sum unchanged and gets no image.
                for (int m = j; m < h.First + count - 1; ++m) {
                    CardSlot &to = h.slots[size_t(m)];
                    const CardSlot &from = h.slots[size_t(m + 1)];
                    to.Value = from.Value;
                    to.valueB = from.valueB;
                    to.ind = from.ind;
                }
                --h.sum;
                break;
            }
            hand.FormerCards[size_t(i)] = standsFor(i);
            played[size_t(i)] = -1;
            // A tile the hand does not hold has no image of its own to show it.
            if (image >= 0)
                PlacePlayedTile(c, images, controls, s, i, n, tileAt(i, 0), image);
        }
        if (type <= 9)
            PlaySound(c, controls, c.media.SoundFile[2]);
        played[kCountEntry] = int16_t(n);
    } else {
        for (int i = 0; i < n; ++i) {
            hand.FormerCards[size_t(i)] = standsFor(i);
            played[size_t(i)] = -1;
            const int count = HeldCount(h);
            if (count <= 0)
                continue; // more tiles than the seat was dealt: nothing left to show them
            // The other seats' tiles come from the end of their hand, one image per played tile,
            // repictured as the played code.
            const int image = SlotImage(h, h.First + count - 1);
            if (image >= 0)
                PlacePlayedTile(c, images, controls, s, i, n, tileAt(i, 0), image);
            h.sum = int16_t(count - 1);
        }
        played[kCountEntry] = int16_t(n);
        if (type <= 9)
            PlaySound(c, controls, c.media.SoundFile[2]);
    }
    // Puts the hand sizes back and closes up the remaining tiles.
    LayOutHand(c, images, s);

    // Rockets and sky bombs pause the table for 0.8 s.
    if (hand.formerType >= kRocket)
        Wait(0.8f);
}

namespace {

void RevealSeat(Client &c, TileImages &images, const LayoutControls &controls, int s,
                const GameMsg &msg, size_t at)
{
    HandState &hand = c.hand;
    SeatHand &h = hand.custom[size_t(s)];
    const double SX = c.table.ScaleX, SY = c.table.ScaleY;
    const int n = HeldCount(h);
    // These are the same sizes as the played tiles of seats 1, 2 and 3.
    hand.SeatTileW[size_t(s)] = int16_t(R((s == 2 ? 30 : 48) * SX));
    hand.SeatTileH[size_t(s)] = int16_t(R((s == 2 ? 36 : 35) * SY));
    const double W = hand.SeatTileW[size_t(s)], Ht = hand.SeatTileH[size_t(s)];
    const QSizeF area = PlayArea(c, controls);
    const double X0 = h.HandLeft, Y0 = h.HandTop;

    for (int i = 0; i < n; ++i) {
        CardSlot &slot = h.slots[size_t(h.First + i)];
        const size_t entry = at + size_t(4 * i);
        const uint8_t code = msg[entry];
        slot.Value = int32_t(msg.le32(entry));
        slot.valueB = code;
        // Tile i takes the image of slot First+n-1-i, so the message's first tile goes on the
        // hand's last image.
        const int k = SlotImage(h, h.First + n - 1 - i);
        if (k < 0)
            continue;
        images.setTileVisible(k, false);
        if (IsSetTile(code))
            ShowTilePic(c, images, k, TilePictureIndex(s, code));
        const QRectF g = images.tileGeometry(k);
        const bool second = n >= 15 && i >= 14;
        // Rows hold up to 14 tiles. For example, n 20 puts tiles 14..19 in a second row of cnt 6,
        // with j running 0..5.
        const int cnt = second ? n - 14 : std::min(n, 14);
        const int j = second ? i - 14 : i;
        double left = 0, top = 0;
        if (s == 2) {
            left = (area.width() - g.width()) / 2 - (cnt - 1) * 15 * SX + 30 * j * SX + 5 * SX;
            top = second ? Y0 + Ht - 14 * SY : Y0;
        } else {
            top = (area.height() - g.height()) / 2 - (cnt - 1) * 8.5 * SY + 17 * j * SY - 17 * SY;
            // The slant runs on with the tile's index in the whole hand.
            const double shift = n <= 14  ? (7 - n / 2.0) * 5 * SX
                                 : second ? (7.5 - (n - 14) / 2.0) * 5 * SX - 2.5 * W + 5 * SX
                                          : 0;
            if (s == 1)
                left = X0 - shift - 5 * i * SX;
            else
                left = X0 - 120 * SX + shift + 5 * i * SX;
        }
        Move(images, k, left, top, W, Ht);
        images.tileToFront(k);
    }
    // Sorting runs after all values are stored, and only then are the images shown.
    SortAndShowHand(c, images, s, n);
    for (int j = 0; j < n; ++j) {
        const int img = SlotImage(h, h.First + j);
        if (img >= 0)
            images.setTileVisible(img, true);
    }
}

} // namespace

void ShowAllHands(Client &c, TileImages &images, const LayoutControls &controls, const GameMsg &msg)
{
    const uint8_t own = c.hand.custom[0].seat;
    // The first seat's hand is always read; a seat that works out to the own seat is skipped.
    const int first = RelativeSeat(msg[reveal::kFirstSeat], own);
    if (first != 0)
        RevealSeat(c, images, controls, first, msg, reveal::kFirstHand);
    // A second seat byte of 0 means there is no second hand to reveal.
    if (msg[reveal::kSecondSeat] != 0) {
        const int second = RelativeSeat(msg[reveal::kSecondSeat], own);
        if (second != 0)
            RevealSeat(c, images, controls, second, msg, reveal::kSecondHand);
    }
}

} // namespace quorvane::rules
