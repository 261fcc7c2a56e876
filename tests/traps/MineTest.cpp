// Mines: what sets one off, and that it goes off once - one effect, one sound, hidden, no
// longer solid, gone after secondsToDestroy.
#include "traps/TrapFixture.hpp"

#include "rt/audio/Audio.hpp"
#include "traps/MineExplosive_Mobile.hpp"

namespace {

using namespace traptest;
using Corvane::Ledgeworks::MineExplosive_Mobile;

class Mine : public TrapFixture {
protected:
    struct Made {
        rt::GameObject* object;
        MineExplosive_Mobile* mine;
        rt::BoxCollider* box;
        rt::SpriteRenderer* sprite;
    };

    Made makeMine(bool bomb) {
        rt::GameObject& object = *scene().createObject("Mine");
        object.setPosition({25.0f, 0.25f, 0.0f});
        Made made{&object, nullptr, object.addComponent<rt::BoxCollider>(), object.addComponent<rt::SpriteRenderer>()};
        object.addComponent<rt::SoundSource>()->playOnAwake = false;
        made.mine = object.addComponent<MineExplosive_Mobile>();
        made.mine->explosionEffect = original("Blast");
        made.mine->secondsToDestroy = 0.5f;
        made.mine->Bomb = bomb;
        return made;
    }

    bool exploded(const Made& m) { return copiesOf("Blast") > 0 && !m.sprite->enabled() && m.box->isTrigger(); }
};

struct Trigger {
    const char* tag;
    bool shot; ///< enters the zone (a shot) rather than touching
    bool bomb;
    bool explodes;
};

TEST_F(Mine, GoesOffOnTheTouchesAndShotsItListensTo) {
    const Trigger cases[] = {
        {"Player", false, false, true},  {"Rocks", false, false, true},    {"Ground", false, false, true},
        {"MetalBox", false, false, true}, {"Boxes", false, false, true},   {"ActionButton", false, false, true},
        {"Enemy", false, false, false},  {"Fireball", true, false, false}, {"Fireball", true, true, true},
        {"Player", true, true, false},
    };
    buildFrame();
    std::vector<Made> mines;
    for (size_t i = 0; i < std::size(cases); ++i) mines.push_back(makeMine(cases[i].bomb));
    play();
    frames(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Trigger& c = cases[i];
        SCOPED_TRACE(std::string(c.tag) + (c.shot ? " entering" : " touching") + (c.bomb ? ", Bomb set" : ""));
        const int before = copiesOf("Blast");
        if (c.shot) mines[i].mine->onZoneEnter(visitorCollider(c.tag));
        else mines[i].mine->onContactEnter(visitor(c.tag));
        EXPECT_EQ(copiesOf("Blast") - before, c.explodes ? 1 : 0);
        EXPECT_EQ(mines[i].box->isTrigger(), c.explodes);
        EXPECT_EQ(mines[i].sprite->enabled(), !c.explodes);
    }
}

TEST_F(Mine, ExplodesOnceAndGoesAfterItsDelay) {
    buildFrame();
    Made touched = makeMine(true);
    Made shot = makeMine(true);
    play();
    frames(2);
    touched.mine->onContactEnter(visitor("Player"));
    touched.mine->onZoneEnter(visitorCollider("Fireball"));
    shot.mine->onZoneEnter(visitorCollider("Fireball"));
    shot.mine->onZoneEnter(visitorCollider("Fireball"));
    shot.mine->onContactEnter(visitor("Player"));
    EXPECT_TRUE(exploded(touched));
    EXPECT_TRUE(exploded(shot));
    EXPECT_EQ(copiesOf("Blast"), 2) << "one explosion per mine";

    runFor(0.4f);
    EXPECT_EQ(countLive("Mine"), 2);
    runFor(0.2f);
    EXPECT_EQ(countLive("Mine"), 0);
}

TEST_F(Mine, TheCharacterLandingOnOneSetsItOff) {
    Frame f = buildFrame();
    Made mine = makeMine(false);
    mine.box->setSize({0.6f, 0.5f});
    play();
    frames(2);
    f.player->setPosition({25.0f, 2.0f, 0.0f});
    ASSERT_TRUE(framesUntil([&] { return copiesOf("Blast") > 0; }, 120)) << "the touch comes through physics";
    EXPECT_TRUE(exploded(mine));
}

} // namespace
