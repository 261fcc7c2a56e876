// The effects a level spawns remove themselves once played, so a long fight leaves nothing
// behind: the character shoots enemies against a wall for a minute while every effect template
// goes off around it, and the scene's object count stays level.
#include "support/LevelTestSupport.hpp"

#include "rt/core/Random.hpp"
#include "rt/input/Input.hpp"

#include <algorithm>

namespace {

using namespace leveltest;

const char* const kEffects[] = {
    "templates/level/coin_effect.json",         "templates/level/death_effect.json",
    "templates/level/life_effect.json",         "templates/player/hit_effect.json",
    "templates/weapons/basic_impact.json",      "templates/weapons/enemy_death_effect.json",
    "templates/weapons/muzzle_flash_left.json", "templates/weapons/muzzle_flash_right.json",
    "templates/weapons/weapon1_impact.json",    "templates/weapons/weapon2_impact.json",
    "templates/weapons/weapon3_impact.json",    "templates/weapons/weapon4_impact.json",
};

class EffectCleanup : public LevelFixture {};

TEST_F(EffectCleanup, ALongFightKeepsTheSceneObjectCountLevel) {
    Frame f = buildFrame();
    // A wall the shots burst on, a little ahead of the character.
    rt::GameObject& wall = *scene().createObject("Wall");
    wall.setTag("Wall");
    wall.setLayer(rt::Layers::byName("Ground"));
    wall.setPosition({4.0f, 2.0f, 0.0f});
    wall.addComponent<rt::BoxCollider>()->setSize({1.0f, 4.0f});
    play();
    frames(5);
    holdCharacter(f);

    const int startScore = ScoreManager_Mobile::score;
    std::vector<size_t> counts;
    constexpr int kSeconds = 60;
    for (int frame = 0; frame < kSeconds * 60; ++frame) {
        rt::InputFeed::setButton("Fire1", frame % 20 == 0);
        if (frame % 180 == 0) spawn("templates/enemies/test_enemy.json", {1.0f, 0.1f, 0.0f});
        if (frame % 30 == 0) {
            // Every effect once, some in view and some far outside it.
            for (const char* effect : kEffects) {
                const float x = rt::Random::range(-30.0f, 30.0f), y = rt::Random::range(0.0f, 8.0f);
                spawn(effect, {x, y, 0.0f});
            }
        }
        frames(1);
        if (frame % 60 == 59) counts.push_back(scene().objects().size());
    }
    rt::InputFeed::setButton("Fire1", false);

    EXPECT_GE(ScoreManager_Mobile::score - startScore, 15 * 100) << "the enemies were shot down as they came";
    const auto [fewest, most] = std::minmax_element(counts.begin() + 10, counts.end());
    EXPECT_LE(*most - *fewest, 40u) << "from the tenth second on, the count only wavers";
    EXPECT_LE(counts.back(), counts[9] + 20) << counts[9] << " objects after 10 s, " << counts.back() << " after 60 s";
    runFor(1.0f);
    for (const char* name : {"BasicImpact", "EnemyDeathEffect", "CoinEffect", "DeathEffect", "LifeEffect", "HitEffect",
                             "MuzzleFlashLeft", "MuzzleFlashRight", "Weapon1Impact", "Weapon2Impact", "Weapon3Impact",
                             "Weapon4Impact"}) {
        EXPECT_EQ(countLive(name), 0) << name << " left behind once the fight is over";
    }
}

} // namespace
