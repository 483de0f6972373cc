#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace quorvane {

inline constexpr int kHandSlots = 29;

// One tile slot of a seat's hand.
struct CardSlot
{
    int16_t dealt = 0; // 1 when the deal filled the slot
    // The tile's deal entry b0 + 256 b1 + 65536 b2 + 16777216 b3: the low byte is the tile
    // code, the top byte the identity byte the server repeats in play records.
    int32_t Value = 0;
    int16_t ind = 0;    // index of the table picture that shows the slot; -1 after a reset
    int16_t valueB = 0; // the tile code
};

// One seat's hand and layout origins; custom() holds four, indexed by relative seat.
struct SeatHand
{
    QString name;        // the account name of the seat's player
    double score_ju = 0; // the seat's score in the last hand
    uint8_t seat = 0;    // seat flag 1, 2, 4 or 8; element 0 is the own seat
    int16_t banker = 0;  // the seat is the hand's banker
    int16_t PlayLeft = 0, PlayTop = 0;
    int16_t PlayCurLeft = 0, PlayCurTop = 0;
    int16_t HandLeft = 0, HandTop = 0; // origin of the seat's tile row
    std::array<CardSlot, kHandSlots> slots{};
    int16_t rowKind = 0; // 3 for the own seat, 4 for the others after a reset; unread
    int16_t First = 0;   // first used slot; always 0
    int16_t sum = 0;     // number of tiles held
    int16_t wildNum = 0; // wild tiles found by the last sort of the hand
};

} // namespace quorvane
