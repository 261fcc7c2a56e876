#pragma once
// Fixture of the boss tests: the enemy tests' level frame with a floor, the boss template
// standing on it at x = 0, the two arena ends and the two rain markers it runs to and shows,
// and counters on the designer events a level would wire.
#include "enemies/EnemyTestSupport.hpp"
#include "support/TestSupport.hpp"

#include "boss/Boss_1.hpp"
#include "boss/Boss_1Cntrol.hpp"
#include "boss/ThornBullet.hpp"
#include "rt/core/DesignerEvent.hpp"

namespace bosstest {

using Quillmoor::Boss_1;
using Quillmoor::Boss_1Cntrol;
using Quillmoor::ThornBullet;

using test::counterOn;

class BossLevel : public enemytest::EnemyLevel {
protected:
    static constexpr float kArenaLeft = -12.0f;
    static constexpr float kArenaRight = 12.0f;

    void SetUp() override {
        EnemyLevel::SetUp();
        test::registerTestTypes();
        buildArena();
    }

    /// The floor, the boss and its markers, into the scene being built.
    void buildArena() {
        block(-30.0f, 30.0f, -8.0f, 0.0f);
        bossObject = &build("templates/boss/boss.json", {0.0f, 0.0f});
        boss = &component<Boss_1>(*bossObject);
        boss->ThornAttackLeft = marker("ThornEndLeft", kArenaLeft);
        boss->ThornAttackRight = marker("ThornEndRight", kArenaRight);
        boss->RespThornLeft = marker("RainLeft", -6.0f);
        boss->RespThornRight = marker("RainRight", 6.0f);
        boss->RespThornLeft->setActive(false);
        boss->RespThornRight->setActive(false);
        rainLeft = &counterOn(scene(), boss->OnRespL, "RainLeftCount");
        rainRight = &counterOn(scene(), boss->OnRespR, "RainRightCount");
    }

    rt::GameObject* marker(const std::string& name, float x) {
        rt::GameObject& m = *scene().createObject(name);
        m.setPosition({x, 6.0f, 0.0f});
        return &m;
    }

    /// The character standing on the floor at x.
    void characterAtX(float x) { placeCharacter({x, 0.8f}); }
    float bossX() const { return bossObject->position().x; }
    rt::Body& bossBody() { return component<rt::Body>(*bossObject); }
    bool shown(const rt::Ref<rt::GameObject>& part) const { return part->activeSelf(); }
    int arrows() { return countLive("BossArrow"); }

    rt::GameObject* bossObject = nullptr;
    Boss_1* boss = nullptr;
    test::Probe* rainLeft = nullptr;
    test::Probe* rainRight = nullptr;
};

} // namespace bosstest
