#pragma once

// Pictures of the table window's own design (drawn by tools/assetgen, listed in
// assets/pictures.txt) that no picture table names.
namespace quorvane::table {

inline constexpr int kTablePicture = 1572;      // 1024 x 768 table background
inline constexpr int kSmallTablePicture = 1573; // 800 x 600 table background

inline constexpr int kSkinPicture = 1700;           // the window frame's skin, 46 x 220
inline constexpr int kCloseNormalPicture = 1701;    // close button: normal, hover, pressed
inline constexpr int kMinNormalPicture = 1704;      // minimise button: normal, hover, pressed
inline constexpr int kIconPicture = 1707;           // the window's icon
inline constexpr int kEmptySeatPicture = 1708;      // avatar of a seat with nobody on it
inline constexpr int kReadyPicture = 1709;          // ready mark
inline constexpr int kLocationStripPicture = 1710;  // the strip under the room label
inline constexpr int kClockPicture = 1711;          // the turn countdown's clock
inline constexpr int kHostPicture = 1712;           // the banker's plate
inline constexpr int kGuidePicture = 1713;          // the guide picture ZhiNan
inline constexpr int kMultiplierPicture = 1714;     // imgBeishu: the hand's multiplier
inline constexpr int kBasePicture = 1715;           // imgBeishu1: the dice doubling
inline constexpr int kWealthPicture = 1716;         // Imgwealth: the wealth doubling
inline constexpr int kWildPanelPicture = 1717;      // Dorrow: the wild tile's panel
inline constexpr int kWebFramePicture = 1718;       // Bird: the web panel's frame
inline constexpr int kChatLogPicture = 1719;        // Lbchat: opens the chat log
inline constexpr int kStartAnimationPicture = 1720; // Picture_ani1..3: 3, 2, 1
inline constexpr int kWordsPicture = 1723;
inline constexpr int kSeatChangePicture = 1724; // ImgShuffle: the seat-change show's plate
// The nine table buttons' disabled faces, button i at base + i.
inline constexpr int kDisabledButtons = 1730;
inline constexpr int kSmallDisabledButtons = 1740; // Words

} // namespace quorvane::table
