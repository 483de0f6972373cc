#pragma once

// The goods the stand-in table sells: the lobby lists their prices in the goods catalogue it
// writes, and the table charges the same when it sells them.
namespace quorvane::server {

inline constexpr int kCigarettesId = 3;
inline constexpr int kCigarettePrice = 200; // gold per cigarette
inline constexpr int kEmoticonPrice = 50;   // gold per animated emoticon, as the client says

} // namespace quorvane::server
