// The weapon sprite the character carries: on start it takes the entry of its list that belongs
// to the stored skin, and keeps the designer's sprite for any other value.
#include "support/GameFixture.hpp"

#include "progress/Position.hpp"
#include "rt/core/Engine.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Starts a carried weapon under different stored skins and checks which sprite its renderer ends
// up with. The sprites hold nothing but a name, which is all the checks compare. carry() stores
// the skin, builds the object and runs one frame, so the component's start has happened when it
// returns.
rt::Sprite named(const std::string& name) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = name;
    return rt::Sprite(std::move(data));
}

class WeaponSprite : public test::GameFixture {
protected:
    /// A carried weapon with the designer's sprite and one sprite per listed name; runs its start.
    rt::SpriteRenderer& carry(std::optional<int> skin, const std::vector<std::string>& perSkin) {
        // Stored before the scene runs, because the component reads the skin on start. Without a
        // value the key stays unset and acts like skin 0.
        if (skin) rt::settings().setInt("skinsSelektor", *skin);
        auto built = std::make_unique<rt::Scene>("Level", 1);
        rt::GameObject* weapon = built->createObject("Weapon_St");
        auto* renderer = weapon->addComponent<rt::SpriteRenderer>();
        renderer->sprite = named("designer");
        auto* position = weapon->addComponent<Position>();
        // Leaves exactly the test's entries, whatever the list held by default.
        position->SpritesWeapon.clear();
        for (const auto& name : perSkin) position->SpritesWeapon.push_back(named(name));
        rt::Engine::instance().setScene(std::move(built));
        frames(1);
        // The engine owns the scene by now, so the reference lasts only as long as that scene.
        return *renderer;
    }
};

struct SkinCase {
    const char* name;
    std::optional<int> skin;
    const char* shown;
};

void PrintTo(const SkinCase& c, std::ostream* out) { *out << c.name; }

class WeaponSpriteBySkin : public WeaponSprite, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(WeaponSpriteBySkin, TakesTheEntryOfTheStoredSkin) {
    // Skins 0, 2 and 3 take entries 0, 1 and 2 of the list; 1 is no known skin, so it must not
    // pick "second".
    const rt::SpriteRenderer& renderer = carry(GetParam().skin, {"first", "second", "third"});
    EXPECT_EQ(renderer.sprite.name(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, WeaponSpriteBySkin,
                         ::testing::Values(SkinCase{"FreshStore", std::nullopt, "first"},
                                           SkinCase{"Skin0", 0, "first"},
                                           SkinCase{"Skin2", 2, "second"},
                                           SkinCase{"Skin3", 3, "third"},
                                           SkinCase{"UnknownOne", 1, "designer"},
                                           SkinCase{"UnknownSeven", 7, "designer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponSprite, AListShorterThanTheSkinsKeepsTheDesignersSprite) {
    // Skin 3 needs the third entry of a list that has one, so the start must leave the sprite
    // alone.
    EXPECT_EQ(carry(3, {"first"}).sprite.name(), "designer");
}

} // namespace
