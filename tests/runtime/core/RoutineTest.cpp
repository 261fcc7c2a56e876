// Timed routines, delayed calls and designer events under the game clock.
#include "support/FaultWatch.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>

using test::journalFor;
using test::Probe;
using Strings = std::vector<std::string>;

namespace {

// Checks when deferred work runs: coroutines started on a component, operations invoked by name
// after a delay, and designer events, which run their bindings as soon as they are raised.
// Sequencer notes the frame number at each resumption, while Probe writes to the journal or raises
// its counter, and the tests compare these with the frames they stepped. Waits and delays count
// game time, so the time scale decides how many frames they take. A fault that a test provokes is
// declared through ExpectStopped before it happens, and the log lines are then taken and checked.
constexpr float kFrame = 1.0f / 60.0f;

struct Clocked : ::testing::TestWithParam<float> {};

// Frames until Probe::Wait (0.5 s) finishes at a given time scale.
TEST_P(Clocked, HalfSecondWaitFollowsTheTimeScale) {
    rt::Scene& scene = test::freshScene();
    Probe* probe = scene.createObject("A")->addComponent<Probe>();
    rt::Engine::instance().frame(kFrame);
    rt::Time::setTimeScale(GetParam());
    probe->startRoutine("Wait");
    int frames = 0;
    auto finished = [] {
        auto calls = journalFor("A");
        return std::find(calls.begin(), calls.end(), "Wait.end") != calls.end();
    };
    // At scale 0.1 the wait needs about 300 frames, so 400 leaves room. At scale 0 this limit is
    // the only way out of the loop.
    while (!finished() && frames < 400) {
        rt::Engine::instance().frame(kFrame);
        ++frames;
    }
    // Scale 0 is handled apart because the formula below divides by it. The other scales give 0.5
    // / 1 * 60 = 30 frames and 0.5 / 0.1 * 60 = 300, with a margin for rounding.
    if (GetParam() == 0.0f) {
        EXPECT_FALSE(finished()) << "a positive wait never ends while time stands still";
    } else {
        EXPECT_NEAR(frames, 0.5f / GetParam() * 60.0f, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Clocked, ::testing::Values(1.0f, 0.1f, 0.0f), [](const auto& info) {
    std::string name = "Scale" + ::testing::PrintToString(info.param);
    // Test names may hold only letters, digits and underscores, so 0.1 becomes Scale0_1.
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// Kept outside the component so that it can still be read after the component is destroyed. It is
// not reset between tests, so a test has to compare it with a value saved earlier.
int foreverTicks = 0;

class Sequencer : public rt::Component {
public:
    std::vector<uint64_t> frames;
    rt::Routine zeroWait() {
        frames.push_back(rt::Time::frameCount());
        co_await rt::waitSeconds(0.0f);
        frames.push_back(rt::Time::frameCount());
        co_await rt::nextFrame();
        frames.push_back(rt::Time::frameCount());
    }
    // Never returns by itself and goes on until it is stopped or its component goes. Counting
    // comes before the wait, so the run at the start is counted too.
    rt::Routine forever() {
        for (;;) {
            ++foreverTicks;
            frames.push_back(rt::Time::frameCount());
            co_await rt::nextFrame();
        }
    }
    // The wait comes first so that the exception leaves a resumption made by the engine and not
    // the startRoutine call.
    rt::Routine failing() {
        co_await rt::nextFrame();
        throw rt::MissingReference("partner");
    }
};

TEST(Routines, ZeroWaitAndFrameWaitEndInLaterFrames) {
    rt::Scene& scene = test::freshScene();
    auto* s = scene.createObject("S")->addComponent<Sequencer>();
    rt::Engine::instance().frame(kFrame);
    const uint64_t startFrame = rt::Time::frameCount();
    // The body runs at once up to its first wait, so the first entry is the current frame. Started
    // in frame 7, the entries would be 7, 8 and 9.
    s->startRoutine(s->zeroWait());
    for (int i = 0; i < 3; ++i) rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(s->frames, (std::vector<uint64_t>{startFrame, startFrame + 1, startFrame + 2}));
}

TEST(Routines, EachStartRunsACopyAndStopByNameEndsThemAll) {
    rt::Scene& scene = test::freshScene();
    auto* s = scene.createObject("S")->addComponent<Sequencer>();
    s->startRoutine(s->forever(), "loop");
    s->startRoutine(s->forever(), "loop");
    s->startRoutine(s->forever(), "other");
    rt::Engine::instance().frame(kFrame);
    // Starting under a name already in use replaces nothing: 3 entries at the start and 3 from the
    // frame make 6.
    EXPECT_EQ(s->frames.size(), 6u) << "three copies ran at start and once more each";
    s->stopRoutines("loop");
    s->frames.clear();
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(s->frames.size(), 1u) << "only the routine under another name goes on";
}

TEST(Routines, RoutineEndsWithItsObject) {
    rt::Scene& scene = test::freshScene();
    rt::GameObject* o = scene.createObject("S");
    auto* s = o->addComponent<Sequencer>();
    s->startRoutine(s->forever(), "loop");
    rt::destroy(o);
    rt::Engine::instance().frame(kFrame);
    // Saved after the frame in which the object goes, since the routine may still run during that
    // frame. From here on the component must not be touched, so only the global counter is read.
    const int ticks = foreverTicks;
    rt::Engine::instance().frame(kFrame);
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(foreverTicks, ticks) << "no resumption after the component is gone";
}

TEST(Routines, DeactivationStopsRoutines) {
    rt::Scene& scene = test::freshScene();
    rt::GameObject* o = scene.createObject("S");
    auto* s = o->addComponent<Sequencer>();
    s->startRoutine(s->forever(), "loop");
    o->setActive(false);
    // Drops the entry made at the start, so any entry left at the end would mean the routine had
    // resumed. Switching the object on again does not bring the routine back.
    s->frames.clear();
    rt::Engine::instance().frame(kFrame);
    o->setActive(true);
    rt::Engine::instance().frame(kFrame);
    EXPECT_TRUE(s->frames.empty());
}

TEST(Routines, FailureInARoutineIsLoggedAndContained) {
    rt::Scene& scene = test::freshScene();
    const test::ExpectStopped failure("routine failing stopped: reference 'partner' is missing");
    auto* s = scene.createObject("S")->addComponent<Sequencer>();
    s->startRoutine(s->failing(), "failing");
    rt::Engine::instance().frame(kFrame);
    // The routine fails in the first frame. The second one shows that it is not resumed and logs
    // nothing more.
    rt::Engine::instance().frame(kFrame);
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("routine failing stopped: reference 'partner' is missing"), std::string::npos) << lines[0];
}

TEST(DelayedCalls, AreNeverMergedAndWaitForALaterFrame) {
    rt::Scene& scene = test::freshScene();
    Probe* probe = scene.createObject("A")->addComponent<Probe>();
    rt::Engine::instance().frame(kFrame);
    probe->invoke("Bump", 0.0f);
    probe->invoke("Bump", 0.0f);
    EXPECT_EQ(probe->counter, 0) << "a 0 s delay still waits for the next frame";
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(probe->counter, 2);
}

TEST(DelayedCalls, FollowScaledTimeAndCanBeCancelled) {
    rt::Scene& scene = test::freshScene();
    Probe* probe = scene.createObject("A")->addComponent<Probe>();
    rt::Time::setTimeScale(0.0f);
    probe->invoke("Bump", 0.1f);
    for (int i = 0; i < 30; ++i) rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(probe->counter, 0);
    rt::Time::setTimeScale(1.0f);
    // Six frames add up to 0.1 s only within rounding, so a seventh makes sure the delay has
    // passed.
    for (int i = 0; i < 7; ++i) rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(probe->counter, 1);

    probe->invoke("Bump", 0.05f);
    probe->cancelInvoke("Bump");
    // 0.05 s is 3 frames, so within 10 a call that was not cancelled would have shown.
    for (int i = 0; i < 10; ++i) rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(probe->counter, 1);
}

TEST(DelayedCalls, UnknownOperationIsLoggedNotCalled) {
    rt::Scene& scene = test::freshScene();
    Probe* probe = scene.createObject("A")->addComponent<Probe>();
    probe->invoke("Explode", 0.0f);
    probe->invoke("Add", 0.0f); // needs an argument
    // No frame has run yet, so both calls are refused by invoke itself and not when they fall due.
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("'Explode' is not an operation"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("needs an argument"), std::string::npos) << lines[1];
}

TEST(DesignerEvents, RunBoundOperationsInOrder) {
    rt::Scene& scene = test::freshScene();
    Probe* first = scene.createObject("First")->addComponent<Probe>();
    Probe* second = scene.createObject("Second")->addComponent<Probe>();
    const auto& type = *first->type();
    rt::DesignerEvent event;
    event.add({&second->gameObject(), &type, type.op("Add"), rt::Value::ofInt(2)});
    event.add({&first->gameObject(), &type, type.op("Say"), rt::Value::ofString("hi")});
    event.add({&second->gameObject(), &type, type.op("Bump"), {}});
    test::journal().clear();
    // The bindings run inside raise, in the order they were added and across objects. The second
    // probe's counter goes to 2 and then 3.
    event.raise();
    EXPECT_EQ(test::journal(), (Strings{"Second.Add2", "First.Say:hi", "Second.Bump"}));
    EXPECT_EQ(second->counter, 3);

    rt::destroy(&second->gameObject());
    rt::Engine::instance().frame(kFrame);
    test::journal().clear();
    // The event still gets all its bindings from above, two of them to the destroyed object, and
    // raising it must not reach that object.
    event.raise();
    EXPECT_EQ(test::journal(), (Strings{"First.Say:hi"})) << "bindings to destroyed objects are skipped";
}

TEST(DesignerEvents, ReachClassWideOperations) {
    rt::Scene& scene = test::freshScene();
    Probe* probe = scene.createObject("A")->addComponent<Probe>();
    // The total belongs to the class and outlives each probe, so it starts from 0 here. Two raises
    // of 4 make 8.
    Probe::classWideTotal = 0;
    rt::DesignerEvent event;
    event.add({&probe->gameObject(), probe->type(), probe->type()->op("AddToAll"), rt::Value::ofInt(4)});
    event.raise();
    event.raise();
    EXPECT_EQ(Probe::classWideTotal, 8);
}

TEST(Guard, MissingReferenceLogsOnceAndTheFrameGoesOn) {
    rt::Scene& scene = test::freshScene();
    const test::ExpectStopped missing("Test::Careless on 'Careless': update stopped:");
    auto* careless = scene.createObject("Careless")->addComponent<test::Careless>();
    auto* after = scene.createObject("After")->addComponent<test::Counter>();
    // 30 frames are half a second, so the repeated fault falls into one logging interval.
    for (int i = 0; i < 30; ++i) rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(careless->reached, 0);
    EXPECT_EQ(after->updates, 30) << "components after the failing one still run";
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 1u) << "at most one line per component and call point per second";
    EXPECT_EQ(lines[0], "Test::Careless on 'Careless': update stopped: reference 'missing' is missing");
    // 70 frames in all are about 1.17 s, past the first second but short of the next, hence
    // exactly one more line.
    for (int i = 0; i < 40; ++i) rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(rt::takeLogLines().size(), 1u) << "the next second may log again";
}

} // namespace
