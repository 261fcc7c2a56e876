// Coin boxes, rocks and crates breaking, and the stomp that weakens a coin box: what each leaves
// behind, what it scores, and that it breaks once.
#include "traps/TrapFixture.hpp"

#include "traps/BoxScript_Mobile.hpp"
#include "traps/BoxStomper_Mobile.hpp"
#include "traps/Destroyer.hpp"
#include "traps/RockScript_Mobile.hpp"

namespace {

using namespace traptest;
using Quillmoor::BoxScript_Mobile;
using Quillmoor::BoxStomper_Mobile;
using Quillmoor::RockScript_Mobile;

class Breakables : public TrapFixture {
protected:
    BoxScript_Mobile* makeCoinBox(int strength, bool more, bool post) {
        rt::GameObject& object = *scene().createObject("CoinBox");
        object.setPosition({22.0f, 0.5f, 0.0f});
        object.setTag("Boxes");
        object.addComponent<rt::BoxCollider>();
        auto* box = object.addComponent<BoxScript_Mobile>();
        box->coinBox = original("CoinDrop");
        box->coinBoxMore = original("CoinBurst");
        box->crateEffects = original("Splinters");
        box->boxStrength = strength;
        box->More = more;
        box->post = post;
        box->pointsOnBreak = 40;
        return box;
    }

    RockScript_Mobile* makeRock(int strength) {
        rt::GameObject& object = *scene().createObject("Rock");
        object.setPosition({26.0f, 0.5f, 0.0f});
        object.addComponent<rt::BoxCollider>();
        auto* rock = object.addComponent<RockScript_Mobile>();
        rock->gemRock = original("Gem");
        rock->rockEffects = original("Rubble");
        rock->rockStrength = strength;
        rock->pointsOnRockBreak = 70;
        return rock;
    }
};

struct CoinBoxCase {
    const char* name;
    int strength;
    bool more;
    bool post;
    int stomps;  ///< of force 1, one a frame
    bool shot;   ///< then a shot
    int moreCoins;
    int coins;
    bool broken;
};

void PrintTo(const CoinBoxCase& c, std::ostream* out) { *out << c.name; }

class CoinBox : public Breakables, public ::testing::WithParamInterface<CoinBoxCase> {};

TEST_P(CoinBox, BreaksAfterItsStompsOrOneShot) {
    const CoinBoxCase& c = GetParam();
    buildFrame();
    BoxScript_Mobile* box = makeCoinBox(c.strength, c.more, c.post);
    play();
    frames(1);
    for (int i = 0; i < c.stomps; ++i) {
        if (countLive("CoinBox") == 0) break;
        box->giveForce(1);
        frames(1);
    }
    if (c.shot) box->onZoneEnter(visitorCollider("Fireball"));
    frames(2);

    EXPECT_EQ(copiesOf("CoinBurst"), c.moreCoins);
    EXPECT_EQ(copiesOf("CoinDrop"), c.coins);
    EXPECT_EQ(copiesOf("Splinters"), c.broken ? 1 : 0);
    EXPECT_EQ(countLive("CoinBox"), c.broken ? 0 : 1);
    EXPECT_EQ(ScoreManager_Mobile::score, c.broken ? 40 : 0);
    EXPECT_EQ(LevelControlScript::ScopeAmount, ScoreManager_Mobile::score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoinBox,
    ::testing::Values(CoinBoxCase{"NoStrengthBreaksUntouched", 0, false, false, 0, false, 0, 1, true},
                      CoinBoxCase{"ThreeStompsWithMore", 3, true, false, 3, false, 3, 1, true},
                      CoinBoxCase{"ThreeStompsWithMoreAndPost", 3, true, true, 3, false, 3, 0, true},
                      CoinBoxCase{"TwoStompsAreNotEnough", 3, false, false, 2, false, 0, 0, false},
                      CoinBoxCase{"OneShotWhateverItsStrength", 9, false, false, 0, true, 0, 1, true},
                      CoinBoxCase{"AShotWithPostLeavesNoCoins", 9, false, true, 0, true, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Breakables, AShotAndTheLastStompInOneFrameBreakTheBoxOnce) {
    buildFrame();
    BoxScript_Mobile* box = makeCoinBox(1, false, false);
    play();
    frames(1);
    box->giveForce(1);
    box->onZoneEnter(visitorCollider("Fireball"));
    frames(2);
    EXPECT_EQ(copiesOf("CoinDrop"), 1);
    EXPECT_EQ(ScoreManager_Mobile::score, 40);
}

TEST_F(Breakables, ARockBrokenByAShotLeavesItsGemAndScoresNothing) {
    buildFrame();
    RockScript_Mobile* rock = makeRock(5);
    play();
    frames(1);
    rock->onZoneEnter(visitorCollider("Player"));
    frames(1);
    EXPECT_EQ(countLive("Rock"), 1) << "only shots break rocks";
    rock->onZoneEnter(visitorCollider("Fireball"));
    rock->giveForce(5);
    frames(2);
    EXPECT_EQ(countLive("Rock"), 0);
    EXPECT_EQ(copiesOf("Gem"), 1);
    EXPECT_EQ(copiesOf("Rubble"), 1);
    EXPECT_EQ(ScoreManager_Mobile::score, 0);
}

TEST_F(Breakables, ARockWhoseStrengthIsUsedUpBreaksOnceAndScores) {
    buildFrame();
    RockScript_Mobile* rock = makeRock(2);
    play();
    frames(1);
    rock->giveForce(1);
    frames(1);
    EXPECT_EQ(countLive("Rock"), 1);
    rock->giveForce(1);
    frames(3);
    EXPECT_EQ(countLive("Rock"), 0);
    EXPECT_EQ(copiesOf("Gem"), 1);
    EXPECT_EQ(copiesOf("Rubble"), 1);
    EXPECT_EQ(ScoreManager_Mobile::score, 70);
    EXPECT_EQ(live("Gem").back()->position(), rt::Vec3(26.0f, 0.5f, 0.0f)) << "where the rock was";
}

TEST_F(Breakables, ACrateBreaksAtTheTouchOfADestroyerOrAnActionButton) {
    buildFrame();
    std::vector<Corvane::Ledgeworks::Destroyer*> crates;
    for (int i = 0; i < 3; ++i) {
        rt::GameObject& object = *scene().createObject("Crate" + std::to_string(i));
        object.addComponent<rt::BoxCollider>();
        crates.push_back(object.addComponent<Corvane::Ledgeworks::Destroyer>());
        crates.back()->crateEffects = original("Splinters");
    }
    play();
    frames(1);
    crates[0]->onContactEnter(visitor("Player"));
    crates[1]->onContactEnter(visitor("Destroyer"));
    crates[2]->onContactEnter(visitor("ActionButton"));
    frames(1);
    EXPECT_EQ(countLive("Crate0"), 1);
    EXPECT_EQ(countLive("Crate1"), 0);
    EXPECT_EQ(countLive("Crate2"), 0);
    EXPECT_EQ(copiesOf("Splinters"), 2);
}

TEST_F(Breakables, AStompWeakensTheBoxAndBouncesTheStomperUpKeepingItsSpeedAcross) {
    buildFrame();
    BoxScript_Mobile* box = makeCoinBox(3, false, false);
    rt::GameObject& jumper = *scene().createObject("Jumper");
    auto* body = jumper.addComponent<rt::Body>();
    body->setGravityScale(0.0f);
    rt::GameObject& feet = *scene().createObject("Feet", &jumper);
    auto* stomper = feet.addComponent<BoxStomper_Mobile>();
    stomper->forceToGive = 2;
    stomper->bounceOnBox = 12.0f;
    play();
    frames(1);
    body->setVelocity({2.5f, -30.0f});
    stomper->onZoneEnter(visitorCollider("Rocks"));
    EXPECT_EQ(box->boxStrength, 3) << "only boxes are stomped";
    stomper->onZoneEnter(*box->gameObject().getComponent<rt::BoxCollider>());
    EXPECT_EQ(box->boxStrength, 1);
    EXPECT_EQ(body->velocity(), rt::Vec2(2.5f, 12.0f));
}

} // namespace
