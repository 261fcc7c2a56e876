#pragma once
// Fixture of the enemy tests: the standard level frame (camera with shake, character, level
// manager, health) with the character on the "Player" layer, floating where a test puts it (no
// gravity, position frozen against pushes), ground built as hollow chain loops the way levels
// build it, and the enemy templates built into the scene before it wakes or spawned into it later.
#include "support/FaultWatch.hpp"
#include "support/LevelTestSupport.hpp"
#include "enemies/Arrow_Mobile.hpp"
#include "enemies/Dron_Move.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyPatrol_Mobile.hpp"
#include "enemies/TikiDead_Mobile.hpp"
#include "enemies/TikiEnemy_Mobile.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Template.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace enemytest {

using test::kFrame;

class EnemyLevel : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        groundUnderStart = false;
        frame_ = buildFrame();
        holdCharacter(frame_);
        placeCharacter({100.0f, 50.0f});
    }

    void TearDown() override {
        // Anything else this subsystem logs is a fault of the enemies or their templates; stopped
        // call points are the fault watch's.
        for (const auto& line : rt::takeLogLines()) {
            if (line.find(test::kStoppedMarker) != std::string::npos) continue;
            for (const char* name : {"Enemy", "Patrol", "Tiki", "Dron", "Arrow", "Walker", "Watcher", "Wasp", "Flying", "Flight",
                                      "Fish", "Turret", "Shot", "Thrower", "Range", "Resp", "RotateGun"}) {
                if (line.find(name) != std::string::npos) ADD_FAILURE() << "logged: " << line;
            }
        }
        LevelFixture::TearDown();
    }

    /// A fresh level frame for the next row of a table of cases.
    void restart() {
        TearDown();
        SetUp();
    }

    /// Puts the character's centre at a point; it stays there until moved again.
    void placeCharacter(rt::Vec2 at) { frame_.player->setPosition({at.x, at.y, 0.0f}); }
    rt::Vec3 characterAt() const { return frame_.player->position(); }

    /// A block of solid ground tagged tag, as levels build it: a counter-clockwise chain loop
    /// around its outline, hollow inside.
    rt::GameObject& block(float left, float right, float bottom, float top, const std::string& tag = "Ground") {
        rt::GameObject& ground = *scene().createObject(tag + "Block");
        ground.setTag(tag);
        ground.setLayer(rt::Layers::byName("Ground"));
        auto* chain = ground.addComponent<rt::EdgeCollider>();
        chain->setPoints({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
        chain->setLoop(true);
        return ground;
    }

    /// Builds a template document into the scene before it wakes, as a level's instance would
    /// be; a fault in the template fails the test.
    rt::GameObject& build(const std::string& path, rt::Vec2 at) {
        rt::LoadReport report;
        rt::GameObject* root = rt::SceneLoader::buildTemplate(path, scene(), report);
        for (const auto& fault : report.faults) ADD_FAILURE() << fault;
        if (!root) throw std::runtime_error("cannot build " + path);
        root->setPosition({at.x, at.y, 0.0f});
        return *root;
    }

    /// A probe whose Bump an event calls, for counting how often the event is raised.
    test::Probe& bindProbe(rt::DesignerEvent& event, const std::string& name) {
        test::registerTestTypes();
        rt::GameObject& object = *scene().createObject(name);
        auto& probe = *object.addComponent<test::Probe>();
        const rt::TypeInfo* type = rt::Registry::global().find("Test::Probe");
        event.add({&object, type, type->op("Bump"), {}});
        return probe;
    }

    template <class T>
    static T& component(rt::GameObject& object) {
        T* found = object.getComponent<T>();
        if (!found) throw std::runtime_error("no component on " + object.path());
        return *found;
    }

    leveltest::Frame frame_;
};

} // namespace enemytest
