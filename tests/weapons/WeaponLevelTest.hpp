#pragma once
// Fixture of the weapon tests: a small scene with a stand-in character (its controller wakes for
// the weapons to read but is not stepped, so tests set facing and control directly), the real
// weapon, HUD and stomp-zone templates, and helpers to run frames, feed input and spawn things.
#include "support/GameFixture.hpp"

#include "level/LevelControlScript.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Template.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"
#include "weapons/FireballController_Mobile.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace weapontest {

using test::kFrame;

class WeaponLevel : public test::GameFixture {
protected:
    /// Stores the four ammunition counts, then loads the scene; adjust runs before it wakes.
    void load(int ammo1, int ammo2, int ammo3, int ammo4, const Adjust& adjust = {}) {
        using namespace Quillmoor;
        ProgressKeys::Wp1Ammo.write(ammo1);
        ProgressKeys::Wp2Ammo.write(ammo2);
        ProgressKeys::Wp3Ammo.write(ammo3);
        ProgressKeys::Wp4Ammo.write(ammo4);
        loadFile(QUILLMOOR_TEST_DATA "/content-weapons/scenes/weapons_level.json", -1, adjust);
    }

    void button(const char* name, bool down) { rt::InputFeed::setButton(name, down); }
    /// The button is down for one frame.
    void tapButton(const char* name) {
        button(name, true);
        frames(1);
        button(name, false);
    }

    Quillmoor::PlayerController_Mobile& player() {
        return *object("Player").getComponent<Quillmoor::PlayerController_Mobile>();
    }
    rt::Body& playerBody() { return *object("Player").getComponent<rt::Body>(); }
    template <class W>
    W& weapon(int n) {
        return *object("Player/Weapons/Weapon" + std::to_string(n)).getComponent<W>();
    }
    Quillmoor::Weapon1_Mobile& weapon1() { return weapon<Quillmoor::Weapon1_Mobile>(1); }
    Quillmoor::Weapon2_Mobile& weapon2() { return weapon<Quillmoor::Weapon2_Mobile>(2); }
    Quillmoor::Weapon3_Mobile& weapon3() { return weapon<Quillmoor::Weapon3_Mobile>(3); }
    Quillmoor::Weapon4_Mobile& weapon4() { return weapon<Quillmoor::Weapon4_Mobile>(4); }

    /// Which weapon is selected: 1..4, or 0 for none (more than one selected fails).
    int selectedWeapon() {
        const bool flags[] = {weapon1().wp1Selected, weapon2().wp2Selected, weapon3().wp3Selected, weapon4().wp4Selected};
        int selected = 0;
        for (int i = 0; i < 4; ++i) {
            if (!flags[i]) continue;
            EXPECT_EQ(selected, 0) << "two weapons selected";
            selected = i + 1;
        }
        return selected;
    }

    // Anything the weapons or their templates log is a fault of theirs.
    void TearDown() override {
        for (const auto& line : rt::takeLogLines()) ADD_FAILURE() << "logged: " << line;
        GameFixture::TearDown();
    }
};

} // namespace weapontest
