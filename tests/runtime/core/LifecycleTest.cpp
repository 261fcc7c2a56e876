// Call-point order and the life of objects and components.
#include "support/TestSupport.hpp"

#include "rt/core/Template.hpp"

using test::journalFor;
using test::Probe;
using Strings = std::vector<std::string>;

namespace {

// Steps the shared engine by hand, one frame of fixed length at a time, and compares what the
// Probe components wrote to the test journal with the expected calls. A test starts from a fresh
// scene, adds objects, runs frames and then reads the journal for one object or for the whole run.
// Where only a later stretch matters, the journal is cleared just before it. Scenes built apart
// and handed to setScene play the part of loaded ones. The last tests leave the journal aside and
// check placement, lookup and directions directly.
constexpr float kFrame = 1.0f / 60.0f;

// Frame steps only: whether a physics step falls in a frame depends on accumulated time.
Strings withoutFixed(Strings calls) {
    // One frame brings about 0.0167 s, less than a 0.02 s physics step, so a frame may hold a step
    // or none. The list is taken by value, which leaves the caller's copy whole.
    std::erase(calls, "fixedUpdate");
    return calls;
}

rt::GameObject* addProbe(rt::Scene& scene, const std::string& name, rt::GameObject* parent = nullptr) {
    rt::GameObject* o = scene.createObject(name, parent);
    o->addComponent<Probe>();
    return o;
}

TEST(Lifecycle, LoadedObjectsAllWakeBeforeAnyStart) {
    test::freshScene();
    // The scene is filled before the engine owns it, so both objects are present when it is handed
    // over.
    auto scene = std::make_unique<rt::Scene>("loaded", -1);
    addProbe(*scene, "A");
    addProbe(*scene, "B");
    rt::Engine::instance().setScene(std::move(scene));
    EXPECT_EQ(test::journal(), (Strings{"A.awake", "A.onEnable", "B.awake", "B.onEnable"}));

    test::journal().clear();
    rt::Engine::instance().frame(kFrame);
    // Each step runs over all objects before the next step begins. No fixedUpdate appears, because
    // one frame of 1/60 s is still short of the first 0.02 s step.
    EXPECT_EQ(test::journal(), (Strings{"A.start", "B.start", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}));
}

TEST(Lifecycle, PhysicsStepsFollowScaledTime) {
    rt::Scene& scene = test::freshScene();
    addProbe(scene, "A");
    // 0.1 s of frames at 1/60 s make five 0.02 s steps; at time scale 0 none.
    for (int i = 0; i < 6; ++i) rt::Engine::instance().frame(kFrame);
    auto fixed = journalFor("A");
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), "fixedUpdate"), 5);

    test::journal().clear();
    // Scale 0 stops the physics steps but not the frames: update still comes 30 times in 30
    // frames.
    rt::Time::setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) rt::Engine::instance().frame(kFrame);
    fixed = journalFor("A");
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), "fixedUpdate"), 0);
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), "update"), 30);
}

TEST(Lifecycle, InactiveObjectsGetNoCallsUntilActivated) {
    rt::Scene& scene = test::freshScene();
    auto scene2 = std::make_unique<rt::Scene>("loaded", -1);
    rt::GameObject* parent = scene2->createObject("Parent");
    // The child stays active itself; only its parent is switched off, and that is enough to hold
    // back even awake.
    parent->setActive(false);
    addProbe(*scene2, "Child", parent);
    rt::Engine::instance().setScene(std::move(scene2));
    (void)scene;
    rt::Engine::instance().frame(kFrame);
    EXPECT_TRUE(journalFor("Child").empty());
    EXPECT_EQ(rt::find("Child"), nullptr) << "inactive objects are not found by name";

    parent->setActive(true);
    // Activation wakes the child inside setActive, while start waits for the next frame.
    EXPECT_EQ(journalFor("Child"), (Strings{"awake", "onEnable"}));
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(withoutFixed(journalFor("Child")), (Strings{"awake", "onEnable", "start", "update", "lateUpdate"}));

    test::journal().clear();
    parent->setActive(false);
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(journalFor("Child"), (Strings{"onDisable"}));
}

TEST(Lifecycle, DisabledComponentSkipsStepsAndStartsOnlyOnce) {
    rt::Scene& scene = test::freshScene();
    rt::GameObject* o = addProbe(scene, "A");
    Probe* probe = o->getComponent<Probe>();
    rt::Engine::instance().frame(kFrame);
    test::journal().clear();

    probe->setEnabled(false);
    rt::Engine::instance().frame(kFrame);
    // The probe has started in the first frame, so enabling it again brings onEnable but no second
    // start.
    probe->setEnabled(true);
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(withoutFixed(journalFor("A")), (Strings{"onDisable", "onEnable", "update", "lateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDisabledStartsWhenFirstEnabled) {
    rt::Scene& scene = test::freshScene();
    auto loaded = std::make_unique<rt::Scene>("loaded", -1);
    rt::GameObject* o = addProbe(*loaded, "A");
    // Disabled before the handover, so the component has had no chance to receive onEnable.
    o->getComponent<Probe>()->setEnabled(false);
    rt::Engine::instance().setScene(std::move(loaded));
    (void)scene;
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(journalFor("A"), (Strings{"awake"})) << "awake runs for a disabled component on an active object";
    o->getComponent<Probe>()->setEnabled(true);
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(withoutFixed(journalFor("A")), (Strings{"awake", "onEnable", "start", "update", "lateUpdate"}));
}

TEST(Lifecycle, SpawnedCopyWakesAtOnceAndStartsBeforeItsFirstStep) {
    rt::Scene& scene = test::freshScene();
    rt::GameObject* original = addProbe(scene, "Original");
    rt::Engine::instance().frame(kFrame);
    test::journal().clear();

    rt::GameObject* copy = rt::instantiate(*original, rt::Vec3(3, 4, 0), rt::Quat(1, 0, 0, 0));
    // The original's own entries were cleared above, so what is listed under its name comes from
    // the copy. The rename below then keeps the two apart.
    EXPECT_EQ(journalFor("Original"), (Strings{"awake", "onEnable"})) << "the copy (still named Original) woke at once";
    copy->setName("Copy");
    test::journal().clear();
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(withoutFixed(journalFor("Copy")), (Strings{"start", "update", "lateUpdate"}));
    EXPECT_EQ(copy->position(), rt::Vec3(3, 4, 0));
}

TEST(Lifecycle, DestructionHappensAtTheEndOfTheFrame) {
    rt::Scene& scene = test::freshScene();
    rt::GameObject* doomed = addProbe(scene, "Doomed");
    addProbe(scene, "Child", doomed);
    rt::Ref<rt::GameObject> handle(doomed);
    rt::Engine::instance().frame(kFrame);
    test::journal().clear();

    rt::destroy(doomed);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    rt::Engine::instance().frame(kFrame);
    EXPECT_FALSE(handle);
    // The comparison is exact and unfiltered, so it also shows that a doomed object gets no
    // further update, lateUpdate or fixedUpdate in the frame that removes it. Its child goes the
    // same way without a destroy call of its own.
    EXPECT_EQ(journalFor("Doomed"), (Strings{"onDisable", "onDestroy"}));
    EXPECT_EQ(journalFor("Child"), (Strings{"onDisable", "onDestroy"}));
    EXPECT_TRUE(scene.roots().empty());
}

TEST(Lifecycle, DelayedDestructionFollowsScaledTime) {
    rt::Scene& scene = test::freshScene();
    rt::Ref<rt::GameObject> handle(addProbe(scene, "Doomed"));
    rt::destroy(handle.get(), 0.5f);
    rt::Time::setTimeScale(0.5f);
    int frames = 0;
    // The handle turns false once the object is gone, which a raw pointer could not tell. Each
    // frame adds 1/120 s of game time, so 0.5 s takes 60 frames; the limit of 200 ends the loop if
    // destruction never comes.
    while (handle && frames < 200) {
        rt::Engine::instance().frame(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1) << "0.5 s at half speed takes one real second";
}

TEST(Lifecycle, DestroyingManyObjectsInOneFrameCallsEachOnce) {
    rt::Scene& scene = test::freshScene();
    std::vector<rt::GameObject*> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(addProbe(scene, "P" + std::to_string(i)));
    rt::destroy(objects[3]);
    rt::destroy(objects[1]);
    // The second request for the same object must not lead to a second onDestroy or take another
    // object with it: 5 less 2 leaves 3.
    rt::destroy(objects[1]);
    rt::Engine::instance().frame(kFrame);
    for (int i : {1, 3}) {
        auto calls = journalFor("P" + std::to_string(i));
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "onDestroy"), 1);
    }
    EXPECT_EQ(scene.objects().size(), 3u);
}

TEST(Lifecycle, ReparentingKeepsTheWorldPlacement) {
    rt::Scene& scene = test::freshScene();
    rt::GameObject* platform = scene.createObject("Platform");
    platform->setPosition(rt::Vec3(10, 5, 0));
    platform->setLocalScale(rt::Vec3(2, 2, 1));
    platform->setLocalEulerAngles(rt::Vec3(0, 0, 90));
    rt::GameObject* rider = scene.createObject("Rider");
    rider->setPosition(rt::Vec3(11, 7, 0));

    // The rider is (1, 2) away from the platform. Undoing the 90 degree turn gives (2, -1), and
    // dividing by the scale of 2 gives a local position of (1, -0.5).
    rider->setParent(platform);
    EXPECT_NEAR(glm::distance(rider->position(), rt::Vec3(11, 7, 0)), 0.0f, 1e-4f);
    // The shift is along the world axes. Along the platform's turned x axis it would have carried
    // the rider to (11, 8) instead.
    platform->translate(rt::Vec3(1, 0, 0));
    EXPECT_NEAR(glm::distance(rider->position(), rt::Vec3(12, 7, 0)), 0.0f, 1e-4f) << "children move with the parent";
    rider->setParent(nullptr);
    EXPECT_NEAR(glm::distance(rider->position(), rt::Vec3(12, 7, 0)), 0.0f, 1e-4f);
    // The scale must come back as 1, with no trace of the platform's 2.
    EXPECT_NEAR(rider->localScale().x, 1.0f, 1e-4f);

    platform->setParent(rider);
    rider->setParent(platform);
    EXPECT_EQ(rider->parent(), nullptr) << "an object cannot become its own descendant's child";
}

TEST(Lifecycle, FindByNameTagAndTypeSeeOnlyActiveObjects) {
    rt::Scene& scene = test::freshScene();
    // Both objects share name, tag and component type, so only the active state can tell them
    // apart. The inactive one was created first, so a search that ignored the state could return
    // it.
    rt::GameObject* a = addProbe(scene, "Twin");
    rt::GameObject* b = addProbe(scene, "Twin");
    a->setTag("Enemy");
    b->setTag("Enemy");
    a->setActive(false);
    EXPECT_EQ(rt::find("Twin"), b);
    EXPECT_EQ(rt::findWithTag("Enemy"), b);
    EXPECT_EQ(rt::findObjectOfType<Probe>(), b->getComponent<Probe>());
    EXPECT_EQ(scene.findAllWithTag("Enemy").size(), 1u);
}

TEST(Lifecycle, TransformDirectionsAndLooking) {
    rt::Scene& scene = test::freshScene();
    rt::GameObject* o = scene.createObject("O");
    o->setEulerAngles(rt::Vec3(0, 0, 90));
    EXPECT_NEAR(glm::distance(o->right(), rt::Vec3(0, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(o->eulerAngles().z, 90.0f, 1e-3f);
    o->rotate(rt::Vec3(0, 0, -180));
    // 90 less 180 is -90, which reads back as 270.
    EXPECT_NEAR(o->eulerAngles().z, 270.0f, 1e-3f);
    o->lookAlong(rt::Vec3(1, 0, 0));
    EXPECT_NEAR(glm::distance(o->forward(), rt::Vec3(1, 0, 0)), 0.0f, 1e-5f);
    o->setPosition(rt::Vec3(0));
    o->moveTowards(rt::Vec3(10, 0, 0), 3.0f);
    EXPECT_EQ(o->position(), rt::Vec3(3, 0, 0));
    // The target is 1 away and the allowed step is 3, so the move ends exactly on the target.
    o->moveTowards(rt::Vec3(4, 0, 0), 3.0f);
    EXPECT_EQ(o->position(), rt::Vec3(4, 0, 0)) << "no overshoot";
}

} // namespace
