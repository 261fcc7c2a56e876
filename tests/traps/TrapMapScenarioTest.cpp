// The trap test map (tests/data/traps/traps.tmj) played headless with the shipped templates:
// the character is set down at each trap and object in turn, walks, jumps and shoots there,
// and each one does its part - hurts, explodes, gives way, crumbles and comes back, breaks with
// its coins, gem and score, slides, throws.
#include "support/GameFixture.hpp"

#include "level/LevelManager_Mobile.hpp"
#include "level/NumberOfCoins_Mobile.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"

namespace {

using Quillmoor::HealthManager_Mobile;
using Quillmoor::NumberOfCoins_Mobile;
using Quillmoor::ScoreManager_Mobile;

class TrapMapScenario : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadFile(QUILLMOOR_TEST_DATA "/traps/traps.tmj", 1);
        player = &object("Player");
        body = player->getComponent<rt::Body>();
        frames(30);
    }
    void TearDown() override {
        rt::InputFeed::reset();
        GameFixture::TearDown();
    }

    /// Sets the character down at rest, facing right.
    void setDown(float x, float y) {
        player->setPosition({x, y, 0.0f});
        body->setVelocity({0.0f, 0.0f});
        frames(1);
    }
    void walkRight(bool on) { rt::InputFeed::setAxis("Horizontal_Mobile", on ? 1.0f : 0.0f); }
    void shoot() {
        rt::InputFeed::setButton("Fire1", true);
        frames(1);
        rt::InputFeed::setButton("Fire1", false);
    }
    bool present(const std::string& name) { return countLive(name) > 0; }
    /// A mine or bomb that went off: hidden, passable, on its way out.
    static bool exploded(rt::GameObject& mine) {
        return !mine.getComponent<rt::SpriteRenderer>()->enabled() && mine.getComponent<rt::BoxCollider>()->isTrigger();
    }
    float seconds(float s) { return s / test::kFrame + 2; }

    rt::GameObject* player = nullptr;
    rt::Body* body = nullptr;
};

TEST_F(TrapMapScenario, EveryTrapGoesOffAndEveryObjectBreaksAsTheRulesSay) {
    const int fullHealth = HealthManager_Mobile::currentHealth;
    int score = ScoreManager_Mobile::score;
    int coins = NumberOfCoins_Mobile::score;
    ASSERT_EQ(score, 0);

    {
        SCOPED_TRACE("the thorn pokes down onto the character under the block");
        setDown(8.0f, 3.1f);
        EXPECT_TRUE(framesUntil([&] { return HealthManager_Mobile::currentHealth < fullHealth; }, seconds(8)));
        EXPECT_EQ(HealthManager_Mobile::currentHealth, fullHealth - 1);
        frames(60);
    }
    {
        SCOPED_TRACE("the lightning strikes the character under the cloud");
        const int before = HealthManager_Mobile::currentHealth;
        setDown(13.0f, 3.1f);
        EXPECT_TRUE(framesUntil([&] { return HealthManager_Mobile::currentHealth < before; }, seconds(3)));
        frames(60);
    }
    {
        SCOPED_TRACE("a bomb from the hatch explodes on the ground below it and goes");
        setDown(4.0f, 3.1f);
        ASSERT_TRUE(framesUntil([&] { return present("Bomb"); }, seconds(4.5f)));
        rt::GameObject* bomb = live("Bomb").front();
        EXPECT_NEAR(bomb->position().x, 18.0f, 0.01f);
        ASSERT_TRUE(framesUntil([&] { return exploded(*bomb); }, seconds(2)));
        EXPECT_LT(bomb->position().y, 3.6f) << "it went off on the ground";
        EXPECT_TRUE(framesUntil([&] { return !present("Bomb"); }, seconds(0.7f)));
    }
    {
        SCOPED_TRACE("walking into a mine sets it off, and it goes");
        const int before = HealthManager_Mobile::currentHealth;
        rt::GameObject& mine = object("Mine");
        setDown(21.8f, 3.1f);
        walkRight(true);
        EXPECT_TRUE(framesUntil([&] { return exploded(mine); }, seconds(2)));
        walkRight(false);
        EXPECT_EQ(HealthManager_Mobile::currentHealth, before - 1);
        frames(seconds(0.6f));
        EXPECT_FALSE(present("Mine"));
    }
    {
        SCOPED_TRACE("a shot sets off the hovering mine that listens to shots");
        rt::GameObject& mine = object("ShotMine");
        setDown(24.0f, 3.1f);
        frames(30);
        shoot();
        EXPECT_TRUE(framesUntil([&] { return exploded(mine); }, seconds(2)));
        EXPECT_TRUE(framesUntil([&] { return !present("ShotMine"); }, seconds(1)));
    }
    {
        SCOPED_TRACE("the bridge holds until the character steps on it");
        rt::GameObject& first = object("Bridge1");
        frames(60);
        EXPECT_NEAR(first.position().y, 2.85f, 1e-3f) << "nothing but the character moves it";
        setDown(29.0f, 3.1f);
        walkRight(true);
        frames(seconds(0.5f));
        walkRight(false);
        frames(seconds(1));
        EXPECT_LT(first.position().y, 2.0f) << "the piece the character stepped on fell";
        EXPECT_LT(player->position().y, 2.0f) << "and the character with it";
    }
    {
        SCOPED_TRACE("the crumbling block crumbles under the character and is back after a respawn, not before");
        rt::GameObject& block = object("CrumblingBlock");
        auto solid = [&] { return block.getComponent<rt::SpriteRenderer>()->enabled() && block.getComponent<rt::BoxCollider>()->enabled(); };
        setDown(37.0f, 6.5f);
        EXPECT_TRUE(framesUntil([&] { return !solid(); }, seconds(2)));
        frames(seconds(4));
        EXPECT_FALSE(solid()) << "a crumbled block stays away until the character respawns";
        scene().findObjectOfType<Quillmoor::LevelManager_Mobile>()->RespawnPlayer();
        frames(seconds(3));
        EXPECT_TRUE(solid());
    }
    {
        SCOPED_TRACE("entering the zone drops a boulder that breaks the crate");
        EXPECT_FALSE(present("Boulder"));
        setDown(40.0f, 3.1f);
        EXPECT_TRUE(framesUntil([&] { return !present("Crate"); }, seconds(3)));
        EXPECT_EQ(countLive("Boulder"), 1);
        EXPECT_EQ(live("Boulder").front()->localScale(), rt::Vec3(1.4f));
        EXPECT_EQ(countLive("CrateSplinters"), 1);
    }
    {
        SCOPED_TRACE("the pushed box slides to the ledge and falls straight down");
        rt::GameObject& box = object("PushableBox");
        rt::Body& boxBody = *box.getComponent<rt::Body>();
        setDown(45.5f, 3.1f);
        walkRight(true);
        EXPECT_TRUE(framesUntil([&] { return boxBody.constraints().freezeX; }, seconds(4))) << "it left the ground";
        walkRight(false);
        const float leftAt = box.position().x;
        EXPECT_GT(leftAt, 49.5f);
        EXPECT_TRUE(framesUntil([&] { return !boxBody.constraints().freezeX; }, seconds(2))) << "it landed";
        EXPECT_NEAR(box.position().x, leftAt, 1e-3f);
        EXPECT_NEAR(box.position().y, 2.48f, 0.05f);
    }
    {
        SCOPED_TRACE("three stomps break the coin box: three coins on the way, one more at the end, all collected");
        setDown(54.0f, 5.0f);
        EXPECT_TRUE(framesUntil([&] { return !present("StompedCoinBox"); }, seconds(6)));
        frames(seconds(2));
        EXPECT_EQ(ScoreManager_Mobile::score - score, 30 + 4 * 50);
        EXPECT_EQ(NumberOfCoins_Mobile::score - coins, 4);
        score = ScoreManager_Mobile::score;
        coins = NumberOfCoins_Mobile::score;
    }
    {
        SCOPED_TRACE("one shot breaks the other coin box and leaves its coin");
        setDown(56.3f, 2.1f);
        frames(20);
        shoot();
        EXPECT_TRUE(framesUntil([&] { return !present("ShotCoinBox"); }, seconds(2)));
        EXPECT_EQ(ScoreManager_Mobile::score - score, 30);
        walkRight(true);
        EXPECT_TRUE(framesUntil([&] { return NumberOfCoins_Mobile::score == coins + 1; }, seconds(2)));
        walkRight(false);
        score = ScoreManager_Mobile::score;
        coins = NumberOfCoins_Mobile::score;
    }
    {
        SCOPED_TRACE("a shot breaks the rock for no score and leaves its gem");
        setDown(60.3f, 2.1f);
        frames(20);
        shoot();
        EXPECT_TRUE(framesUntil([&] { return !present("ShotRock"); }, seconds(2)));
        EXPECT_EQ(ScoreManager_Mobile::score, score);
        EXPECT_EQ(countLive("Gem"), 1);
        walkRight(true);
        EXPECT_TRUE(framesUntil([&] { return !present("Gem"); }, seconds(2)));
        walkRight(false);
        EXPECT_EQ(ScoreManager_Mobile::score - score, 100);
        EXPECT_EQ(NumberOfCoins_Mobile::score - coins, 5);
        score = ScoreManager_Mobile::score;
    }
    {
        SCOPED_TRACE("the zone wears the other rock's strength out: it breaks and scores");
        setDown(64.5f, 2.1f);
        EXPECT_TRUE(framesUntil([&] { return !present("WornRock"); }, seconds(1)));
        EXPECT_EQ(ScoreManager_Mobile::score - score, 30);
        EXPECT_EQ(countLive("Gem"), 1);
    }
    {
        SCOPED_TRACE("the spring pad throws the character higher than its own jump");
        setDown(70.0f, 3.5f);
        float highest = 0.0f;
        rt::AnimationController& pad = *object("SpringPad").getComponent<rt::AnimationController>();
        bool sprang = false;
        eachFrameFor(1.2f, [&] {
            highest = std::max(highest, player->position().y);
            sprang = sprang || pad.isInState("Bounce");
        });
        EXPECT_GT(highest, 2.0f + 5.0f) << "a jump of 16 up climbs about 4.3";
        EXPECT_TRUE(sprang) << "the pad plays its bounce";
    }
    for (const char* gone : {"Mine", "ShotMine", "Crate", "StompedCoinBox", "ShotCoinBox", "ShotRock", "WornRock"}) {
        EXPECT_FALSE(present(gone)) << gone;
    }
    // Boxes 30 each, rocks 30 only by strength, coins 50 each (four from the stomped box, one from
    // the shot one), the collected gem 100 with its five coins.
    EXPECT_EQ(ScoreManager_Mobile::score, 30 + 4 * 50 + 30 + 50 + 100 + 30);
    EXPECT_EQ(NumberOfCoins_Mobile::score, 4 + 1 + 5);

    frames(seconds(2));
    for (const char* effect : {"Explosion", "CrumbleDust", "CrateSplinters", "CoinBoxBurst", "RockChips"}) {
        EXPECT_FALSE(present(effect)) << effect << " removes itself once played out";
    }
}

} // namespace
