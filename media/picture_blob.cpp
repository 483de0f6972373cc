// The packed picture resources (rcc's binary format), embedded byte for byte. The build
// passes the file's path in QUORVANE_PICTURES_RCC.
#include "media/picture_blob.h"

#ifndef QUORVANE_PICTURES_RCC
#error "QUORVANE_PICTURES_RCC must name the packed picture file"
#endif

__asm__(".pushsection .rodata\n"
        ".balign 16\n"
        ".globl quorvane_pictures_rcc\n"
        ".type quorvane_pictures_rcc, @object\n"
        "quorvane_pictures_rcc:\n"
        ".incbin \"" QUORVANE_PICTURES_RCC "\"\n"
        ".byte 0\n"
        ".popsection\n");

extern "C" const unsigned char quorvane_pictures_rcc[];

namespace quorvane::media {

const unsigned char *PicturesRccData()
{
    return quorvane_pictures_rcc;
}

} // namespace quorvane::media
