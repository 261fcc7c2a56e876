// The arena map's wiring around the fight, played in-process: the health bar and the fight's
// music come with the start wall, and both a death of the character and the boss's death give
// the level its own music back; the death also sends the boss back to its post.
#include "support/GameFixture.hpp"

#include "boss/Boss_1.hpp"
#include "level/LevelManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/audio/Audio.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

namespace {

using Quillmoor::Boss_1;

class ArenaFight : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadFile(QUILLMOOR_TEST_DATA "/boss/arena.tmj");
        frames(5);
    }

    rt::GameObject& character() { return object("Player"); }
    rt::GameObject& healthBar() { return object("BossArena/BossHud/BossHealth"); }
    rt::GameObject& boss() { return object("BossArena/Boss"); }
    bool levelMusic() { return object("Main Camera").getComponent<rt::SoundSource>()->isPlaying(); }
    bool fightMusic() { return object("BossArena/FightMusic").getComponent<rt::SoundSource>()->isPlaying(); }
    /// Whether the music clips are there to be heard: a build without generated sound has none.
    bool withMusic() { return object("Main Camera").getComponent<rt::SoundSource>()->clip.length() > 0.0f; }

    /// Sets the character against the start wall and lets the contact start the fight.
    void intoTheStartWall() {
        const rt::Vec3 wall = object("BossArena/FightStart").position();
        character().setPosition({wall.x - 0.35f, wall.y + 0.1f, 0.0f});
        ASSERT_TRUE(framesUntil([&] { return !object("BossArena/FightStart").getComponent<rt::BoxCollider>()->enabled(); }, 30))
            << "the fight never started";
        frames(1);
    }
};

TEST_F(ArenaFight, TheBarAndTheFightsMusicComeWithTheStartAndADeathGivesTheLevelItsOwnBack) {
    EXPECT_FALSE(healthBar().activeSelf()) << "no health bar before the fight";
    if (withMusic()) EXPECT_TRUE(levelMusic());
    const rt::Vec3 post = boss().position();

    intoTheStartWall();
    EXPECT_TRUE(healthBar().activeSelf());
    if (withMusic()) EXPECT_TRUE(fightMusic() && !levelMusic()) << "the fight's loop replaces the level's";
    runFor(4.0f);
    ASSERT_GT(std::abs(boss().position().x - post.x), 1.0f) << "the boss came after the character";

    object("LevelManager").getComponent<Quillmoor::LevelManager_Mobile>()->RespawnPlayer();
    frames(2);
    EXPECT_FALSE(healthBar().activeSelf());
    EXPECT_NEAR(boss().position().x, post.x, 0.1f) << "the boss waits at its post, not at the checkpoint";
    if (withMusic()) EXPECT_TRUE(levelMusic() && !fightMusic());

    ASSERT_TRUE(framesUntil([&] { return character().activeSelf(); }, 240)) << "the character never came back";
    runFor(1.0f);
    EXPECT_NEAR(boss().position().x, post.x, 0.1f) << "and holds still while the character finds its feet";
    intoTheStartWall();
    EXPECT_TRUE(healthBar().activeSelf()) << "the fight starts again";
    if (withMusic()) EXPECT_TRUE(fightMusic() && !levelMusic());
}

TEST_F(ArenaFight, TheBossesDeathGivesTheLevelItsOwnMusicBack) {
    intoTheStartWall();
    boss().getComponent<Quillmoor::EnemyHealthManager_Mobile>()->enemyHealth = 0;
    frames(3);
    EXPECT_FALSE(healthBar().activeSelf());
    if (withMusic()) EXPECT_TRUE(levelMusic() && !fightMusic());
}

} // namespace
