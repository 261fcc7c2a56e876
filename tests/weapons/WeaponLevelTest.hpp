#pragma once
// Fixture of the weapon tests: a small scene with a stand-in character (its controller present
// for the weapons to read but not stepped, so tests set facing and control directly), the real
// weapon, HUD and stomp-zone templates, and helpers to run frames, feed input and spawn things.
#include "Registration.hpp"
#include "support/TestSupport.hpp"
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

inline constexpr float kFrame = 1.0f / 60.0f;

inline void registerOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    app::registerAll(rt::Registry::global());
}

class WeaponLevel : public ::testing::Test {
protected:
    void SetUp() override {
        registerOnce();
        rt::setLogEcho(false);
        rt::Engine& engine = rt::Engine::instance();
        engine.reset();
        rt::EngineOptions options;
        options.headless = true;
        options.contentDir = QUILLMOOR_TEST_DATA "/../../content";
        engine.boot(options);
        engine.addService(rt::makePhysicsService());
        rt::settings().close();
        rt::settings().deleteAll();
        rt::InputFeed::reset();
        Quillmoor::ScoreManager_Mobile::score = 0;
        LevelControlScript::ScopeAmount = 0;
        rt::takeLogLines();
    }
    void TearDown() override {
        // The stand-in character's controller cannot wake without its graphics; anything else
        // logged is a fault of the weapons or their templates.
        for (const auto& line : rt::takeLogLines()) {
            if (line.find("'Player': awake stopped") == std::string::npos) ADD_FAILURE() << "logged: " << line;
        }
        rt::InputFeed::reset();
        rt::Time::setTimeScale(1.0f);
        rt::Engine::instance().reset();
        rt::settings().deleteAll();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    /// Stores the four ammunition counts, then loads the scene; adjust runs before it wakes.
    void load(int ammo1, int ammo2, int ammo3, int ammo4, const std::function<void(rt::Scene&)>& adjust = {}) {
        using namespace Quillmoor;
        ProgressKeys::Wp1Ammo.write(ammo1);
        ProgressKeys::Wp2Ammo.write(ammo2);
        ProgressKeys::Wp3Ammo.write(ammo3);
        ProgressKeys::Wp4Ammo.write(ammo4);
        rt::LoadReport report;
        auto scene = rt::SceneLoader::loadFile(QUILLMOOR_TEST_DATA "/content-weapons/scenes/weapons_level.json", -1, report);
        ASSERT_TRUE(scene);
        for (const auto& fault : report.faults) ADD_FAILURE() << fault;
        if (adjust) adjust(*scene);
        rt::Engine::instance().setScene(std::move(scene));
    }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) rt::Engine::instance().frame(dt);
    }
    void button(const char* name, bool down) { rt::InputFeed::setButton(name, down); }
    /// The button is down for one frame.
    void tapButton(const char* name) {
        button(name, true);
        frames(1);
        button(name, false);
    }

    rt::Scene& scene() { return rt::Engine::instance().scene(); }
    rt::GameObject& object(const std::string& path) {
        rt::GameObject* found = scene().findPath(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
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

    /// Spawns a template from the content folder at a position.
    rt::GameObject& spawn(const std::string& path, rt::Vec3 position) {
        rt::GameObject* copy = rt::instantiate(rt::Template(path), position, rt::Quat(1, 0, 0, 0));
        if (!copy) throw std::runtime_error("cannot spawn " + path);
        return *copy;
    }
    /// Live (not dying) objects with this name.
    int countNamed(const std::string& name) { return test::countLive(scene(), name); }
    std::vector<rt::GameObject*> named(const std::string& name) {
        std::vector<rt::GameObject*> out;
        for (const auto& o : scene().objects()) {
            if (o->name() == name && !o->destroying()) out.push_back(o.get());
        }
        return out;
    }
};

} // namespace weapontest
