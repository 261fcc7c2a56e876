/*
 * Supplies the fixed colours of the four worlds as one shared, read-only table.
 */
#include "Palette.hpp"

namespace artgen {

const std::array<WorldPalette, 4>& worldPalettes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Values follow WorldPalette's member order; reordering its colours would silently swap
    // them.
    static const std::array<WorldPalette, 4> palettes = {{
        {"world1", "meadow", hex(0x5cc2f2), hex(0xd4f3ff), hex(0x9fd9b4), hex(0x62bf6a), hex(0x7fd44a), hex(0xa86a3e),
         hex(0xffd84a), hex(0xe8414f)},
        {"world2", "desert", hex(0xf79a5e), hex(0xffe4a8), hex(0xe8b07e), hex(0xd9894f), hex(0xffe9a6), hex(0xc9743f),
         hex(0x4fb89a), hex(0x9b3fd0)},
        {"world3", "ice", hex(0x7fb8f0), hex(0xeaf6ff), hex(0xc2daf2), hex(0x8fb9e4), hex(0xf6fbff), hex(0x5aa2e0),
         hex(0xff8ad0), hex(0xff5a3c)},
        {"world4", "factory", hex(0x171a45), hex(0x5a3f86), hex(0x272957), hex(0x4a4682), hex(0x9aa4ba), hex(0x4b5168),
         hex(0x3ff0d0), hex(0xffb02e)},
    }};
    return palettes;
}

}  // namespace artgen
