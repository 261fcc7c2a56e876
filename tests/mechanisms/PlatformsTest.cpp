// The moving ground: loop platforms and their events, the back-and-forth path walk, half-turn
// platforms, spinners, wheels, extending ground, the carrier and the indicator.
#include "mechanisms/MechanismFixture.hpp"

#include "mechanisms/ConvMove.hpp"
#include "mechanisms/ExtendableGround.hpp"
#include "mechanisms/MovingPlatform.hpp"
#include "mechanisms/MvPlatformVisiblePoints_Mobile.hpp"
#include "mechanisms/PlatformRotate.hpp"
#include "mechanisms/Platform_I.hpp"
#include "mechanisms/Rotate.hpp"
#include "mechanisms/WheelController.hpp"

namespace {

using mechtest::zTurn;
using Corvane::Ledgeworks::MvPlatformVisiblePoints_Mobile;
using Quillmoor::ConvMove;
using Quillmoor::ExtendableGround;

class Platforms : public mechtest::MechanismFixture {
protected:
    struct Loop {
        MovingPlatform* mover;
        rt::GameObject* platform;
        test::Probe* entered;
        test::Probe* exited;
    };

    // A platform on a path of the given points, held still until MoveTru.
    Loop loop(const std::vector<rt::Vec3>& at, int first = 0) {
        emptyScene();
        rt::GameObject& holder = place("Holder");
        holder.addComponent<rt::Body>()->setType(rt::BodyType::Kinematic);
        Loop made{holder.addComponent<MovingPlatform>(), &place("Platform", at.empty() ? rt::Vec3(0.0f) : at[0]), nullptr, nullptr};
        for (size_t i = 0; i < at.size(); ++i) made.mover->points.push_back(&place("P" + std::to_string(i), at[i]));
        made.mover->platform = made.platform;
        made.mover->pointSelection = first;
        made.mover->SpeedPlatform = 2.0f;
        made.entered = &counterOn(made.mover->OnEnter, "Entered");
        made.exited = &counterOn(made.mover->OnExit, "Exited");
        play();
        return made;
    }

    // An extending piece showing its retracted look, with its collider off, not yet awake.
    ExtendableGround& extendingPiece(const std::string& name, float timeOn, float timeAnim, float timeOf) {
        rt::GameObject& root = place(name);
        rt::GameObject& piece = place("Piece", {}, &root);
        auto& ground = *root.addComponent<ExtendableGround>();
        ground.Extendable = &piece;
        ground.Collider = root.addComponent<rt::BoxCollider>();
        ground.Sprites = {mechtest::look("retracted"), mechtest::look("half"), mechtest::look("out")};
        ground.TimeOn = timeOn;
        ground.TimeAnim = timeAnim;
        ground.TimeOf = timeOf;
        piece.addComponent<rt::SpriteRenderer>()->sprite = ground.Sprites[0];
        ground.Collider->setEnabled(false);
        return ground;
    }
};

TEST_F(Platforms, ALoopPlatformVisitsEveryPointInOrderAndStartsOverWithoutTurningBack) {
    Loop l = loop({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    l.mover->MoveTru();
    std::vector<int> heading;
    std::vector<rt::Vec3> arrivals;
    int last = l.mover->pointSelection;
    eachFrameFor(7.0f, [&] {
        if (l.mover->pointSelection == last) return;
        last = l.mover->pointSelection;
        heading.push_back(last);
        arrivals.push_back(l.platform->position());
    });
    // From the first point: 2 + 2 + sqrt(8) units at 2 per second is one loop in 3.4 s.
    EXPECT_EQ(heading, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    ASSERT_GE(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[1], rt::Vec3(2, 0, 0)) << "it lands exactly on each point";
    EXPECT_EQ(arrivals[2], rt::Vec3(2, 2, 0));
}

TEST_F(Platforms, ItsEventsTellOnEveryFrameWhetherItHeadsForTheFirstPointEvenWhileStill) {
    Loop l = loop({{0, 0, 0}, {3, 0, 0}});
    frames(10);
    EXPECT_EQ(l.platform->position(), rt::Vec3(0.0f)) << "MoveStart is clear: it stays";
    // It stood on point 0 in the first frame, so it heads for point 1 from then on.
    EXPECT_EQ(l.entered->counter, 10);
    EXPECT_EQ(l.exited->counter, 0);

    l.mover->MoveTru();
    int exitedBefore = l.exited->counter;
    ASSERT_TRUE(framesUntil([&] { return l.mover->pointSelection == 0; }, 200));
    frames(5);
    EXPECT_EQ(l.exited->counter - exitedBefore, 6) << "raised while it heads back to point 0";
}

TEST_F(Platforms, APathOfOnePointIsReachedAndKept) {
    Loop l = loop({{1, 1, 0}});
    l.platform->setPosition({-1, 1, 0});
    l.mover->MoveTru();
    runFor(2.0f);
    EXPECT_EQ(l.platform->position(), rt::Vec3(1, 1, 0));
    EXPECT_EQ(l.mover->pointSelection, 0);
    EXPECT_GT(l.exited->counter, 100);
}

TEST_F(Platforms, SpeedResetShowsOnceMovingAndMoveFalsStopsIt) {
    Loop l = loop({{0, 0, 0}, {40, 0, 0}});
    l.mover->MoveSpedRes();
    frames(30);
    EXPECT_EQ(l.platform->position().x, 0.0f);
    l.mover->MoveTru();
    runFor(1.0f);
    EXPECT_NEAR(l.platform->position().x, 8.0f, 0.2f);
    l.mover->MoveFals();
    const float stopped = l.platform->position().x;
    runFor(0.5f);
    EXPECT_EQ(l.platform->position().x, stopped);
}

TEST_F(Platforms, DelayStartsThePlatformAfterDelayTimeAndKeepsRestartingIt) {
    Loop l = loop({{0, 0, 0}, {40, 0, 0}});
    l.mover->Delay = true;
    l.mover->DelayTime = 0.5f;
    runFor(0.45f);
    EXPECT_FALSE(l.mover->MoveStart);
    runFor(0.1f);
    EXPECT_TRUE(l.mover->MoveStart);
    // A pending MoveTru arrives on about every frame from now on.
    l.mover->MoveFals();
    frames(2);
    EXPECT_TRUE(l.mover->MoveStart);
}

TEST_F(Platforms, MotionFollowsTheTimeScale) {
    Loop l = loop({{0, 0, 0}, {40, 0, 0}});
    l.mover->MoveTru();
    rt::Time::setTimeScale(0.1f);
    frames(60);
    EXPECT_NEAR(l.platform->position().x, 0.2f, 0.01f);
    rt::Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_NEAR(l.platform->position().x, 0.2f, 0.01f);
    rt::Time::setTimeScale(1.0f);
}

TEST_F(Platforms, AnActionButtonStandingOnThePlatformRidesAsItsChild) {
    Loop l = loop({{0, 0, 0}, {3, 0, 0}});
    rt::GameObject& crate = place("Crate");
    crate.setTag("ActionButton");
    rt::GameObject& ball = place("Ball");
    l.mover->onContactEnter(crate);
    l.mover->onContactEnter(ball);
    EXPECT_EQ(crate.parent(), &l.mover->gameObject());
    EXPECT_EQ(ball.parent(), nullptr);
    l.mover->onContactExit(crate);
    EXPECT_EQ(crate.parent(), nullptr);
}

struct WalkCase {
    int points;
    std::vector<int> order;
};

TEST_F(Platforms, ThePathWalkGoesBackAndForthWithEachEndOnce) {
    const WalkCase cases[] = {
        {3, {0, 1, 2, 1, 0, 1, 2, 1}},
        {2, {0, 1, 0, 1, 0}},
        {1, {0, 0, 0}},
        {4, {0, 1, 2, 3, 2, 1, 0, 1}},
    };
    for (const WalkCase& c : cases) {
        emptyScene();
        auto& list = *place("Path").addComponent<MvPlatformVisiblePoints_Mobile>();
        for (int i = 0; i < c.points; ++i) list.Points.push_back(&place(std::to_string(i)));
        auto walk = list.GetPathEnumerator();
        std::vector<int> seen;
        for (size_t i = 0; i < c.order.size(); ++i) {
            ASSERT_TRUE(walk.moveNext());
            seen.push_back(std::stoi(walk.current()->name()));
        }
        EXPECT_EQ(seen, c.order) << c.points << " points";
    }
    emptyScene();
    auto& empty = *place("Empty").addComponent<MvPlatformVisiblePoints_Mobile>();
    auto walk = empty.GetPathEnumerator();
    EXPECT_FALSE(walk.moveNext()) << "an empty list yields nothing";
    EXPECT_FALSE(walk.moveNext());
}

TEST_F(Platforms, AHalfTurnPlatformSnapsOntoEachStopAndPausesThere) {
    emptyScene();
    rt::GameObject& plank = place("Plank");
    auto& turn = *plank.addComponent<PlatformRotate>();
    turn.SpeedRotate = 90.0f;
    turn.Delay = 1.0f;
    play();
    runFor(1.9f);
    EXPECT_NEAR(zTurn(plank), 171.0f, 2.0f);
    runFor(0.2f);
    EXPECT_NEAR(zTurn(plank), 180.0f, 1e-3f) << "snapped onto the stop two degrees early";
    // The stop came at 178 degrees, about 1.98 s in; the pause lasts until about 2.98 s.
    runFor(0.75f);
    EXPECT_NEAR(zTurn(plank), 180.0f, 1e-3f) << "paused for Delay";
    runFor(1.0f);
    EXPECT_GT(zTurn(plank), 180.0f);
    ASSERT_TRUE(framesUntil([&] { return zTurn(plank) < 1.0f; }, 200));
    EXPECT_NEAR(zTurn(plank), 0.0f, 1e-3f);
    runFor(0.9f);
    EXPECT_NEAR(zTurn(plank), 0.0f, 1e-3f);
}

TEST_F(Platforms, AHalfTurnThatOvershootsInOneFrameStillStopsAt180) {
    emptyScene();
    rt::GameObject& plank = place("Plank");
    auto& turn = *plank.addComponent<PlatformRotate>();
    turn.SpeedRotate = 177.0f * 60.0f;
    turn.Delay = 1.0f;
    play();
    frames(1);
    ASSERT_LT(zTurn(plank), 178.0f);
    turn.SpeedRotate = 182.0f * 60.0f;
    frames(1);
    EXPECT_NEAR(zTurn(plank), 180.0f, 1e-3f);
}

TEST_F(Platforms, ASpinnerTurnsAtItsRateScaledByTimeInItsDirectionAndWaitsForItsDelay) {
    emptyScene();
    auto& left = *place("Left").addComponent<Rotate>();
    left.SpeedRotate = 45.0f;
    auto& right = *place("Right").addComponent<Rotate>();
    right.SpeedRotate = 45.0f;
    right.RotateRight = true;
    auto& late = *place("Late").addComponent<Rotate>();
    late.SpeedRotate = 45.0f;
    late.Delay = true;
    late.DelayTime = 1.0f;
    play();
    runFor(1.0f);
    EXPECT_NEAR(zTurn(left.gameObject()), 45.0f, 1.0f);
    EXPECT_NEAR(zTurn(right.gameObject()), 315.0f, 1.0f);
    EXPECT_NEAR(zTurn(late.gameObject()), 0.0f, 1e-3f);
    rt::Time::setTimeScale(0.1f);
    frames(60);
    EXPECT_NEAR(zTurn(left.gameObject()), 49.5f, 1.0f) << "a tenth of the rate in weapon 3's slow motion";
    rt::Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_NEAR(zTurn(left.gameObject()), 49.5f, 1.0f) << "still while paused";
    rt::Time::setTimeScale(1.0f);
    runFor(1.0f);
    EXPECT_GT(zTurn(late.gameObject()), 10.0f);
}

TEST_F(Platforms, AWheelTurnsAtItsSpeedWhateverTheFrameRate) {
    for (float fps : {60.0f, 144.0f, 30.0f}) {
        emptyScene();
        rt::GameObject& wheel = place("Wheel");
        wheel.addComponent<rt::Body>()->setType(rt::BodyType::Kinematic);
        wheel.addComponent<rt::CircleCollider>();
        wheel.addComponent<WheelController>()->Speed = 40.0f;
        play();
        frames(static_cast<int>(fps * 2.0f), 1.0f / fps);
        EXPECT_NEAR(zTurn(wheel), 80.0f, 2.5f) << fps << " frames per second";
    }
}

TEST_F(Platforms, ExtendingGroundComesOutAndGoesBackOnItsCycle) {
    emptyScene();
    ExtendableGround& ground = extendingPiece("Extending", 1.0f, 0.25f, 1.0f);
    play();

    struct Stage {
        float after;
        int look;
        bool solid;
    };
    // One cycle is 2.5 s; the next one starts at once.
    const Stage stages[] = {{0.9f, 0, false}, {0.2f, 1, true}, {0.25f, 2, true}, {1.0f, 1, true},
                            {0.25f, 0, false}, {0.9f, 0, false}, {0.2f, 1, true}};
    for (const Stage& s : stages) {
        runFor(s.after);
        EXPECT_EQ(ground.Render->sprite, ground.Sprites[static_cast<size_t>(s.look)]) << "at " << rt::Time::time();
        EXPECT_EQ(ground.Collider->enabled(), s.solid) << "at " << rt::Time::time();
    }
}

TEST_F(Platforms, ADelayedPieceStartsItsFirstCycleAfterDelayTime) {
    emptyScene();
    ExtendableGround& ground = extendingPiece("Extending", 0.5f, 0.2f, 1.0f);
    ground.Delay = true;
    ground.DelayTime = 2.0f;
    play();
    runFor(2.4f);
    EXPECT_FALSE(ground.Collider->enabled());
    runFor(0.2f);
    EXPECT_TRUE(ground.Collider->enabled());
}

TEST_F(Platforms, TheClassWideOffHoldsEveryPieceInUntilItsOnCoroutine) {
    emptyScene();
    std::vector<ExtendableGround*> pieces;
    for (int i = 0; i < 2; ++i) pieces.push_back(&extendingPiece("Extending" + std::to_string(i), 0.5f, 0.2f, 5.0f));
    play();
    runFor(1.0f);
    ASSERT_TRUE(pieces[0]->Collider->enabled());
    ExtendableGround::Off = true;
    frames(1);
    for (auto* g : pieces) {
        EXPECT_FALSE(g->Collider->enabled());
        EXPECT_EQ(g->Render->sprite, g->Sprites[0]);
    }
    runFor(8.0f);
    EXPECT_FALSE(pieces[0]->Collider->enabled()) << "no cycle starts while Off is set";

    pieces[0]->OnCoroutine();
    EXPECT_FALSE(ExtendableGround::Off);
    runFor(0.6f);
    EXPECT_TRUE(pieces[0]->Collider->enabled());
    EXPECT_FALSE(pieces[1]->Collider->enabled()) << "the other piece waits for its own OnCoroutine";
}

TEST_F(Platforms, TheIndicatorFollowsItsEnabledStateOnceTheWiringHasToggledIt) {
    const rt::Sprite off = mechtest::look("mech/indicator/off");
    const rt::Sprite on = mechtest::look("mech/indicator/on");
    for (bool noFalse : {false, true}) {
        emptyScene();
        rt::GameObject& lamp = place("Lamp");
        auto& shown = *lamp.addComponent<rt::SpriteRenderer>();
        auto& indicator = *lamp.addComponent<Platform_I>();
        indicator.sprite = {off, on};
        indicator.render = &shown;
        indicator.NoFalse = noFalse;
        play();
        frames(1);
        EXPECT_EQ(shown.sprite, noFalse ? on : off) << "the start look";
        indicator.TurnOff();
        EXPECT_EQ(shown.sprite, off);
        indicator.TurnOn();
        EXPECT_EQ(shown.sprite, on);
    }
}

TEST_F(Platforms, TheCarrierTakesTheCharacterAlongAndKeepsItUpright) {
    leveltest::Frame f = buildFrame();
    rt::GameObject& carrier = place("Carrier", {2, 0, 0});
    auto& carry = *carrier.addComponent<ConvMove>();
    play();
    frames(1);
    carrier.setEulerAngles({0, 0, 30});
    f.player->setEulerAngles({0, 0, 12});
    frames(1);
    EXPECT_NEAR(zTurn(*f.player), 0.0f, 1e-3f) << "upright on every frame, carried or not";

    rt::GameObject& stranger = place("Stranger");
    carry.onContactEnter(stranger);
    EXPECT_EQ(stranger.parent(), nullptr);
    carry.onContactEnter(*f.player);
    EXPECT_EQ(f.player->parent(), &carrier);
    carrier.setEulerAngles({0, 0, 75});
    frames(1);
    EXPECT_NEAR(zTurn(*f.player), 0.0f, 1e-3f) << "a turning carrier never tilts the character";
    carry.DeletP();
    EXPECT_EQ(f.player->parent(), nullptr);
    carry.onContactEnter(*f.player);
    carry.onContactExit(*f.player);
    EXPECT_EQ(f.player->parent(), nullptr);
}

} // namespace
