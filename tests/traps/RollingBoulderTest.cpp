// The rolling boulders of level 26, played on the shipped map: the zone before the first dune
// makes its spawner drop a boulder onto the dune's slope, which rolls down at the character.
#include "support/GameFixture.hpp"

#include "player/HealthManager_Mobile.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/physics/Physics.hpp"

namespace {

using Quillmoor::HealthManager_Mobile;

// The first dune of the map: the zone the character enters, the sand between it and the slope,
// the top of the dune out of the boulder's way, and the pit behind the zone.
constexpr float kZoneX = 19.0f;
constexpr float kGround = 3.0f;
constexpr float kDuneTopX = 35.0f;
constexpr float kDuneTop = 7.0f;

class RollingBoulder : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadFile(rt::SceneLoader::resolveContentPath("levels/level26.tmj"), 26);
        player = &object("Player");
        frames(30);
    }

    void setDown(float x, float y) {
        player->setPosition({x, y, 0.0f});
        player->getComponent<rt::Body>()->setVelocity({0.0f, 0.0f});
        frames(1);
    }
    rt::GameObject* boulder() {
        const auto boulders = live("Boulder");
        return boulders.empty() ? nullptr : boulders.front();
    }
    static float seconds(float s) { return s / test::kFrame + 2; }

    rt::GameObject* player = nullptr;
};

TEST_F(RollingBoulder, ItRollsDownTheDuneAndHurtsTheCharacterInItsWayOnce) {
    const int fullHealth = HealthManager_Mobile::currentHealth;
    setDown(kZoneX, kGround + 0.1f);
    ASSERT_TRUE(framesUntil([&] { return boulder() != nullptr; }, seconds(1))) << "the zone drops a boulder";
    EXPECT_TRUE(framesUntil([&] { return HealthManager_Mobile::currentHealth < fullHealth; }, seconds(3)));
    EXPECT_EQ(HealthManager_Mobile::currentHealth, fullHealth - 1) << "one touch, one heart";
}

TEST_F(RollingBoulder, OneThatMeetsNobodyRollsOnIntoThePitBehind) {
    setDown(kZoneX, kGround + 0.1f);
    ASSERT_TRUE(framesUntil([&] { return boulder() != nullptr; }, seconds(1)));
    setDown(kDuneTopX, kDuneTop + 0.1f);
    const int fullHealth = HealthManager_Mobile::currentHealth;
    EXPECT_TRUE(framesUntil([&] { return boulder()->position().y < 0.0f; }, seconds(5)))
        << "it stops at " << boulder()->position().x << ", " << boulder()->position().y;
    EXPECT_LT(boulder()->position().x, kZoneX);
    EXPECT_EQ(HealthManager_Mobile::currentHealth, fullHealth);
}

} // namespace
