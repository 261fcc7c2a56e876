#pragma once
// A small level with the real character template and the level frame it relies on (level
// manager, camera with shake, door, weapons with their ammunition bars, fader, HUD with health
// bar and lives), run on the physics service. Shared by the player and health tests.
#include "support/GameFixture.hpp"

#include "level/LevelManager_Mobile.hpp"
#include "level/LifeManager_Mobile.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/audio/Audio.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/Particles.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/ui/UI.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace playertest {

using test::kFrame;

class PlayerLevel : public test::GameFixture {
protected:
    /// Loads the test level; adjust runs on the loaded scene before it wakes.
    void load(const Adjust& adjust = {}) {
        loadFile(QUILLMOOR_TEST_DATA "/content-player/scenes/player_level.json", -1, adjust);
    }

    /// Frames until the character stands on the ground with control on (at most two seconds).
    void settle() {
        for (int i = 0; i < 120 && !(player().isGrounded && player().controllerActive); ++i) frames(1);
        frames(3);
        ASSERT_TRUE(player().isGrounded);
        ASSERT_TRUE(player().controllerActive);
    }
    /// Puts the character back on the ground at x, at rest.
    void placePlayer(float x) {
        playerObject().setPosition({x, 0.05f, 0.0f});
        body().setVelocity({0.0f, 0.0f});
        player().knockbackCounter = 0.0f;
        settle();
    }
    void tapKey(rt::Key key) {
        rt::InputFeed::setKey(key, true);
        frames(1);
        rt::InputFeed::setKey(key, false);
    }
    void axis(float value) { rt::InputFeed::setAxis("Horizontal_Mobile", value); }

    /// The character wherever it sits in the hierarchy (riding re-parents it).
    Quillmoor::PlayerController_Mobile& player() {
        auto* found = scene().findObjectOfType<Quillmoor::PlayerController_Mobile>();
        if (!found) throw std::runtime_error("no character");
        return *found;
    }
    rt::GameObject& playerObject() { return player().gameObject(); }
    rt::Body& body() { return *playerObject().getComponent<rt::Body>(); }
    rt::GameObject& graphics() { return *playerObject().findChild("PlayerGraphics"); }
    Quillmoor::LifeManager_Mobile& lives() {
        return *object("HUD/Lives").getComponent<Quillmoor::LifeManager_Mobile>();
    }
    Quillmoor::HealthManager_Mobile& health() {
        return *object("HUD/HealthBar/HealthFill").getComponent<Quillmoor::HealthManager_Mobile>();
    }
    Quillmoor::LevelManager_Mobile& levelManager() {
        return *object("Vortex").getComponent<Quillmoor::LevelManager_Mobile>();
    }

    /// How many respawns the level manager began since the last call (each logs one line).
    static int respawnsLogged() {
        const auto lines = rt::takeLogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), std::string("Player Respawn")));
    }
};

} // namespace playertest
