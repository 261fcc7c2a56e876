// Contact and zone callbacks, layer filtering and overlap queries on the physics service.
#include "physics/World.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/physics/Physics.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using rt::Vec2;
using rt::Vec3;
using Lines = std::vector<std::string>;

/// Writes every callback it gets as "Receiver point Other" into one shared list.
class Recorder : public rt::Component {
public:
    // Being static, the list is common to all Recorders, so the order of its entries is the order
    // in which different receivers were called. It also outlives scenes, which is why the fixture
    // clears it.
    static Lines& lines() {
        static Lines all;
        return all;
    }
    /// Runs inside onZoneEnter / onContactEnter, after the line is written.
    std::function<void(rt::GameObject& other)> onEnter;

    // Contact callbacks are handed a game object, while the zone callbacks below are handed a
    // collider and note its game object. That is why a collider on a child is named by the child
    // in zone lines but by the Body's object in contact lines.
    void onContactEnter(rt::GameObject& other) override { note("contactEnter", other); }
    void onContactStay(rt::GameObject& other) override { note("contactStay", other); }
    void onContactExit(rt::GameObject& other) override { note("contactExit", other); }
    void onZoneEnter(rt::Collider& other) override { note("zoneEnter", other.gameObject()); }
    void onZoneStay(rt::Collider& other) override { note("zoneStay", other.gameObject()); }
    void onZoneExit(rt::Collider& other) override { note("zoneExit", other.gameObject()); }

private:
    // Builds lines such as "Zone zoneEnter Runner". The tests search these for "zone", "Enter" and
    // "Stay", so the point names are part of what they rely on.
    void note(const char* point, rt::GameObject& other) {
        lines().push_back(gameObject().name() + " " + point + " " + other.name());
        const std::string_view p(point);
        // Since the line is already stored, callbacks set off directly by the reaction are listed
        // after the one that caused them. The suffix matches both contactEnter and zoneEnter.
        if (onEnter && p.ends_with("Enter")) onEnter(other);
    }
};

class PhysicsCallbackTest : public ::testing::Test {
protected:
    // Table-driven tests call this again for each row, after the test framework has already called
    // it once. It must therefore work on top of an earlier SetUp: the engine is reset before the
    // physics service is added, and scene_ is replaced.
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        rt::registerPhysics(rt::Registry::global());
        rt::Engine::instance().reset();
        rt::Engine::instance().addService(rt::makePhysicsService());
        scene_ = std::make_unique<rt::Scene>("physics", -1);
        Recorder::lines().clear();
    }
    void TearDown() override {
        // The reset comes before the clearing, so lines or log output produced while the scene
        // goes away are discarded too.
        rt::Engine::instance().reset();
        Recorder::lines().clear();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    // Creates an object in scene_, so it can only be used before start() gives the scene away. The
    // position is a world position even with a parent: Hitbox is given the same (-2, 0) as its
    // parent Runner and has to sit on it. The returned pointer does not own the object.
    rt::GameObject* object(const std::string& name, Vec2 at, int layer = 0, rt::GameObject* parent = nullptr) {
        rt::GameObject* o = scene_->createObject(name, parent);
        o->setPosition(Vec3(at, 0.0f));
        o->setLayer(layer);
        return o;
    }
    // A flat line along y = 0 from x = -20 to 20. It gets no Body, so it stays put and things land
    // on it.
    rt::GameObject* ground(const std::string& name = "Ground", int layer = 0) {
        rt::GameObject* o = object(name, Vec2(0.0f), layer);
        o->addComponent<rt::EdgeCollider>()->setPoints({{-20, 0}, {20, 0}});
        return o;
    }
    // A body with a box of the default size, 1 by 1, so on the ground its centre rests at about y
    // = 0.5.
    rt::GameObject* crate(const std::string& name, Vec2 at, int layer = 0) {
        rt::GameObject* o = object(name, at, layer);
        o->addComponent<rt::Body>();
        o->addComponent<rt::BoxCollider>();
        return o;
    }
    // Hands the scene to the engine and leaves scene_ null. Call it once per SetUp, after all
    // objects are made; pointers to those objects stay usable afterwards.
    void start(Vec2 gravity) {
        scene_->setSettings({{"gravity", {gravity.x, gravity.y}}});
        rt::Engine::instance().setScene(std::move(scene_));
    }
    /// Runs frames of one physics step; returns the callbacks they made.
    static Lines steps(int count) {
        // Drops what was recorded between frames, so the result holds only callbacks made by these
        // frames. To see callbacks made directly by a call such as setEnabled, use take() before
        // the next steps().
        Recorder::lines().clear();
        // Each frame is 0.02 s, so 50 steps make one second of simulated time.
        for (int i = 0; i < count; ++i) rt::Engine::instance().frame(0.02f);
        return take();
    }
    // Returns the recorded lines and leaves the shared list empty.
    static Lines take() { return std::exchange(Recorder::lines(), {}); }
    /// The lines that are not stays.
    static Lines changes(const Lines& lines) {
        Lines out;
        for (const auto& l : lines) {
            // Matches anywhere in the line, so an object whose name contains "Stay" would have all
            // its lines dropped.
            if (l.find("Stay") == std::string::npos) out.push_back(l);
        }
        return out;
    }

    // Holds the scene while a test fills it; null once start() has moved it into the engine.
    std::unique_ptr<rt::Scene> scene_;
};

TEST_F(PhysicsCallbackTest, ZoneEntersOnceStaysEveryStepAndExitsOnce) {
    const struct {
        const char* name;
        bool colliderOnChild;
        Lines enter; ///< also the pattern for stay and exit
    } layouts[] = {
        {"collider on the body's object", false, {"Zone zone Runner", "Runner zone Zone"}},
        {"collider on a child of the body", true, {"Zone zone Hitbox", "Hitbox zone Zone", "Runner zone Zone"}},
    };
    // Turns a pattern into the lines of one phase: "Zone zone Runner" with "Enter" gives "Zone
    // zoneEnter Runner". The search is case-sensitive, so it skips the object name "Zone" and
    // finds the lower-case word.
    auto expand = [](const Lines& pattern, const char* phase) {
        Lines out;
        for (std::string l : pattern) out.push_back(l.replace(l.find("zone"), 4, std::string("zone") + phase));
        return out;
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        SetUp();
        rt::GameObject* zone = object("Zone", Vec2(0.0f));
        zone->addComponent<rt::BoxCollider>()->setTrigger(true);
        zone->addComponent<Recorder>();
        rt::GameObject* runner = object("Runner", Vec2(-2, 0));
        runner->addComponent<rt::Body>()->setVelocity(Vec2(5, 0));
        runner->addComponent<Recorder>();
        // A disabled second Recorder on the same object. If it were called, each "Runner ..." line
        // would appear twice and the exact comparisons below would fail.
        runner->addComponent<Recorder>()->setEnabled(false);
        rt::GameObject* holder = layout.colliderOnChild ? object("Hitbox", Vec2(-2, 0), 0, runner) : runner;
        holder->addComponent<rt::BoxCollider>()->setSize(Vec2(0.5f));
        if (layout.colliderOnChild) holder->addComponent<Recorder>();
        start(Vec2(0.0f));

        // Runner crosses the zone at 0.1 m per step; every step's callbacks in order.
        std::vector<Lines> perStep;
        // One frame per entry keeps the steps apart, so the checks can tell which step a callback
        // came in, not just that it came.
        for (int i = 0; i < 40; ++i) perStep.push_back(steps(1));
        // The front edge has to travel from x = -1.75 to -0.5, about 12 or 13 steps, so the
        // leading entries are empty.
        size_t enterStep = 0;
        while (enterStep < perStep.size() && perStep[enterStep].empty()) ++enterStep;
        ASSERT_LT(enterStep, perStep.size());
        EXPECT_EQ(perStep[enterStep], expand(layout.enter, "Enter"));
        // Walks over the steps whose lines are exactly one stay per receiver. The first step that
        // differs has to be the exit.
        size_t exitStep = enterStep + 1;
        while (exitStep < perStep.size() && perStep[exitStep] == expand(layout.enter, "Stay")) ++exitStep;
        ASSERT_LT(exitStep, perStep.size());
        EXPECT_EQ(perStep[exitStep], expand(layout.enter, "Exit"));
        // The zone is 1 wide and the runner 0.5, so they overlap while the runner's centre covers
        // 1.5 m. At 0.1 m per step that is 15 steps, with one step of leeway for where the edges
        // fall between steps.
        EXPECT_NEAR(static_cast<float>(exitStep - enterStep), 15.0f, 1.0f) << "steps spent overlapping";
        // After the exit nothing more may be heard, neither a late stay nor a second enter.
        for (size_t i = exitStep + 1; i < perStep.size(); ++i) EXPECT_TRUE(perStep[i].empty()) << "step " << i;
        TearDown();
    }
}

TEST_F(PhysicsCallbackTest, ContactBeginsContinuesWhileRestingAndEndsWhenLifted) {
    const struct {
        const char* name;
        bool colliderOnChild;
        Lines enter;
    } layouts[] = {
        {"collider on the body's object", false, {"Ground contactEnter Box", "Box contactEnter Ground"}},
        // The other side hears of the Body's object, whichever child holds the collider.
        {"collider on a child of the body", true,
         {"Ground contactEnter Box", "Feet contactEnter Ground", "Box contactEnter Ground"}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        SetUp();
        // The ground's Recorder is on the object without a Body; the box's side is recorded on the
        // Body's object and, in the second layout, on the child as well.
        ground()->addComponent<Recorder>();
        rt::GameObject* box = object("Box", Vec2(0, 1));
        box->addComponent<rt::Body>();
        box->addComponent<Recorder>();
        rt::GameObject* holder = layout.colliderOnChild ? object("Feet", Vec2(0, 1), 0, box) : box;
        holder->addComponent<rt::BoxCollider>();
        if (layout.colliderOnChild) holder->addComponent<Recorder>();
        start(Vec2(0, -10));

        // The box falls 0.5 m, which takes about 0.32 s or 16 steps, so most of these 100 steps
        // are spent at rest. A bounce that broke the contact would show up as an extra exit and
        // enter.
        const Lines falling = steps(100);
        EXPECT_EQ(changes(falling), layout.enter);
        const Lines resting = steps(10);
        EXPECT_EQ(resting.size(), 10 * layout.enter.size()) << "a stay per side every step, asleep or not";
        EXPECT_TRUE(changes(resting).empty());
        // A jump to y = 5 parts the pair without any physical push; the next step has to notice it
        // and report the exit.
        box->setPosition(Vec3(0, 5, 0));
        Lines exit = layout.enter;
        // The exits are expected in the same order of receivers as the enters, so the enter lines
        // are reused with one word changed.
        for (auto& l : exit) l.replace(l.find("Enter"), 5, "Exit");
        EXPECT_EQ(steps(1), exit);
        EXPECT_TRUE(steps(3).empty());
        TearDown();
    }
}

TEST_F(PhysicsCallbackTest, AStaticColliderAppearingOrMovedOntoASleepingBodyBeginsItsContact) {
    ground();
    rt::GameObject* box = crate("Box", Vec2(0, 0.5f));
    box->addComponent<Recorder>();
    rt::GameObject* blade = object("Blade", Vec2(0, 3));
    blade->addComponent<rt::BoxCollider>();
    blade->addComponent<Recorder>();
    rt::GameObject* bolt = object("Bolt", Vec2(0.2f, 1.2f));
    bolt->addComponent<rt::BoxCollider>()->setEnabled(false);
    bolt->addComponent<Recorder>();
    start(Vec2(0, -10));
    steps(200); // long enough for the box to fall asleep on the ground

    bolt->getComponent<rt::BoxCollider>()->setEnabled(true);
    EXPECT_EQ(changes(steps(2)), (Lines{"Box contactEnter Bolt", "Bolt contactEnter Box"}));
    bolt->getComponent<rt::BoxCollider>()->setEnabled(false);
    steps(200);
    blade->setPosition(Vec3(-0.3f, 1.2f, 0));
    EXPECT_EQ(changes(steps(2)), (Lines{"Box contactEnter Blade", "Blade contactEnter Box"}));
}

TEST_F(PhysicsCallbackTest, ReshapingWhileTouchingKeepsThePairTouching) {
    const struct {
        const char* name;
        // Applied between two frames while the box rests on the ground.
        std::function<void(rt::GameObject& ground, rt::GameObject& box)> reshape;
    } cases[] = {
        {"lengthen the ground", [](rt::GameObject& g, rt::GameObject&) { g.getComponent<rt::EdgeCollider>()->setPoints({{-30, 0}, {30, 0}}); }},
        {"flip the box by scale", [](rt::GameObject&, rt::GameObject& b) { b.setLocalScale(Vec3(-1, 1, 1)); }},
        {"give the box a material", [](rt::GameObject&, rt::GameObject& b) {
             b.getComponent<rt::BoxCollider>()->setMaterial(std::make_shared<rt::PhysicsMaterial>(rt::PhysicsMaterial{0.9f, 0.0f, ""}));
         }},
        {"move the ground to another layer", [](rt::GameObject& g, rt::GameObject&) { g.setLayer(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rt::GameObject* g = ground();
        g->addComponent<Recorder>();
        // Starts 2 cm above its resting height, so it touches down within a few steps and is
        // settled when the change is made.
        rt::GameObject* box = crate("Box", Vec2(0, 0.52f));
        start(Vec2(0, -10));
        ASSERT_EQ(changes(steps(20)), Lines{"Ground contactEnter Box"});
        c.reshape(*g, *box);
        // Only the ground has a Recorder, so three steps give three lines. Stays are not filtered
        // out here: an exit followed by a new enter would mean the change had broken the contact.
        EXPECT_EQ(steps(3), Lines(3, "Ground contactStay Box"));
        // The box must also be held up throughout, neither sinking into the ground nor being
        // thrown off it.
        EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
        TearDown();
    }
}

TEST_F(PhysicsCallbackTest, IgnoringLayersAtRunTimeEndsContactsAndRestoringLetsThemBegin) {
    constexpr int groundLayer = 8, heroLayer = 9, otherLayer = 10, zoneLayer = 12;
    ground("Ground", groundLayer)->addComponent<Recorder>();
    rt::GameObject* hero = crate("Hero", Vec2(0, 0.6f), heroLayer);
    rt::GameObject* other = crate("Other", Vec2(5, 0.6f), otherLayer);
    // Placed where Other comes to rest, so the two overlap from the start and only the layer
    // filter keeps the zone silent.
    rt::GameObject* zone = object("Zone", Vec2(5, 0.5f), zoneLayer);
    zone->addComponent<rt::BoxCollider>()->setTrigger(true);
    zone->addComponent<Recorder>();
    start(Vec2(0, -10));
    rt::Physics::ignoreLayerCollision(otherLayer, zoneLayer);
    // Long enough for both to fall asleep, which a change of filtering must not leave them in.
    EXPECT_EQ(changes(steps(60)), (Lines{"Ground contactEnter Hero", "Ground contactEnter Other"}));
    // The layers are given in the opposite order to the call that ignored them; the pair has no
    // direction.
    rt::Physics::ignoreLayerCollision(zoneLayer, otherLayer, false);
    // Other has not moved, so the enter comes from the change of filter alone.
    EXPECT_EQ(changes(steps(2)), Lines{"Zone zoneEnter Other"});

    rt::Physics::ignoreLayerCollision(heroLayer, groundLayer);
    EXPECT_TRUE(rt::Physics::layerCollisionIgnored(groundLayer, heroLayer));
    EXPECT_FALSE(rt::Physics::layerCollisionIgnored(groundLayer, otherLayer));
    EXPECT_EQ(changes(steps(1)), Lines{"Ground contactExit Hero"});
    // With the step above, Hero has fallen for three steps: 3 x 0.02 s x 10 gives about 0.6 m/s
    // downwards, just past the limit checked below. It has sunk only 2 to 3 cm, so its box still
    // straddles the ground line when the collision is restored.
    steps(2);
    EXPECT_LT(hero->getComponent<rt::Body>()->velocity().y, -0.5f) << "falls through the ground";

    rt::Physics::ignoreLayerCollision(groundLayer, heroLayer, false);
    EXPECT_EQ(changes(steps(2)), Lines{"Ground contactEnter Hero"});
    steps(50);
    EXPECT_NEAR(hero->position().y, 0.5f, 0.03f) << "pushed back up onto the ground";
    // Other stood on the same ground throughout and must not be disturbed by the change to Hero's
    // layer.
    EXPECT_NEAR(other->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsCallbackTest, ProjectLayerMatrixIsReadByNameOrNumber) {
    std::vector<std::string> previousNames;
    for (int i = 0; i < 32; ++i) previousNames.push_back(rt::Layers::name(i));
    rt::Layers::setNames({"Default", "", "", "", "", "", "", "", "Ground", "Player", "Enemy"});
    std::vector<std::string> faults;
    const auto settings = rt::detail::readProjectSettings(rt::Json::parse(R"({"physics": {
        "gravity": [0, -30], "queriesHitTriggers": false,
        "layerCollisions": {"ignore": [["Player", "Enemy"], [10, 10], ["Ghost", 8], [1], [40, 1], [4294967304, 9]]},
        "wind": 3}})"), faults);
    EXPECT_EQ(settings.gravity, Vec2(0, -30));
    EXPECT_FALSE(settings.queriesHitTriggers);
    EXPECT_TRUE(settings.ignores(9, 10));
    EXPECT_TRUE(settings.ignores(10, 9));
    EXPECT_TRUE(settings.ignores(10, 10));
    EXPECT_FALSE(settings.ignores(8, 9));
    EXPECT_FALSE(settings.ignores(9, 9));
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_NE(faults[0].find("\"Ghost\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("ignore[3]"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("ignore[4]"), std::string::npos) << faults[2];
    EXPECT_NE(faults[3].find("4294967304"), std::string::npos) << faults[3];
    EXPECT_NE(faults[4].find("'wind'"), std::string::npos) << faults[4];
    rt::Layers::setNames(previousNames);
}

TEST_F(PhysicsCallbackTest, OverlapCircleHonoursMasksTriggersAndHollowChains) {
    constexpr int solid = 8, zones = 12;
    object("Crate", Vec2(0, 0), solid)->addComponent<rt::BoxCollider>();
    rt::GameObject* zone = object("Zone", Vec2(3, 0), zones);
    zone->addComponent<rt::CircleCollider>()->setTrigger(true);
    object("Wall", Vec2(0.0f), solid)->addComponent<rt::EdgeCollider>()->setPoints({{6, -2}, {6, 2}});
    auto* room = object("Room", Vec2(0.0f), solid)->addComponent<rt::EdgeCollider>();
    // Together with setLoop this is a closed 4 by 4 outline. Being a chain it has no inside, so a
    // circle of radius 0.5 at its centre (12, 0), 2 m from every side, finds nothing, while one at
    // (12, 1.8) reaches the top side.
    room->setPoints({{10, -2}, {14, -2}, {14, 2}, {10, 2}});
    room->setLoop(true);
    // Disabled, so the query at (0, 5) must come back empty although the circle lies right on it.
    object("Off", Vec2(0, 5), solid)->addComponent<rt::BoxCollider>()->setEnabled(false);
    rt::GameObject* mover = crate("Mover", Vec2(-5, 0), solid);
    // Keeps the body at y = 0 under the scene's gravity, so its row can use a fixed point.
    mover->getComponent<rt::Body>()->setGravityScale(0.0f);
    start(Vec2(0, -10));
    steps(1);

    const auto all = rt::LayerMask::everything();
    const struct {
        Vec2 point;
        float radius;
        rt::LayerMask mask;
        bool triggers;
        // Names in the order the query returns them. Crate covers x from -0.5 to 0.5 and Zone from
        // 2.5 to 3.5, so a circle at 1.5 with radius 1.2 spans 0.3 to 2.7 and touches both. The
        // last row lies inside Crate, yet a radius of zero finds nothing.
        Lines expected;
    } cases[] = {
        {{0.9f, 0}, 0.5f, all, true, {"Crate"}},
        {{1.6f, 0}, 0.5f, all, true, {}},
        {{1.5f, 0}, 1.2f, all, true, {"Crate", "Zone"}},
        {{1.5f, 0}, 1.2f, all, false, {"Crate"}},
        {{1.5f, 0}, 1.2f, rt::LayerMask::of(zones), true, {"Zone"}},
        {{1.5f, 0}, 1.2f, rt::LayerMask::of(3), true, {}},
        {{6.3f, 1.9f}, 0.5f, all, true, {"Wall"}},
        {{12, 0}, 0.5f, all, true, {}},
        {{12, 1.8f}, 0.5f, all, true, {"Room"}},
        {{0, 5}, 0.5f, all, true, {}},
        {{-5, 0}, 0.1f, all, true, {"Mover"}},
        {{0, 0}, 0.0f, all, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.point.x << "," << c.point.y << " r " << c.radius
                                        << (c.triggers ? "" : " no triggers"));
        // A setting of the physics service rather than an argument of the query, so each row sets
        // it before asking.
        rt::Physics::setQueriesHitTriggers(c.triggers);
        Lines names;
        for (rt::Collider* hit : rt::Physics::overlapCircleAll(c.point, c.radius, c.mask)) {
            names.push_back(hit->gameObject().name());
        }
        EXPECT_EQ(names, c.expected);
        // The single query has to agree with the list: its first entry, or null when the list is
        // empty.
        rt::Collider* first = rt::Physics::overlapCircle(c.point, c.radius, c.mask);
        EXPECT_EQ(first ? first->gameObject().name() : "", c.expected.empty() ? "" : c.expected.front());
    }
    // The checks below look for Zone, which is a trigger, so they need triggers included whatever
    // the last row used.
    rt::Physics::setQueriesHitTriggers(true);

    // Moved by code, queries find it where the next step puts it.
    zone->setPosition(Vec3(30, 0, 0));
    EXPECT_EQ(rt::Physics::overlapCircle(Vec2(30, 0), 0.1f), nullptr);
    steps(1);
    // An assert rather than an expectation, because the next line dereferences the result.
    ASSERT_NE(rt::Physics::overlapCircle(Vec2(30, 0), 0.1f), nullptr);
    EXPECT_EQ(rt::Physics::overlapCircle(Vec2(30, 0), 0.1f)->gameObject().name(), "Zone");
}

TEST_F(PhysicsCallbackTest, CallbacksMayDestroyDisableMoveOrReparentAnything) {
    const struct {
        const char* name;
        // Run from inside the zone's enter callback, before the runner's side has been told.
        // Destroying, disabling or deactivating the runner's part therefore means Runner never
        // hears the enter, while moving or re-parenting it still lets its enter through.
        std::function<void(rt::GameObject& zone, rt::GameObject& runner)> react;
        Lines firstStep;  ///< callbacks of the first frame, destruction included
        // A moved runner is only found to have left in the next step, so its exits come here. An
        // added collider forms a pair of its own, which enters while the first pair stays.
        Lines secondStep;
    } cases[] = {
        {"destroy the zone", [](rt::GameObject& zone, rt::GameObject&) { rt::destroy(&zone); },
         {"Zone zoneEnter Runner", "Runner zoneEnter Zone", "Runner zoneExit Zone"}, {}},
        {"destroy the runner", [](rt::GameObject&, rt::GameObject& runner) { rt::destroy(&runner); },
         {"Zone zoneEnter Runner", "Zone zoneExit Runner"}, {}},
        {"disable the runner's collider",
         [](rt::GameObject&, rt::GameObject& runner) { runner.getComponent<rt::Collider>()->setEnabled(false); },
         {"Zone zoneEnter Runner", "Zone zoneExit Runner"}, {}},
        {"deactivate the runner", [](rt::GameObject&, rt::GameObject& runner) { runner.setActive(false); },
         {"Zone zoneEnter Runner", "Zone zoneExit Runner"}, {}},
        {"move the runner away", [](rt::GameObject&, rt::GameObject& runner) { runner.setPosition(Vec3(50, 0, 0)); },
         {"Zone zoneEnter Runner", "Runner zoneEnter Zone"}, {"Zone zoneExit Runner", "Runner zoneExit Zone"}},
        {"re-parent the runner under the zone", [](rt::GameObject& zone, rt::GameObject& runner) { runner.setParent(&zone); },
         {"Zone zoneEnter Runner", "Runner zoneEnter Zone"}, {"Zone zoneStay Runner", "Runner zoneStay Zone"}},
        {"add a collider to the runner",
         [](rt::GameObject&, rt::GameObject& runner) { runner.addComponent<rt::CircleCollider>()->setRadius(0.2f); },
         {"Zone zoneEnter Runner", "Runner zoneEnter Zone"},
         {"Zone zoneEnter Runner", "Runner zoneEnter Zone", "Zone zoneStay Runner", "Runner zoneStay Zone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rt::GameObject* zone = object("Zone", Vec2(0.0f));
        zone->addComponent<rt::BoxCollider>()->setTrigger(true);
        rt::GameObject* runner = crate("Runner", Vec2(0.0f));
        runner->getComponent<rt::Body>()->setGravityScale(0.0f);
        runner->addComponent<Recorder>();
        auto* zoneRecorder = zone->addComponent<Recorder>();
        // Lets the reaction happen only once. In the row that adds a collider, the new collider
        // causes a second enter, which would otherwise add yet another one.
        bool reacted = false;
        // Captures locals of this loop pass by reference; TearDown at the end of the pass resets
        // the engine while they are still alive.
        zoneRecorder->onEnter = [&, zone](rt::GameObject& other) {
            if (std::exchange(reacted, true)) return;
            c.react(*zone, other);
        };
        start(Vec2(0.0f));
        EXPECT_EQ(steps(1), c.firstStep);
        EXPECT_EQ(steps(1), c.secondStep);
        TearDown();
    }
}

TEST_F(PhysicsCallbackTest, LeavingTheWorldWhileTouchingDeliversTheExit) {
    const Lines bothExit = {"Ground contactExit Box", "Box contactExit Ground"};
    const Lines bothEnter = {"Ground contactEnter Box", "Box contactEnter Ground"};
    const struct {
        const char* name;
        std::function<void(rt::GameObject& box)> leave;
        // Disabling and deactivating deliver their exits inside the call itself. A deactivated
        // object is no longer told, so only the ground's line appears; destroying gives nothing
        // yet.
        Lines atOnce;       ///< callbacks made by leave itself
        Lines afterFrame;   ///< changes in the next frame (destruction happens at its end)
        // Null for the destroyed cases, where there is nothing left to switch back on.
        std::function<void(rt::GameObject& box)> comeBack; ///< optional
    } cases[] = {
        {"disable the collider", [](rt::GameObject& b) { b.getComponent<rt::BoxCollider>()->setEnabled(false); },
         bothExit, {}, [](rt::GameObject& b) { b.getComponent<rt::BoxCollider>()->setEnabled(true); }},
        {"disable the body", [](rt::GameObject& b) { b.getComponent<rt::Body>()->setEnabled(false); },
         bothExit, {}, [](rt::GameObject& b) { b.getComponent<rt::Body>()->setEnabled(true); }},
        {"deactivate the object", [](rt::GameObject& b) { b.setActive(false); },
         {"Ground contactExit Box"}, {}, [](rt::GameObject& b) { b.setActive(true); }},
        {"destroy the object", [](rt::GameObject& b) { rt::destroy(&b); }, {}, {"Ground contactExit Box"}, nullptr},
        // The collider stays, now static: static against static never touches.
        {"destroy the body", [](rt::GameObject& b) { rt::destroy(b.getComponent<rt::Body>()); }, {}, bothExit, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ground()->addComponent<Recorder>();
        rt::GameObject* box = crate("Box", Vec2(0, 0.52f));
        box->addComponent<Recorder>();
        start(Vec2(0, -10));
        ASSERT_EQ(changes(steps(20)), bothEnter);
        Recorder::lines().clear();
        c.leave(*box);
        // Read before the next steps() call, which would clear these lines.
        EXPECT_EQ(take(), c.atOnce);
        EXPECT_EQ(changes(steps(1)), c.afterFrame);
        // Stays are counted as well here, so the pair has to be gone for good and not merely quiet
        // about changes.
        EXPECT_TRUE(steps(5).empty());
        if (c.comeBack) {
            c.comeBack(*box);
            // Coming back counts as a new contact, so both sides get a fresh enter.
            EXPECT_EQ(changes(steps(2)), bothEnter);
        }
        TearDown();
    }
}

TEST_F(PhysicsCallbackTest, CapsuleIsOneColliderEvenSlidingOverTileSeams) {
    rt::GameObject* tiles = object("Ground", Vec2(0.0f));
    std::vector<Vec2> points;
    // One point per metre makes a chain of 45 segments, with a seam at every whole x.
    for (int x = -5; x <= 40; ++x) points.emplace_back(x, 0.0f);
    tiles->addComponent<rt::EdgeCollider>()->setPoints(points);
    tiles->addComponent<Recorder>();
    rt::GameObject* zone = object("Zone", Vec2(30, 0.4f));
    zone->addComponent<rt::BoxCollider>()->setTrigger(true);
    zone->addComponent<Recorder>();
    rt::GameObject* pill = object("Capsule", Vec2(0, 0.45f));
    auto* body = pill->addComponent<rt::Body>();
    body->setConstraints({false, false, true});
    auto* capsule = pill->addComponent<rt::CapsuleCollider>();
    // Lying flat, 1.6 long and 0.8 high, so the round ends have a radius of 0.4.
    capsule->setSize(Vec2(1.6f, 0.8f));
    capsule->setDirection(rt::CapsuleDirection::Horizontal);
    auto slippery = std::make_shared<rt::PhysicsMaterial>();
    // Without friction the capsule keeps the speed it is given below, which the distances in this
    // test depend on.
    slippery->friction = 0.0f;
    capsule->setMaterial(slippery);
    pill->addComponent<Recorder>();
    start(Vec2(0, -10));
    EXPECT_NEAR(capsule->bounds().size().x, 1.6f, 1e-4f);
    EXPECT_NEAR(capsule->bounds().size().y, 0.8f, 1e-4f);

    // Only one enter per side, although several parts of the capsule touch the ground.
    EXPECT_EQ(changes(steps(10)), (Lines{"Ground contactEnter Capsule", "Capsule contactEnter Ground"}));
    // Radius plus the ground's skin: its flat sides do not stand out past its round ends.
    EXPECT_NEAR(body->position().y, 0.41f, 0.003f);
    // At 10 m/s it moves 0.2 m per step, so the next 150 steps take it about 30 m, into the middle
    // of the zone. Any ground exit or enter on the way would show among the changes.
    body->setVelocity(Vec2(10, 0));
    // Its two ends and middle all touch the ground across 30 seams on the way to the zone.
    EXPECT_EQ(changes(steps(150)), (Lines{"Zone zoneEnter Capsule", "Capsule zoneEnter Zone"}));
    EXPECT_GT(body->position().x, 29.5f);
    // The capsule's rear leaves the zone at about x = 31.3, some 7 steps on. After 20 steps it is
    // near x = 34, still short of the chain's end at 40, so the ground contact does not end here.
    EXPECT_EQ(changes(steps(20)), (Lines{"Zone zoneExit Capsule", "Capsule zoneExit Zone"}));
    pill->setPosition(Vec3(0, 5, 0));
    // The contact that began in the first ten steps ends only now, with a single exit per side.
    EXPECT_EQ(changes(steps(1)), (Lines{"Ground contactExit Capsule", "Capsule contactExit Ground"}));
}

} // namespace

TEST_F(PhysicsCallbackTest, TheFirstOverlapIsTheSameInCrowdsAsAmongFew) {
    // Few shapes on the probed layer are tested directly, many through the broad phase; both
    // give the earliest joined collider that overlapCircleAll lists first.
    const int sparse = 4, crowded = 5;
    for (int i = 0; i < 80; ++i) {
        const float x = static_cast<float>(i % 20) * 0.7f - 7.0f, y = static_cast<float>(i / 20) * 0.9f;
        const int layer = i % 10 == 0 ? sparse : crowded;
        rt::GameObject* o = object("Ball" + std::to_string(i), Vec2(x, y), layer);
        o->addComponent<rt::CircleCollider>()->setRadius(0.3f + 0.05f * static_cast<float>(i % 4));
    }
    start(Vec2(0.0f));
    steps(1);
    for (const int layer : {sparse, crowded}) {
        int found = 0;
        for (int q = 0; q < 60; ++q) {
            const Vec2 at(static_cast<float>(q % 15) * 1.0f - 7.3f, static_cast<float>(q / 15) * 0.8f + 0.2f);
            const float radius = 0.2f + 0.6f * static_cast<float>(q % 3);
            SCOPED_TRACE(testing::Message() << "layer " << layer << " at " << at.x << "," << at.y << " r " << radius);
            const auto all = rt::Physics::overlapCircleAll(at, radius, rt::LayerMask::of(layer));
            EXPECT_EQ(rt::Physics::overlapCircle(at, radius, rt::LayerMask::of(layer)), all.empty() ? nullptr : all.front());
            found += !all.empty();
        }
        EXPECT_GT(found, 5) << "layer " << layer << ": the probes meet something";
    }
}
