#include "progress/Position.hpp"

#include "progress/ProgressKeys.hpp"

namespace {

/// Entry of a per-skin list for a stored skin value (0, 2, 3), or -1 for any other value.
int skinEntry(int skin) {
    switch (skin) {
    case 0: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return -1;
    }
}

} // namespace

void Position::start() {
    SkinsSelektor = Quillmoor::ProgressKeys::SkinsSelektor.read();
    Weapons = gameObject().getComponent<rt::SpriteRenderer>();
    const int entry = skinEntry(SkinsSelektor);
    // The list starts with one entry; a scene that supplies fewer than three keeps the
    // designer's sprite for the skins it lacks rather than reading past the list.
    if (entry >= 0 && entry < static_cast<int>(SpritesWeapon.size())) Weapons->sprite = SpritesWeapon[entry];
}

void Position::reflect(rt::Reflect<Position>& r) {
    r.field("SpriteWeapon", &Position::SpriteWeapon)
        .field("Weapon", &Position::Weapon)
        .field("SkinsSelektor", &Position::SkinsSelektor)
        .field("SpritesWeapon", &Position::SpritesWeapon)
        .field("Weapons", &Position::Weapons);
}
