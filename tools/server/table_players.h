#pragma once

#include "table_records.h"

#include <array>

// The stand-in table's four players, seat by seat: the client at seat 0 (its names come
// from its login), then the three computer players 电脑一号, 电脑二号 (a VIP of level 3) and
// 电脑三号. A woman's face goes with a woman on the card, a man's with a man.
namespace quorvane::server {

std::array<TablePlayer, kSeats> StandInPlayers();

// The players as the table's game has them: each seat's gold and the hands it won and lost.
void TakeFromGame(std::array<TablePlayer, kSeats> &players, const TableGame &game);

// A settled hand moves each seat's points by the gold the hand moved, never below 1, as the
// client's settlement moves the points it shows.
void AddToPoints(std::array<TablePlayer, kSeats> &players, const Settlement &hand);

} // namespace quorvane::server
