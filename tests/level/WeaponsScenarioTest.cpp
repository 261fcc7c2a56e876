// The test level played headless with its real physics: once the vortex intro hands over
// control, a weapon-1 pickup and a test enemy are spawned ahead of the character, and input alone
// picks the weapon up, switches it off and on, shoots the enemy dead and pauses and resumes.
#include "support/LevelTestSupport.hpp"
#include "support/TestSupport.hpp"

#include "progress/PauseMenu_Mobile.hpp"
#include "rt/core/Template.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"
#include "weapons/Weapon1_Mobile.hpp"

#include <filesystem>

namespace {

using namespace leveltest;
using Quillmoor::EnemyHealthManager_Mobile;
using Quillmoor::PauseMenu_Mobile;
using Quillmoor::Weapon1_Mobile;

class LevelWeaponsScenarioTest : public LevelOnStoreFile {
protected:

    /// The key is down for one frame, then up for one.
    void tapKey(rt::Key key) {
        rt::InputFeed::setKey(key, true);
        frames(1);
        rt::InputFeed::setKey(key, false);
        frames(1);
    }
    void tapButton(const char* name) {
        rt::InputFeed::setButton(name, true);
        frames(1);
        rt::InputFeed::setButton(name, false);
        frames(1);
    }
};

TEST_F(LevelWeaponsScenarioTest, PickUpSwitchShootAnEnemyAndPause) {
    rt::Engine& engine = rt::Engine::instance();
    loadFile("scenes/test_level.json", 1);
    engine.addService(rt::UI::makeService());
    rt::Scene& level = engine.scene();

    auto* character = level.findObjectOfType<PlayerController_Mobile>();
    rt::GameObject* weaponObject = level.findPath("Player/PlayerGraphics/Weapons/Weapon1");
    rt::GameObject* basicWeapon = level.findPath("Player/PlayerGraphics/Weapons/Weapon_St");
    auto* pauseMenu = level.findObjectOfType<PauseMenu_Mobile>();
    rt::GameObject* pauseCanvas = level.findPath("PauseMenu/PauseMenuCanvas");
    ASSERT_NE(character, nullptr);
    ASSERT_NE(weaponObject, nullptr);
    ASSERT_NE(basicWeapon, nullptr);
    ASSERT_NE(pauseMenu, nullptr);
    ASSERT_NE(pauseCanvas, nullptr);
    auto* weapon1 = weaponObject->getComponent<Weapon1_Mobile>();
    ASSERT_NE(weapon1, nullptr);

    ASSERT_TRUE(framesUntil([&] { return character->controllerActive; }, 600)) << "the vortex intro never handed over control";
    EXPECT_FALSE(weapon1->gotWeapon1) << "an empty store owns no weapon 1";
    EXPECT_TRUE(character->canShot);

    // The character stands on the ground with its feet at its position; the pickup floats at
    // its middle just ahead. The enemy stands on the ground short of the coins at x 3, 4 and 5:
    // coins are triggers that a shot bursts on, so behind one the enemy would never be hit.
    const rt::Vec3 feet = character->gameObject().position();
    rt::Ref<rt::GameObject> pickup = rt::instantiate(rt::Template("templates/weapons/weapon1_pickup.json"),
                                                     {feet.x + 1.0f, feet.y + 0.75f, 0.0f}, rt::Quat(1, 0, 0, 0));
    rt::Ref<rt::GameObject> enemy = rt::instantiate(rt::Template("templates/enemies/test_enemy.json"),
                                                    {feet.x + 2.2f, feet.y + 0.05f, 0.0f}, rt::Quat(1, 0, 0, 0));
    ASSERT_TRUE(pickup);
    ASSERT_TRUE(enemy);
    auto* enemyHealth = enemy->getComponent<EnemyHealthManager_Mobile>();
    ASSERT_NE(enemyHealth, nullptr);
    const int points = enemyHealth->pointsOnDeath;
    const int hitsToKill = enemyHealth->enemyHealth; // each weapon-1 shot does 1 damage

    // Walk right into the pickup.
    rt::InputFeed::setKey(rt::Key::Right, true);
    const bool picked = framesUntil([&] { return weapon1->gotWeapon1; }, 120);
    rt::InputFeed::setKey(rt::Key::Right, false);
    ASSERT_TRUE(picked) << "the character at x " << character->gameObject().position().x << " never took the pickup";
    EXPECT_TRUE(weapon1->wp1Selected);
    EXPECT_EQ(weapon1->weapon1AmmoAmount, 20) << "an empty weapon 1 grows by 20";
    EXPECT_FALSE(character->canShot) << "the basic shot is off while weapon 1 is selected";
    EXPECT_TRUE(framesUntil([&] { return !pickup; }, 30)) << "the pickup goes 0.1 s after it is taken";
    // Let the walk run out before anything is aimed.
    for (int i = 0; i < 30; ++i) frames(1);
    EXPECT_TRUE(weaponObject->findChild("Weapon_01")->activeSelf()) << "the selected weapon is shown";
    EXPECT_FALSE(basicWeapon->activeSelf());
    ASSERT_LT(character->gameObject().position().x, enemy->position().x - 1.0f) << "the character ran into the enemy";

    // With only weapon 1 owned, "SWR" selects none, and the next press selects weapon 1 again.
    tapButton("SWR");
    EXPECT_TRUE(weapon1->gotWeapon1);
    EXPECT_FALSE(weapon1->wp1Selected);
    EXPECT_TRUE(character->canShot) << "with no weapon selected the basic shot is back";
    EXPECT_TRUE(basicWeapon->activeSelf());
    tapButton("SWR");
    EXPECT_TRUE(weapon1->wp1Selected);
    EXPECT_FALSE(character->canShot);

    // Hold "Fire1" facing the enemy until it is gone.
    ASSERT_TRUE(character->facingRight);
    const int scoreBefore = ScoreManager_Mobile::score;
    const int ammoBefore = weapon1->weapon1AmmoAmount;
    rt::InputFeed::setButton("Fire1", true);
    const bool killed = framesUntil([&] { return !enemy; }, 300);
    rt::InputFeed::setButton("Fire1", false);
    frames(1);
    ASSERT_TRUE(killed) << "the enemy survived with health " << enemyHealth->enemyHealth;
    EXPECT_EQ(ScoreManager_Mobile::score, scoreBefore + points);
    EXPECT_EQ(LevelControlScript::ScopeAmount, ScoreManager_Mobile::score) << "the level result sees the score";
    EXPECT_EQ(ammoBefore - weapon1->weapon1AmmoAmount, hitsToKill) << "every shot hit, none was lost";

    // Escape pauses from the frame after the one that saw it; a second Escape resumes.
    tapKey(rt::Key::Escape);
    EXPECT_TRUE(pauseMenu->isPaused);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pauseCanvas->activeSelf()) << "the pause menu is showing";
    EXPECT_FALSE(character->enabled()) << "the character is frozen";
    tapKey(rt::Key::Escape);
    EXPECT_FALSE(pauseMenu->isPaused);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pauseCanvas->activeSelf());
    EXPECT_TRUE(character->enabled());

    // Paused again, the resume button ends the pause as well.
    tapKey(rt::Key::Escape);
    ASSERT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(rt::UI::clickPath("PauseMenu/PauseMenuCanvas/Window/ResumeButton"));
    frames(1);
    EXPECT_FALSE(pauseMenu->isPaused);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pauseCanvas->activeSelf());
}

} // namespace
