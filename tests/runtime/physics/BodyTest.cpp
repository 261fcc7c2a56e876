// Bodies, transforms and materials on the physics service: resting, constraints, kinematic moves,
// hierarchy, shared materials, smooth ground, interpolation and scene documents.
#include "rt/core/Dump.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Draw.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using rt::Vec2;
using rt::Vec3;

// Fixture for physics tests: build objects in scene_ with the helpers, hand the scene to the
// engine with start(), then advance time with steps(). Tests that loop over cases call SetUp and
// TearDown themselves around each case to get a fresh engine and scene.
class PhysicsBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        rt::registerPhysics(rt::Registry::global());
        // The reset comes before addService, because a reset also removes services; one test uses
        // that to run without physics.
        rt::Engine::instance().reset();
        rt::Engine::instance().addService(rt::makePhysicsService());
        scene_ = std::make_unique<rt::Scene>("physics", -1);
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    // Returns a pointer the scene owns. It stays usable after start(), since the scene moves to
    // the engine as a whole.
    rt::GameObject* object(const std::string& name, Vec2 at, rt::GameObject* parent = nullptr) {
        rt::GameObject* o = scene_->createObject(name, parent);
        o->setPosition(Vec3(at, 0.0f));
        return o;
    }
    // With the default size a box reaches 0.5 from its centre, which is where resting heights of
    // 0.5 in the tests come from. The body is dynamic unless its type is changed.
    rt::Body* box(const std::string& name, Vec2 at, Vec2 size = Vec2(1.0f)) {
        rt::GameObject* o = object(name, at);
        rt::Body* body = o->addComponent<rt::Body>();
        o->addComponent<rt::BoxCollider>()->setSize(size);
        return body;
    }
    // The object sits at the origin, so the points are world positions until a test moves it.
    rt::EdgeCollider* ground(const std::string& name, std::vector<Vec2> points, bool loop = false) {
        auto* edge = object(name, Vec2(0.0f))->addComponent<rt::EdgeCollider>();
        edge->setPoints(std::move(points));
        edge->setLoop(loop);
        return edge;
    }
    // Gives scene_ away and leaves it null, so object(), box() and ground() must be called before
    // this, or after another SetUp.
    void start(Vec2 gravity) {
        scene_->setSettings({{"gravity", {gravity.x, gravity.y}}});
        rt::Engine::instance().setScene(std::move(scene_));
    }
    // Each frame of 0.02 s runs one physics step, so 50 steps are one second. The expected
    // distances in these tests are worked out from that.
    static void steps(int count) {
        for (int i = 0; i < count; ++i) rt::Engine::instance().frame(0.02f);
    }

    // Owned here while the scene is being built; empty after start().
    std::unique_ptr<rt::Scene> scene_;
};

/// Runs a function in every physics step, before the world steps.
class StepHook : public rt::Component {
public:
    // Must be set before the first step, since calling an empty std::function throws.
    std::function<void()> run;
    void fixedUpdate() override { run(); }
};

// Both an open chain and a closed loop have to stop a falling box.
TEST_F(PhysicsBodyTest, BoxComesToRestOnChainGroundAndShowsInTheDump) {
    const struct {
        const char* name;
        std::vector<Vec2> points;
        bool loop;
    } grounds[] = {
        {"open line", {{-10, 0}, {10, 0}}, false},
        {"counter-clockwise loop", {{-10, -1}, {10, -1}, {10, 0}, {-10, 0}}, true},
    };
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.name);
        // googletest has already called this once; the repeat replaces that unused scene, and
        // gives the second ground an engine without the first one's objects.
        SetUp();
        ground("Ground", g.points, g.loop);
        rt::Body* body = box("Box", Vec2(0, 2));
        start(Vec2(0, -10));
        // The drop from 2 to 0.5 takes about 0.55 s under gravity 10, so two seconds leave time to
        // settle.
        steps(100);
        // The box's half height above ground at y 0, with slack for the small gap or overlap a
        // solver leaves at contacts.
        EXPECT_NEAR(body->position().y, 0.5f, 0.03f);
        EXPECT_NEAR(body->position().x, 0.0f, 1e-3f);
        EXPECT_LT(rt::length(body->velocity()), 0.01f);
        const rt::Json dumped = rt::Dump::object(body->gameObject())["body"];
        EXPECT_EQ(dumped["type"], "dynamic");
        EXPECT_EQ(dumped["velocity"].size(), 2u);
        EXPECT_EQ(dumped["constraints"], rt::Json::array());
        TearDown();
    }
}

// Mass and inertia square a shape's size and distance: past a sound float they would stop the
// physics engine, so such a shape is refused with one line and the rest of the world steps.
TEST_F(PhysicsBodyTest, ShapesTooLargeForTheirMassAreRefused) {
    box("Huge", Vec2(0.0f), Vec2(1e38f));
    rt::Body* wide = box("Wide", Vec2(0.0f, 10.0f));
    wide->gameObject().getComponent<rt::BoxCollider>()->setOffset(Vec2(3e38f, 0.0f));
    rt::GameObject* ball = object("Ball", Vec2(5.0f, 0.0f));
    ball->addComponent<rt::Body>();
    ball->addComponent<rt::CircleCollider>()->setRadius(3e38f);
    rt::Body* crate = box("Crate", Vec2(20.0f, 5.0f));
    ground("Ground", {{10, 0}, {30, 0}});
    start(Vec2(0.0f, -10.0f));
    steps(100);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f) << "the rest of the world steps on";
    const std::vector<std::string> lines = rt::takeLogLines();
    for (const char* name : {"'Huge': size or offset is too large", "'Wide': size or offset is too large",
                             "'Ball': radius or offset is too large"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(name) != std::string::npos; }))
            << name << " in " << ::testing::PrintToString(lines);
    }
}

// Box2D stops the process on an angle that is not finite; the body takes none instead, and the
// collider of a placement that is no number is refused with one line.
TEST_F(PhysicsBodyTest, ATurnThatIsNoNumberCountsAsNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rt::Body* spun = box("Spun", Vec2(0.0f, 2.0f));
    spun->gameObject().setRotation(rt::Quat(nan, nan, nan, nan));
    rt::Body* crate = box("Crate", Vec2(3.0f, 2.0f));
    ground("Ground", {{-5, 0}, {5, 0}});
    start(Vec2(0.0f, -10.0f));
    steps(100);
    EXPECT_EQ(spun->rotation(), 0.0f);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f) << "the rest of the world steps on";
    const std::vector<std::string> lines = rt::takeLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("'Spun': the object's placement is not finite") != std::string::npos; }))
        << ::testing::PrintToString(lines);
}

// All three types get the same velocity and gravity. Dynamic follows both, kinematic follows its
// velocity alone, and static ignores both and reads back a velocity of zero.
TEST_F(PhysicsBodyTest, BodyTypesMoveAsTheirKindDoes) {
    const struct {
        rt::BodyType type;
        Vec2 expected;
        Vec2 velocityAfter;
    } cases[] = {
        // Semi-implicit Euler: 50 steps of 0.02 s under -10 fall 10 * 0.02^2 * 50 * 51 / 2.
        {rt::BodyType::Dynamic, {1.0f, -5.1f}, {1.0f, -10.0f}},
        {rt::BodyType::Kinematic, {1.0f, 0.0f}, {1.0f, 0.0f}},
        {rt::BodyType::Static, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rt::EnumNames<rt::BodyType>::names[static_cast<int>(c.type)]);
        SetUp();
        rt::Body* body = box("Box", Vec2(0.0f));
        body->setType(c.type);
        body->setVelocity(Vec2(1, 0));
        start(Vec2(0, -10));
        steps(50);
        EXPECT_NEAR(body->position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(body->position().y, c.expected.y, 1e-2f);
        EXPECT_NEAR(body->velocity().x, c.velocityAfter.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.velocityAfter.y, 1e-3f);
        TearDown();
    }
}

// Switches a running body from dynamic to kinematic, to static and back to dynamic.
TEST_F(PhysicsBodyTest, TypeChangedAtRunTimeTakesEffectAtTheNextStep) {
    rt::Body* body = box("Box", Vec2(0.0f));
    start(Vec2(0, -10));
    steps(10);
    body->setType(rt::BodyType::Kinematic);
    // Read right after the switch and before a step: the change keeps the speed gained by falling,
    // and the body goes on at that speed.
    const Vec2 falling = body->velocity();
    steps(10);
    EXPECT_NEAR(body->velocity().y, falling.y, 1e-4f) << "no longer accelerated by gravity";
    body->setType(rt::BodyType::Static);
    const Vec2 stopped = body->position();
    steps(5);
    EXPECT_EQ(body->position(), stopped);
    EXPECT_EQ(body->velocity(), Vec2(0.0f));
    body->setType(rt::BodyType::Dynamic);
    // The body starts from rest again, so this one step lowers it by just 0.2 * 0.02 = 0.004,
    // enough for the strict comparison.
    steps(1);
    EXPECT_LT(body->position().y, stopped.y);
}

TEST_F(PhysicsBodyTest, AServiceAddedToARunningSceneTakesUpItsBodies) {
    // Drops the service that SetUp added, so the scene starts with no physics at all.
    rt::Engine::instance().reset();
    rt::Body* body = box("Box", Vec2(0.0f));
    start(Vec2(0, -10));
    steps(5);
    EXPECT_EQ(body->position(), Vec2(0.0f)) << "nothing moves without the service";
    rt::Engine::instance().addService(rt::makePhysicsService());
    steps(5);
    // Five steps fall 10 * 0.02^2 * 15 = 0.06, counted from when the service joined.
    EXPECT_LT(body->position().y, -0.05f);
}

// Checks frozen axes against contact, an initial velocity, a spin and gravity, with a free spin as
// the counterpart.
TEST_F(PhysicsBodyTest, ConstraintsHoldFrozenAxesAgainstPushesVelocityAndGravity) {
    const struct {
        const char* name;
        rt::BodyConstraints constraints;
        Vec2 velocity;
        float spin;
        Vec2 gravity;
        // In the "set while moving" row, 10 steps at 3 m/s cover 0.6 m before x is frozen, while y
        // goes on for the full second and reaches 2.
        int freezeAfter; ///< steps before the constraints are set (0: from the start)
        bool pushed;     ///< another box runs into this one from the left
        Vec3 expected;   ///< x, y, rotation after 50 steps
    } cases[] = {
        {"freezeX pushed", {true, false, false}, {0, 0}, 0, {0, 0}, 0, true, {0, 0, 0}},
        {"freezeX set while moving", {true, false, false}, {3, 2}, 0, {0, 0}, 10, false, {0.6f, 2, 0}},
        {"freezeY under gravity", {false, true, false}, {1, 0}, 0, {0, -10}, 0, false, {1, 0, 0}},
        {"freezeX and freezeY pushed", {true, true, false}, {0, 0}, 0, {0, -10}, 0, true, {0, 0, 0}},
        {"freezeRotation given a spin", {false, false, true}, {0, 0}, 90, {0, 0}, 0, false, {0, 0, 0}},
        {"free spin", {}, {0, 0}, 90, {0, 0}, 0, false, {0, 0, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rt::Body* body = box("Held", Vec2(0.0f));
        body->setVelocity(c.velocity);
        body->setAngularVelocity(c.spin);
        // Constraints set before start() and on a live body are separate cases; the second is
        // handled after the first steps below.
        if (c.freezeAfter == 0) body->setConstraints(c.constraints);
        rt::Body* pusher = nullptr;
        if (c.pushed) {
            // The facing sides are 2 m apart, so at 6 m/s the pusher hits after about a third of a
            // second, well inside the 50 steps.
            pusher = box("Pusher", Vec2(-3, 0));
            pusher->setVelocity(Vec2(6, 0));
            // Keeps the pusher level in the row with gravity, where it would otherwise fall and
            // miss the held box.
            pusher->setGravityScale(0.0f);
        }
        start(c.gravity);
        steps(c.freezeAfter);
        if (c.freezeAfter > 0) body->setConstraints(c.constraints);
        // The total stays 50 steps whatever freezeAfter is, so the expected values all describe
        // one second.
        steps(50 - c.freezeAfter);
        EXPECT_NEAR(body->position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(body->position().y, c.expected.y, 1e-3f);
        // Rotation is in degrees: a spin of 90 for one second ends at 90.
        EXPECT_NEAR(body->rotation(), c.expected.z, 0.5f);
        if (c.constraints.freezeX) {
            // Exact, not near: no remainder of a push or of gravity may stay on a frozen axis.
            EXPECT_EQ(body->velocity().x, 0.0f);
        }
        if (c.constraints.freezeY) {
            EXPECT_EQ(body->velocity().y, 0.0f);
        }
        if (pusher) {
            // Two unit boxes touch with their centres 1 m apart, so the pusher may not get past -1
            // but for 0.01 of slack.
            EXPECT_LT(pusher->position().x, -0.99f) << "the held box gave way";
        }
        TearDown();
    }
}

// Covers a short move and one too long to travel in a step. Both must arrive after one step and
// leave no velocity behind.
TEST_F(PhysicsBodyTest, KinematicMovePositionArrivesInOneStepAndRestoresItsVelocity) {
    const struct {
        const char* name;
        Vec2 target;
    } cases[] = {{"short move travels", {0.5f, 0.25f}}, {"long move teleports", {30, -4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rt::Body* body = box("Platform", Vec2(0.0f));
        body->setType(rt::BodyType::Kinematic);
        start(Vec2(0, -10));
        // One step first, so the move is made on a body that is already being simulated.
        steps(1);
        body->movePosition(c.target);
        EXPECT_EQ(body->position(), Vec2(0.0f)) << "a kinematic move waits for the step";
        steps(1);
        EXPECT_NEAR(body->position().x, c.target.x, 1e-4f);
        EXPECT_NEAR(body->position().y, c.target.y, 1e-4f);
        // Covering 0.5 m in one step of 0.02 s means 25 m/s. If such a speed were left on the
        // body, it would run on past the target in the next steps.
        EXPECT_EQ(body->velocity(), Vec2(0.0f));
        steps(5);
        EXPECT_NEAR(body->position().x, c.target.x, 1e-4f) << "the move lasts one step";
        TearDown();
    }
}

TEST_F(PhysicsBodyTest, KinematicPlatformMovedStepByStepCarriesARider) {
    auto grip = std::make_shared<rt::PhysicsMaterial>();
    // High friction on both colliders, so the rider is dragged along and does not slide.
    grip->friction = 10.0f;
    rt::Body* platform = box("Platform", Vec2(0.0f), Vec2(6, 0.5f));
    platform->setType(rt::BodyType::Kinematic);
    platform->gameObject().getComponent<rt::BoxCollider>()->setMaterial(grip);
    // Platform half height 0.25 plus rider half height 0.5 is 0.75; the extra 0.01 starts the
    // boxes just apart.
    rt::Body* rider = box("Rider", Vec2(0, 0.76f));
    rider->gameObject().getComponent<rt::BoxCollider>()->setMaterial(grip);
    // The hook runs before the world steps, so each move is carried out in that same step. 0.04 m
    // per step is 2 m/s, or 2 m over the 50 steps.
    platform->gameObject().addComponent<StepHook>()->run = [platform] {
        platform->movePosition(platform->position() + Vec2(0.04f, 0.0f));
    };
    start(Vec2(0, -10));
    steps(50);
    EXPECT_NEAR(platform->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(rider->position().x - platform->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(rider->position().y, 0.76f, 0.03f);
}

// The parent is moved with translate, not movePosition, and the child body must take on the same
// shift whether or not the parent has a body.
TEST_F(PhysicsBodyTest, ChildBodyIsCarriedByAParentMovedByCode) {
    const struct {
        const char* name;
        bool parentIsPlatform; ///< a kinematic platform the child stands on, under gravity
    } cases[] = {{"plain parent, floating child", false}, {"kinematic platform, standing child", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rt::GameObject* parent = object("Parent", Vec2(0.0f));
        if (c.parentIsPlatform) {
            parent->addComponent<rt::Body>()->setType(rt::BodyType::Kinematic);
            parent->addComponent<rt::BoxCollider>()->setSize(Vec2(6, 0.5f));
        }
        rt::GameObject* child = object("Child", Vec2(1, 0.76f), parent);
        rt::Body* body = child->addComponent<rt::Body>();
        child->addComponent<rt::BoxCollider>();
        // Without a platform nothing holds the child up, so gravity is switched off for it.
        if (!c.parentIsPlatform) body->setGravityScale(0.0f);
        parent->addComponent<StepHook>()->run = [parent] { parent->translate(Vec3(0.05f, 0, 0)); };
        start(Vec2(0, -10));
        steps(40);
        EXPECT_NEAR(parent->position().x, 2.0f, 1e-4f);
        // The child starts at 1 and is shifted by 40 * 0.05 = 2. More than 3 would mean the
        // carrying was counted twice, for instance by the hierarchy and by friction.
        EXPECT_NEAR(body->position().x, 3.0f, 1e-3f);
        EXPECT_NEAR(body->position().y, 0.76f, 0.03f);
        TearDown();
    }
}

// A child body takes over shifts that code gives its parent, but not motion that physics gives the
// parent.
TEST_F(PhysicsBodyTest, AParentsOwnPhysicsDoesNotDragAChildBody) {
    rt::GameObject* parent = object("Parent", Vec2(0.0f));
    rt::GameObject* child = object("Child", Vec2(1, 0.76f), parent);
    rt::Body* floating = child->addComponent<rt::Body>();
    floating->setGravityScale(0.0f);
    child->addComponent<rt::BoxCollider>();
    parent->addComponent<StepHook>()->run = [parent] { parent->translate(Vec3(0.05f, 0, 0)); };
    start(Vec2(0, -10));
    // The parent still has no body in this step, so the child joins the simulation first.
    steps(1);
    // Joining after its child, the parent must still be written back before it.
    rt::Body* falling = parent->addComponent<rt::Body>();
    steps(40);
    // 40 steps under gravity 10 fall 10 * 0.02^2 * 40 * 41 / 2 = 3.28.
    EXPECT_LT(falling->position().y, -3.0f);
    EXPECT_NEAR(floating->position().y, 0.76f, 1e-3f) << "a child body follows code moves, not its parent's fall";
    // 41 shifts: one before the parent got its body and 40 after.
    EXPECT_NEAR(floating->position().x, 1.0f + 41 * 0.05f, 1e-3f);
}

TEST_F(PhysicsBodyTest, MovingABodyByCodeTeleportsItAndKeepsItsVelocity) {
    rt::Body* body = box("Box", Vec2(0.0f));
    start(Vec2(0, -10));
    steps(10);
    // About -2 after 10 steps, as each adds -0.2.
    const float fallSpeed = body->velocity().y;
    body->gameObject().setPosition(Vec3(5, 5, 0));
    steps(1);
    EXPECT_NEAR(body->position().x, 5.0f, 1e-4f);
    // Gravity is added to the speed before the body moves: -2 becomes -2.2, and 5 - 2.2 * 0.02
    // gives 4.956. A velocity derived from the jump to (5, 5) would be far off.
    EXPECT_NEAR(body->position().y, 5.0f + (fallSpeed - 0.2f) * 0.02f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, fallSpeed - 0.2f, 1e-4f);
}

// An impulse changes velocity by impulse / mass at once; a force adds force / mass * 0.02 over its
// step. So 2 on 0.5 kg gives 4, and 10 on 2 kg gives 0.1.
TEST_F(PhysicsBodyTest, ForcesAndImpulsesChangeVelocityByMass) {
    const struct {
        const char* name;
        float mass;
        Vec2 force;
        Vec2 impulse;
        float expected;
    } cases[] = {
        {"impulse on 2 kg", 2.0f, {0, 0}, {2, 0}, 1.0f},
        {"impulse on 0.5 kg", 0.5f, {0, 0}, {2, 0}, 4.0f},
        {"force for one step on 2 kg", 2.0f, {10, 0}, {0, 0}, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rt::Body* body = box("Box", Vec2(0.0f), Vec2(2, 0.5f));
        body->setMass(c.mass);
        // No gravity and no ground, so nothing else alters the velocity.
        start(Vec2(0.0f));
        steps(1);
        // Both are applied in each case; the unused one is zero and must have no effect.
        body->addForce(c.force);
        body->addImpulse(c.impulse);
        steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
        steps(3);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << "a force lasts one step";
        TearDown();
    }
}

// A material can be edited while bodies use it, and the change reaches the colliders that share
// the object.
TEST_F(PhysicsBodyTest, ChangingASharedMaterialChangesEveryColliderUsingIt) {
    ground("Ground", {{-20, 0}, {60, 0}});
    auto shared = std::make_shared<rt::PhysicsMaterial>();
    shared->friction = 1.0f;
    // A copy with equal values but its own identity, so the third box shows that sharing counts
    // and not equal content.
    auto own = std::make_shared<rt::PhysicsMaterial>(*shared);
    // Starts 0.015 above its resting height. The boxes are 10 m apart, so at 5 m/s none reaches
    // the next within the 65 steps.
    rt::Body* first = box("First", Vec2(0, 0.515f));
    rt::Body* second = box("Second", Vec2(10, 0.515f));
    rt::Body* third = box("Third", Vec2(20, 0.515f));
    first->gameObject().getComponent<rt::BoxCollider>()->setMaterial(shared);
    second->gameObject().getComponent<rt::BoxCollider>()->setMaterial(shared);
    third->gameObject().getComponent<rt::BoxCollider>()->setMaterial(own);
    for (rt::Body* b : {first, second, third}) b->setVelocity(Vec2(5, 0));
    start(Vec2(0, -10));
    steps(5);
    // The speed at the moment friction goes away; the first two boxes must keep it from here on.
    const float sliding = first->velocity().x;
    ASSERT_LT(sliding, 4.8f) << "friction slows the boxes at first";
    // Changed on the material alone, with no call to a collider or body.
    shared->friction = 0.0f;
    steps(60);
    EXPECT_NEAR(first->velocity().x, sliding, 0.05f);
    EXPECT_NEAR(second->velocity().x, sliding, 0.05f);
    // The box with its own copy keeps its friction and comes to a stop.
    EXPECT_LT(third->velocity().x, 0.01f);
}

// Slides shapes over ground with a vertex at each metre and compares them with the same shapes on
// one unbroken edge. Catching on a vertex would show as lost distance, lost speed or a hop.
TEST_F(PhysicsBodyTest, ShapesSlideAcrossTileSeamsAsOnOneLongEdge) {
    // Tile ground: a vertex every metre, as merged tile outlines have.
    std::vector<Vec2> tiledLine, tiledLoop;
    for (int x = -5; x <= 45; ++x) tiledLine.emplace_back(x, 0.0f);
    tiledLoop = {{-5, -1}, {45, -1}};
    // The top is added from right to left after the bottom went left to right, so the loop runs
    // counter-clockwise with its solid side below.
    for (int x = 45; x >= -5; --x) tiledLoop.emplace_back(x, 0.0f);
    const struct {
        const char* name;
        std::vector<Vec2> points;
        bool loop;
    } grounds[] = {{"tiled line", tiledLine, false}, {"tiled loop", tiledLoop, true}};
    enum class Slider { Box, UprightCapsule, LyingCapsule };
    // Builds through object(), so it must be called after SetUp has made the case's scene and
    // before start().
    auto addSlider = [this](Slider kind, const std::string& name, float baseY) {
        rt::GameObject* o = object(name, Vec2(0.0f));
        rt::Body* body = o->addComponent<rt::Body>();
        rt::Collider* collider = nullptr;
        // The box's value; the capsules replace it with half their height, 0.8 upright and 0.4
        // lying, so that baseY can mean the ground level.
        float halfHeight = 0.5f;
        if (kind == Slider::Box) {
            collider = o->addComponent<rt::BoxCollider>();
        } else {
            auto* capsule = o->addComponent<rt::CapsuleCollider>();
            const bool upright = kind == Slider::UprightCapsule;
            capsule->setSize(upright ? Vec2(0.8f, 1.6f) : Vec2(1.6f, 0.8f));
            capsule->setDirection(upright ? rt::CapsuleDirection::Vertical : rt::CapsuleDirection::Horizontal);
            halfHeight = upright ? 0.8f : 0.4f;
            collider = capsule;
        }
        auto slippery = std::make_shared<rt::PhysicsMaterial>();
        slippery->friction = 0.0f;
        collider->setMaterial(slippery);
        // Freezes rotation only, so an upright capsule cannot tip over and change the comparison.
        body->setConstraints({false, false, true});
        o->setPosition(Vec3(0, baseY + halfHeight + 0.015f, 0));
        body->setVelocity(Vec2(8, 0));
        return body;
    };
    for (const auto& g : grounds) {
        for (Slider kind : {Slider::Box, Slider::UprightCapsule, Slider::LyingCapsule}) {
            SCOPED_TRACE(std::string(g.name) + ", slider " + std::to_string(static_cast<int>(kind)));
            SetUp();
            ground("Tiles", g.points, g.loop);
            rt::EdgeCollider* reference = ground("Reference", {{-5, 0}, {45, 0}});
            // Fifty metres lower, so the two sliders never meet while sharing the same x range.
            reference->gameObject().setPosition(Vec3(0, -50, 0));
            rt::Body* onTiles = addSlider(kind, "OnTiles", 0.0f);
            rt::Body* onEdge = addSlider(kind, "OnEdge", -50.0f);
            start(Vec2(0, -10));
            steps(200);
            EXPECT_NEAR(onTiles->position().x, onEdge->position().x, 1e-3f);
            // 8 m/s for 200 steps of 0.02 s is 32 m, which ends well before the ground does at 45.
            EXPECT_NEAR(onTiles->position().x, 32.0f, 0.05f);
            EXPECT_NEAR(onTiles->velocity().x, 8.0f, 0.01f);
            EXPECT_LT(std::abs(onTiles->velocity().y), 0.05f);
            TearDown();
        }
    }
}

// Drawing lags behind the simulation: the offset leads from the body's current position back to a
// point between its last two steps.
TEST_F(PhysicsBodyTest, InterpolatingBodiesAreDrawnBetweenTheirLastTwoSteps) {
    rt::Body* smooth = box("Smooth", Vec2(0.0f));
    smooth->setInterpolation(rt::Interpolation::Interpolate);
    rt::Body* plain = box("Plain", Vec2(0, 5));
    for (rt::Body* b : {smooth, plain}) b->setVelocity(Vec2(1, 0));
    start(Vec2(0.0f));
    rt::Engine::instance().frame(0.02f);
    // The frame is used up by exactly one step with no time left over, so the body is drawn where
    // it was before that step: 1 m/s * 0.02 s behind.
    EXPECT_NEAR(rt::RenderPlacement::offset(smooth->gameObject()).x, -0.02f, 1e-5f);
    rt::Engine::instance().frame(0.01f);
    // 0.01 s is too short for another step but is half of one, so the drawn place moves halfway
    // and the lag shrinks to 0.01.
    EXPECT_NEAR(rt::RenderPlacement::offset(smooth->gameObject()).x, -0.01f, 1e-5f);
    EXPECT_EQ(rt::RenderPlacement::offset(plain->gameObject()), Vec3(0.0f));
    smooth->setInterpolation(rt::Interpolation::None);
    rt::Engine::instance().frame(0.01f);
    // Switching interpolation off must drop the offset; a leftover one would keep the object drawn
    // beside its body.
    EXPECT_EQ(rt::RenderPlacement::offset(smooth->gameObject()), Vec3(0.0f));
}

// Loads a document with valid and faulty fields. The faults are reported one by one while the rest
// of the scene is still built and runs.
TEST_F(PhysicsBodyTest, SceneDocumentsUseShortNamesAndReportBadValues) {
    const rt::Json document = rt::Json::parse(R"({
        "name": "doc", "settings": {"gravity": [0, -20]},
        "objects": [
            {"name": "Ground", "components": [
                {"type": "EdgeCollider", "fields": {"points": [[-5, 0], [5, 0]], "material": {"friction": 0.2}}}]},
            {"name": "Crate", "position": [0, 3], "components": [
                {"type": "Body", "fields": {"mass": 3, "constraints": ["freezeRotation"], "interpolation": "interpolate"}},
                {"type": "BoxCollider", "fields": {"size": [1, 1], "isTrigger": false}}]},
            {"name": "Broken", "position": [20, 0], "components": [
                {"type": "Body", "fields": {"constraints": ["freezeZ"], "type": "floating"}},
                {"type": "CircleCollider", "fields": {"material": "../secrets"}}]}
        ]})");
    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadDocument(document, "doc.json", -1, report);
    ASSERT_TRUE(scene);
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(report.faults.size(), 3u);
    EXPECT_NE(report.faults[0].line.find("Body.constraints"), std::string::npos) << report.faults[0];
    EXPECT_NE(report.faults[1].line.find("Body.type"), std::string::npos) << report.faults[1];
    EXPECT_NE(report.faults[2].line.find("CircleCollider.material"), std::string::npos) << report.faults[2];
    rt::Engine::instance().setScene(std::move(scene));
    EXPECT_EQ(rt::Physics::gravity(), Vec2(0, -20));
    steps(100);
    rt::Body* crate = rt::find("Crate")->getComponent<rt::Body>();
    EXPECT_EQ(crate->mass(), 3.0f);
    EXPECT_TRUE(crate->constraints().freezeRotation);
    // The fall from 3 to the resting height of 0.5 takes half a second under gravity 20, so 100
    // steps are ample.
    EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
    // Index 0 is the Body, the first component listed for Crate. The dump must use the same short
    // names as the document.
    const rt::Json fields = rt::Dump::object(crate->gameObject())["components"][0]["fields"];
    EXPECT_EQ(fields["constraints"], rt::Json::parse(R"(["freezeRotation"])"));
    EXPECT_EQ(fields["interpolation"], "interpolate");
}

/// Resolves content paths into a scratch folder, as the content root would.
class ScratchContent : public rt::LoadContext {
public:
    explicit ScratchContent(std::filesystem::path root) : root_(std::move(root)) {}
    // The fields read through this context are materials and constraints, which name no scene
    // objects, so there is nothing to look up.
    rt::GameObject* resolvePath(std::string_view) override { return nullptr; }
    std::string contentPath(std::string_view relative) const override { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

TEST_F(PhysicsBodyTest, MaterialsLoadByNameOnceAndInlineOnesAreChecked) {
    const auto root = std::filesystem::temp_directory_path() / ("quillmoor-materials-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "materials");
    std::ofstream(root / "materials" / "ice.json") << R"({"friction": 0.05, "bounciness": 0.1})";
    std::ofstream(root / "materials" / "broken.json") << R"({"friction": "slippery"})";
    ScratchContent content(root);
    using Codec = rt::FieldCodec<std::shared_ptr<rt::PhysicsMaterial>>;

    std::shared_ptr<rt::PhysicsMaterial> first, second;
    ASSERT_EQ(Codec::read("ice", first, content), "");
    ASSERT_EQ(Codec::read("ice", second, content), "");
    EXPECT_EQ(first, second) << "one asset shared by every user";
    EXPECT_FLOAT_EQ(first->friction, 0.05f);
    EXPECT_FLOAT_EQ(first->bounciness, 0.1f);
    EXPECT_EQ(Codec::write(first), "ice");

    std::shared_ptr<rt::PhysicsMaterial> inlined;
    ASSERT_EQ(Codec::read(rt::Json::parse(R"({"friction": 0.5})"), inlined, content), "");
    EXPECT_FLOAT_EQ(inlined->friction, 0.5f);
    EXPECT_EQ(Codec::write(inlined), rt::Json::parse(R"({"friction": 0.5, "bounciness": 0.0})"));

    const struct {
        const char* json;
        const char* error;
    } faults[] = {
        {R"("missing")", "not found"},
        {R"("broken")", "'friction' to be a number"},
        {R"("../ice")", "material name"},
        {R"({"friction": -1})", "a number from 0 to 3.4e38"},
        {R"({"bounciness": 1e300})", "a number from 0 to 3.4e38"},
        {R"({"grip": 1})", "found 'grip'"},
        {"3", "a material name or"},
    };
    for (const auto& f : faults) {
        std::shared_ptr<rt::PhysicsMaterial> out = first;
        const std::string error = Codec::read(rt::Json::parse(f.json), out, content);
        EXPECT_NE(error.find(f.error), std::string::npos) << f.json << ": " << error;
        EXPECT_EQ(out, first) << "a refused value leaves the field alone";
    }
    std::filesystem::remove_all(root);
}

// Checks the accepted names and shorthands, and that a refused list leaves the constraints at
// their default.
TEST_F(PhysicsBodyTest, ConstraintListsReadShorthandsAndRefuseUnknownNames) {
    ScratchContent content(std::filesystem::temp_directory_path());
    using Codec = rt::FieldCodec<rt::BodyConstraints>;
    // freezePosition stands for x and y, and freezeAll adds rotation. The last row is refused
    // because it is a bare string and not a list.
    const struct {
        const char* json;
        rt::BodyConstraints expected;
        bool ok;
    } cases[] = {
        {R"([])", {}, true},
        {R"(["freezeX", "freezeRotation"])", {true, false, true}, true},
        {R"(["freezePosition"])", {true, true, false}, true},
        {R"(["freezeAll"])", {true, true, true}, true},
        {R"(["freezeZ"])", {}, false},
        {R"("freezeX")", {}, false},
    };
    for (const auto& c : cases) {
        rt::BodyConstraints out;
        const std::string error = Codec::read(rt::Json::parse(c.json), out, content);
        EXPECT_EQ(error.empty(), c.ok) << c.json << ": " << error;
        EXPECT_EQ(out, c.expected) << c.json;
        if (c.ok) {
            // Constraints read from a shorthand must be written just like the same flags set
            // directly.
            EXPECT_EQ(Codec::write(out), Codec::write(c.expected));
        }
    }
    EXPECT_EQ(Codec::write({true, false, true}), rt::Json::parse(R"(["freezeX", "freezeRotation"])"));
}

} // namespace
