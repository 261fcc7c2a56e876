#include "progress/Position.hpp"

#include "progress/ProgressKeys.hpp"

void Position::start() {
    SkinsSelektor = Quillmoor::ProgressKeys::SkinsSelektor.read();
    Weapons = gameObject().getComponent<rt::SpriteRenderer>();
    const int entry = Quillmoor::ProgressKeys::skinEntry(SkinsSelektor);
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
