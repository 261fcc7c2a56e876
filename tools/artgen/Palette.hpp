#pragma once
/// The colours of the game: one palette per world and the shared colours of the
/// character, enemies, pickups and UI. Hazards and enemies use hues no ground uses.

#include "Canvas.hpp"

#include <array>
#include <string>

namespace artgen {

struct WorldPalette {
    std::string id;    ///< "world1".."world4", used in sprite names
    std::string name;  ///< meadow, desert, ice, factory
    Color skyTop, skyBottom;
    Color farHills, nearHills;
    Color groundTop;   ///< grass, sand crust, snow, steel deck
    Color groundBody;  ///< soil, sandstone, ice, dark plating
    Color accent;      ///< flowers, cacti, crystals, neon
    Color hazard;      ///< spikes and danger stripes
};

const std::array<WorldPalette, 4>& worldPalettes();

namespace colors {
inline const Color gold = hex(0xffc73a);
inline const Color goldDark = hex(0xe8902a);
inline const Color heart = hex(0xff4d6d);
inline const Color cream = hex(0xfff1d6);
inline const Color white = hex(0xffffff);
inline const Color steel = hex(0x8e9ab0);
inline const Color steelDark = hex(0x5a6378);
inline const Color wood = hex(0xc98a4b);
inline const Color uiPanel = hex(0xfff4e0);
inline const Color uiGreen = hex(0x58c94f);
inline const Color uiBlue = hex(0x3fa3f0);
inline const Color uiOrange = hex(0xff9a3a);
inline const Color uiGrey = hex(0xa8a4b4);
/// One colour per weapon, shared by its pickup, projectile and HUD icon.
inline const std::array<Color, 4> weapon = {hex(0xff6a2a), hex(0x4fd8ff), hex(0xb86bff), hex(0x7cf05a)};
}  // namespace colors

}  // namespace artgen
