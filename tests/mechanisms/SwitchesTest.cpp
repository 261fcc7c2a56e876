// Switches and gates: floor buttons and shot targets with their events, doors with one or two
// locks and their lamps, the class-wide closing flag, the links that wire switches from Tiled,
// and the small event targets (trapdoor, late animation, object shown at start, effect).
#include "mechanisms/MechanismFixture.hpp"

#include "mechanisms/ActionButton.hpp"
#include "mechanisms/BottmDor.hpp"
#include "mechanisms/Delay.hpp"
#include "mechanisms/Distroy.hpp"
#include "mechanisms/Doorway.hpp"
#include "mechanisms/False.hpp"
#include "rt/core/Log.hpp"

#include <algorithm>

namespace {

using leveltest::fieldOf;

const rt::Color kGreen(10.0f / 255.0f, 225.0f / 255.0f, 0.0f, 1.0f);
const rt::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

class Switches : public mechtest::MechanismFixture {
protected:
    struct Button {
        ActionButton* button;
        rt::SpriteRenderer* sprite;
        test::Probe* pressed;
        test::Probe* released;
    };

    Button button(bool floor) {
        emptyScene();
        rt::GameObject& object = place("Button");
        Button made{nullptr, object.addComponent<rt::SpriteRenderer>(), nullptr, nullptr};
        made.button = object.addComponent<ActionButton>();
        made.button->ButoonBottom = floor;
        made.button->sprites = {mechtest::look("mech/switch/on"), mechtest::look("mech/switch/off")};
        made.pressed = &counterOn(made.button->OnEnter, "Pressed");
        made.released = &counterOn(made.button->OnExit, "Released");
        play();
        frames(1);
        return made;
    }

    rt::GameObject& tagged(const std::string& tag) {
        rt::GameObject& object = place(tag + "Visitor");
        object.setTag(tag);
        return object;
    }

    rt::Collider& shot() {
        rt::GameObject& object = tagged("Fireball");
        return *object.addComponent<rt::CircleCollider>();
    }

    bool pressedLook(const Button& b) const { return b.sprite->sprite == b.button->sprites[0]; }
};

TEST_F(Switches, AFloorButtonIsHeldByTheCharacterOrAnActionButtonObjectAndIgnoresOthers) {
    Button b = button(true);
    struct Visitor {
        const char* tag;
        bool holds;
    };
    for (Visitor v : {Visitor{"Player", true}, Visitor{"ActionButton", true}, Visitor{"Enemy", false}, Visitor{"Fireball", false}}) {
        const int before = b.pressed->counter;
        rt::GameObject& other = tagged(v.tag);
        for (int step = 0; step < 3; ++step) b.button->onContactStay(other);
        EXPECT_EQ(b.pressed->counter - before, v.holds ? 3 : 0) << v.tag << ": raised on every physics step held";
        const int releasedBefore = b.released->counter;
        b.button->onContactExit(other);
        EXPECT_EQ(b.released->counter - releasedBefore, v.holds ? 1 : 0) << v.tag;
    }
    b.button->onZoneEnter(shot());
    EXPECT_EQ(b.pressed->counter, 6) << "a floor button ignores shots";
}

TEST_F(Switches, AFloorButtonHeldByACrateAndTheCharacterIsReleasedOnlyWhenBothHaveLeft) {
    leveltest::Frame f = buildFrame();
    play();
    rt::GameObject& pad = spawn("templates/mechanisms/floor_button.json", {3, 0, 0});
    auto& b = *pad.getComponent<ActionButton>();
    b.sprites = {mechtest::look("pressed"), mechtest::look("released")};
    test::Probe& pressed = counterOn(b.OnEnter, "Pressed");
    test::Probe& released = counterOn(b.OnExit, "Released");
    rt::GameObject& crate = place("Crate", {2.9f, 0.8f, 0});
    crate.setTag("ActionButton");
    crate.setLayer(0);
    crate.addComponent<rt::Body>();
    crate.addComponent<rt::BoxCollider>()->setSize({0.6f, 0.6f});
    f.player->setPosition({3.3f, 1.0f, 0});
    runFor(1.0f);
    ASSERT_GT(pressed.counter, 40) << "held on every physics step";
    EXPECT_EQ(pad.getComponent<rt::SpriteRenderer>()->sprite, b.sprites[0]);

    crate.setActive(false);
    frames(1);
    EXPECT_EQ(released.counter, 1) << "one of two leaving releases it once";
    const int held = pressed.counter;
    frames(2);
    EXPECT_GT(pressed.counter, held) << "the character still standing presses it again";

    f.player->setPosition({8, 1, 0});
    runFor(0.5f);
    const int afterLeaving = pressed.counter;
    runFor(0.5f);
    EXPECT_EQ(pressed.counter, afterLeaving);
    EXPECT_EQ(released.counter, 2);
    EXPECT_EQ(pad.getComponent<rt::SpriteRenderer>()->sprite, b.sprites[1]);
}

TEST_F(Switches, APushableBoxSetDownOnAFloorButtonHoldsItDown) {
    leveltest::Frame f = buildFrame();
    play();
    f.player->setPosition({8, 1, 0});
    rt::GameObject& pad = spawn("templates/mechanisms/floor_button.json", {3, 0, 0});
    test::Probe& pressed = counterOn(pad.getComponent<ActionButton>()->OnEnter, "Pressed");
    spawn("templates/objects/pushable_box.json", {3, 1.2f, 0});
    runFor(1.0f);
    EXPECT_GT(pressed.counter, 40) << "the box a level pushes onto a button keeps its door open";
}

TEST_F(Switches, AShotTargetIsPressedOnceAndSpringsBackAfterItsTime) {
    Button b = button(false);
    b.button->OnDisable = true;
    b.button->Timer = 2.0f;
    b.button->onContactStay(tagged("Player"));
    b.button->onZoneEnter(*tagged("Player").addComponent<rt::BoxCollider>());
    EXPECT_EQ(b.pressed->counter, 0) << "only shots press a target";

    b.button->onZoneEnter(shot());
    b.button->onZoneEnter(shot());
    EXPECT_EQ(b.pressed->counter, 1) << "a second hit within Timer is ignored";
    EXPECT_TRUE(pressedLook(b));
    runFor(1.9f);
    EXPECT_EQ(b.released->counter, 0);
    runFor(0.2f);
    EXPECT_EQ(b.released->counter, 1);
    EXPECT_FALSE(pressedLook(b));
    b.button->onZoneEnter(shot());
    EXPECT_EQ(b.pressed->counter, 2) << "armed again after springing back";
}

TEST_F(Switches, ATargetWithoutSpringBackStaysPressedForGood) {
    Button b = button(false);
    b.button->onZoneEnter(shot());
    runFor(5.0f);
    b.button->onZoneEnter(shot());
    EXPECT_EQ(b.pressed->counter, 1);
    EXPECT_EQ(b.released->counter, 0);
    EXPECT_TRUE(pressedLook(b));
}

class Gates : public mechtest::MechanismFixture {
protected:
    Doorway& gate(const std::string& file, rt::Vec3 at = rt::Vec3(0.0f)) {
        return *spawn("templates/mechanisms/" + file, at).getComponent<Doorway>();
    }
    void startEmpty() {
        emptyScene();
        play();
    }
    static float height(const Doorway& d) { return d.Dor->position().y - d.gameObject().position().y; }
    static rt::Color lamp(const rt::Ref<rt::GameObject>& l) { return l->getComponent<rt::SpriteRenderer>()->color; }
};

TEST_F(Gates, ATwoLockDoorOpensOnlyWhileBothLocksAreOpenAndThenStaysOpenForGood) {
    startEmpty();
    Doorway& d = gate("gate_two_locks.json");
    const float open = d.currentPoint->position().y;
    d.Unlock1();
    runFor(2.0f);
    EXPECT_EQ(height(d), 0.0f) << "one lock of two stays home";
    EXPECT_EQ(lamp(d.indicator_1), kGreen);
    EXPECT_EQ(lamp(d.indicator_2), kRed) << "the designer's colour until its first call";
    EXPECT_TRUE(d.indicator_2->activeSelf());

    d.Unlock2();
    runFor(0.5f);
    EXPECT_NEAR(height(d), d.moveSpeed * 0.5f, 0.05f);
    d.Lock2();
    EXPECT_EQ(lamp(d.indicator_2), kRed);
    runFor(2.0f);
    EXPECT_EQ(height(d), 0.0f) << "closed home below the open height";

    d.Unlock2();
    runFor(3.0f);
    EXPECT_NEAR(d.Dor->position().y, open, 1e-4f);
    EXPECT_TRUE(d.FinallyOpen);
    d.Lock1();
    d.Lock2();
    EXPECT_EQ(lamp(d.indicator_1), kGreen) << "a finally open door keeps its lamps green";
    runFor(1.0f);
    EXPECT_NEAR(d.Dor->position().y, open, 1e-4f);
}

TEST_F(Gates, ASingleLockDoorSlidesHomeWhenLockedBeforeTheTopAndStaysOpenOnceThere) {
    startEmpty();
    Doorway& d = gate("gate.json");
    runFor(0.1f);
    EXPECT_FALSE(d.indicator_2->activeSelf()) << "the second lamp is hidden";
    d.Unlock1();
    runFor(0.5f);
    d.Lock1();
    EXPECT_EQ(lamp(d.indicator_1), kRed);
    runFor(1.0f);
    EXPECT_EQ(height(d), 0.0f);

    d.Unlock1();
    runFor(2.0f);
    d.Lock1();
    runFor(2.0f);
    EXPECT_NEAR(height(d), d.currentPoint->localPosition().y, 1e-4f);
    EXPECT_TRUE(d.FinallyOpen);
}

TEST_F(Gates, AClosingDoorGoesHomeFromAnyHeightAndTwiceAsFastBelowTheTop) {
    startEmpty();
    Doorway& d = gate("gate.json");
    d.Time_Close = true;
    d.Unlock1();
    runFor(2.0f);
    EXPECT_FALSE(d.FinallyOpen);
    const float top = height(d);
    const float step = d.moveSpeed * test::kFrame;
    d.Lock1();
    frames(1);
    EXPECT_NEAR(top - height(d), step, 1e-4f) << "one closing step from the open height";
    frames(1);
    EXPECT_NEAR(top - height(d), 3.0f * step, 1e-4f) << "two in each frame below it";
    runFor(2.0f);
    EXPECT_EQ(height(d), 0.0f);
}

TEST_F(Gates, OnceTheBossFightHasBegunEveryDoorClosesAgainAndNoneIsFinallyOpen) {
    startEmpty();
    Doorway& single = gate("gate.json");
    Doorway& pair = gate("gate_two_locks.json", {4, 0, 0});
    for (Doorway* d : {&single, &pair}) {
        d->Unlock1();
        d->Unlock2();
    }
    runFor(2.0f);
    ASSERT_TRUE(single.FinallyOpen);
    Doorway::PrClose = true;
    frames(1);
    EXPECT_FALSE(single.FinallyOpen);
    EXPECT_TRUE(single.Time_Close);
    single.Lock1();
    pair.Lock1();
    EXPECT_EQ(lamp(single.indicator_1), kRed);
    runFor(3.0f);
    EXPECT_EQ(height(single), 0.0f);
    EXPECT_NEAR(height(pair), pair.currentPoint->localPosition().y, 1e-4f) << "an open two-lock door stays open";

    // The flag outlives the scene: a door of a level loaded later closes as well.
    startEmpty();
    Doorway& later = gate("gate.json");
    later.Unlock1();
    runFor(2.0f);
    EXPECT_FALSE(later.FinallyOpen);
    later.Lock1();
    runFor(2.0f);
    EXPECT_EQ(height(later), 0.0f);
}

TEST_F(Gates, SwitchLinksWireAButtonToOneAndATwoLockGateFromTemplateOverrides) {
    loadDocument({{"name", "Wired"},
                  {"objects",
                   {{{"template", "templates/mechanisms/gate.json"}, {"name", "One"}, {"position", {5, 0}}},
                    {{"template", "templates/mechanisms/gate_two_locks.json"}, {"name", "Two"}, {"position", {9, 0}}},
                    {{"template", "templates/mechanisms/floor_button.json"},
                     {"name", "Pad"},
                     {"overrides",
                      {{"SwitchLink.target", {{"ref", "One"}}},
                       {"SwitchLink.pressed", "Unlock1"},
                       {"SwitchLink.released", "Lock1"},
                       {"Link2/SwitchLink.target", {{"ref", "Two"}}},
                       {"Link2/SwitchLink.pressed", "Unlock2"}}}},
                    {{"template", "templates/mechanisms/target.json"},
                     {"name", "Mark"},
                     {"overrides", {{"SwitchLink.target", {{"ref", "Two"}}}, {"SwitchLink.pressed", "Unlock1"}}}}}}},
                 "wired.json");
    auto& pad = *object("Pad").getComponent<ActionButton>();
    auto& mark = *object("Mark").getComponent<ActionButton>();
    auto& one = *object("One").getComponent<Doorway>();
    auto& two = *object("Two").getComponent<Doorway>();
    pad.onContactStay(object("Pad"));
    rt::GameObject& player = place("Stand-in");
    player.setTag("Player");
    pad.onContactStay(player);
    EXPECT_EQ(fieldOf(one, "Open_1"), true);
    EXPECT_EQ(fieldOf(two, "Open_2"), true);
    EXPECT_EQ(fieldOf(two, "Open_1"), false);
    rt::GameObject& fireball = place("Fireball");
    fireball.setTag("Fireball");
    mark.onZoneEnter(*fireball.addComponent<rt::CircleCollider>());
    EXPECT_EQ(fieldOf(two, "Open_1"), true);
    pad.onContactExit(player);
    EXPECT_EQ(fieldOf(one, "Open_1"), false);
    EXPECT_EQ(fieldOf(two, "Open_2"), true) << "the second link has no release operation";
}

TEST_F(Gates, ASwitchLinkToAnOperationNoComponentHasSaysSoOnce) {
    rt::takeLogLines();
    loadDocument({{"name", "Miswired"},
                  {"objects",
                   {{{"template", "templates/mechanisms/gate.json"}, {"name", "One"}},
                    {{"template", "templates/mechanisms/floor_button.json"},
                     {"name", "Pad"},
                     {"overrides", {{"SwitchLink.target", {{"ref", "One"}}}, {"SwitchLink.pressed", "Unlock9"}}}}}}},
                 "miswired.json");
    const auto lines = rt::takeLogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SwitchLink on Pad: One has no operation 'Unlock9'"), 1);
    EXPECT_TRUE(object("Pad").getComponent<ActionButton>()->OnEnter.empty());
}

TEST_F(Gates, TheSmallTargetsDropShowAnimateLateAndSpawn) {
    startEmpty();
    rt::GameObject& trap = spawn("templates/mechanisms/trapdoor.json", {0, 5, 0});
    rt::GameObject& banner = spawn("templates/mechanisms/late_banner.json", {3, 0, 0});
    rt::GameObject& shown = spawn("templates/mechanisms/shown_at_start.json", {5, 0, 0});
    rt::GameObject& spawner = spawn("templates/mechanisms/effect_spawner.json", {7, 2, 0});
    frames(2);
    auto& animator = *banner.getComponent<rt::AnimationController>();
    EXPECT_EQ(animator.speed, 0.0f);
    EXPECT_TRUE(rt::require(shown.findChild("Shown"), "Shown")->activeSelf());

    runFor(1.0f);
    EXPECT_NEAR(trap.findChild("Plank")->position().y, 5.0f, 1e-4f) << "held until told";
    trap.getComponent<BottmDor>()->PlayTrue();
    runFor(0.5f);
    EXPECT_LT(trap.findChild("Plank")->position().y, 3.0f) << "falls under gravity";

    runFor(0.6f);
    EXPECT_EQ(animator.speed, banner.getComponent<Delay>()->Anim_Speed);

    spawner.getComponent<Distroy>()->Destrou();
    frames(1);
    const auto effects = live("DeathEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->position(), spawner.position());
    EXPECT_EQ(countLive("EffectSpawner"), 1) << "the spawner stays";
}

} // namespace
