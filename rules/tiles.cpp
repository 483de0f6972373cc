/*
 * Turns a tile code into its picture number, swapping suit indices 0 and 3 to match the picture
 * order.
 */
#include "rules/tiles.h"

#include "core/codes.h"

namespace quorvane {

int TilePicture(int code, int view)
{
    if (!IsTileCode(code) || view < 0 || view > 4)
        return -1;
    int suit = BitToIndex(static_cast<uint8_t>((code >> 4) & 0x0F));
    if (suit == 0)
        suit = 3;
    else if (suit == 3)
        suit = 0;
    return 36 * view + suit * 9 + (code & 0x0F) - 1;
}

} // namespace quorvane
