#pragma once

#include "core/client.h"
#include "core/game_msg.h"
#include "core/tile_display.h"

#include <QSizeF>
#include <QString>
#include <functional>

// Laying the hand out on the table: the deal, each seat's play as the server reports it,
// and the reveal of the other seats' tiles at the end of a hand. Everything is drawn on the
// table's 120 tile images; the few other controls go through LayoutControls.
namespace quorvane::rules {

// The table window's controls the layout changes besides its tile images. Any of them may
// be left empty; it then does nothing (and questions get the answer of an empty table).
struct LayoutControls
{
    std::function<void(int resourceId)> showWildTile;       // DW_Image: load the picture, show it
    std::function<void()> prizeSortToFront;                 // keep the prize ranking over the pile
    std::function<void(const QString &text)> setMultiplier; // lblBeishu: caption, shown
    std::function<int()> multiplierFontSize;
    std::function<void(int points)> setMultiplierFontSize;
    std::function<void(int index, int resourceId)> showBubble; // Speak(index): load, show, front
    std::function<void(int index)> hideBubble;
    std::function<void(const QString &file)> playSound; // once, at full volume
    std::function<QSizeF()> playAreaSize;               // Pic1, in pixels
    std::function<bool()> coin;                         // true with probability one half
};

// Record offsets of the seat play record.
namespace play {
inline constexpr size_t kCount = 17;
inline constexpr size_t kType = 18;
inline constexpr size_t kTiles = 20; // 4 bytes a tile: code, stands for, unread, identity
} // namespace play

// Record offsets of the reveal record.
namespace reveal {
inline constexpr size_t kFirstHand = 16;
inline constexpr size_t kSecondHand = 132;
inline constexpr size_t kFirstSeat = 248;
inline constexpr size_t kSecondSeat = 249;
} // namespace reveal

// Combination types that are bombs, and the multiplier each raises by.
inline constexpr int kSoftBomb = 10, kHardBomb = 11, kRocket = 12, kSkyBomb = 13;
int BombFactor(int type);

// Deals the hand from the wall: the own tiles from DealTiles face up in two rows, the other
// seats' as backs, the four tiles left into a pile with JiePai turned up, the wild tile, the
// own hand sorted and the multiplier back at 1.
void DealHands(Client &client, TileImages &images, const LayoutControls &controls);

// A seat play record with tiles: the play to beat, the bombs and the multiplier, the bubble
// and the sound, the played tiles out of the seat's hand and laid out in front of it.
void DaPai(Client &client, TileImages &images, const LayoutControls &controls, const GameMsg &msg);

// The reveal record: the other seats' remaining tiles face up.
void ShowAllHands(Client &client, TileImages &images, const LayoutControls &controls,
                  const GameMsg &msg);

// The three steps of laying out a play for relative seat s.
// Hides the images of the seat's latest play (PlayedImages), unless the seat holds no tiles.
void HideSeatPlay(Client &client, TileImages &images, int s);
// Shows tile code `code` as tile i of an n-tile play on image k, in front of seat s.
void PlacePlayedTile(Client &client, TileImages &images, const LayoutControls &controls, int s,
                     int i, int n, int code, int k);
// Lays the seat's remaining tiles out again so that the hand closes up.
void LayOutHand(Client &client, TileImages &images, int s);

} // namespace quorvane::rules
