#pragma once
/// The weapon sprite the character carries, dressed to match the selected skin when it starts.
#include "rt/core/Reflect.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <vector>

class Position : public rt::Component {
public:
    // Held for the scene; the skin choice uses neither.
    rt::Sprite SpriteWeapon;
    bool Weapon = false;

private:
    /// The skin read on start (0, 2 or 3).
    int SkinsSelektor = 0;

public:
    /// One weapon sprite per skin: skins 0, 2, 3. The designer supplies all three.
    std::vector<rt::Sprite> SpritesWeapon = std::vector<rt::Sprite>(1);

private:
    rt::Ref<rt::SpriteRenderer> Weapons;

public:
    void start() override;

    static void reflect(rt::Reflect<Position>& r);
};
