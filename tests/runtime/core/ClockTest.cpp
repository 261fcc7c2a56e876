// One game clock: timers started inside a physics step last as long as any other, however many
// scene changes came before; the step length has one home and a sane range.
#include "support/TestSupport.hpp"

#include "rt/core/Routine.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWait = 0.5f;
constexpr float kTolerance = 1e-3f;

/// Starts a 0.5 s wait, a 0.5 s delayed call and a 0.5 s timed destroy of another object when
/// asked, and notes the frame in which each ends.
class Timers : public rt::Component {
public:
    bool startInNextStep = false;
    int64_t startedIn = -1;
    int64_t waitEndedIn = -1;
    int64_t callRanIn = -1;
    rt::Ref<rt::GameObject> doomed;

    void fixedUpdate() override {
        if (!startInNextStep) return;
        startInNextStep = false;
        begin();
    }
    void begin() {
        startedIn = static_cast<int64_t>(rt::Time::frameCount());
        startRoutine(waitThenNote(), "wait");
        invoke("Mark", kWait);
        gameObject().scene().destroy(doomed.get(), kWait);
    }
    rt::Routine waitThenNote() {
        co_await rt::waitSeconds(kWait);
        waitEndedIn = static_cast<int64_t>(rt::Time::frameCount());
    }
    void Mark() { callRanIn = static_cast<int64_t>(rt::Time::frameCount()); }

    static void reflect(rt::Reflect<Timers>& r) { r.op("Mark", &Timers::Mark); }
};

/// Calls a hook in every physics step, as contact callbacks are called.
class StepHook : public rt::Service {
public:
    std::function<void()> hook;
    void physicsStep(float) override {
        if (hook) hook();
    }
};

void registerTimers() {
    static const bool once = (rt::Registry::global().add<Timers>("Test::Timers"), true);
    (void)once;
}

enum class StartedIn { FixedUpdate, ContactCallback };

struct ClockCase {
    const char* name;
    StartedIn where;
    int sceneChanges;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class OneClock : public ::testing::TestWithParam<ClockCase> {};

// Each frame of 0.03 s leaves 0.01 s short of the next step; the scene change drops it.
void changeScenes(int count) {
    rt::Engine& engine = rt::Engine::instance();
    for (int i = 0; i < count; ++i) {
        engine.frame(0.03f);
        engine.setScene(std::make_unique<rt::Scene>("again", -1));
    }
}

TEST_P(OneClock, HalfSecondTimersStartedInAStepLastHalfASecond) {
    registerTimers();
    test::freshScene();
    changeScenes(GetParam().sceneChanges);
    rt::Engine& engine = rt::Engine::instance();
    rt::Scene& scene = engine.scene();
    Timers* timers = scene.createObject("Timers")->addComponent<Timers>();
    timers->doomed = scene.createObject("Doomed");
    auto hook = std::make_shared<StepHook>();
    engine.addService(hook);
    if (GetParam().where == StartedIn::FixedUpdate) {
        timers->startInNextStep = true;
    } else {
        hook->hook = [timers, started = false]() mutable {
            if (std::exchange(started, true)) return;
            timers->begin();
        };
    }
    int64_t doomedGoneIn = -1;
    for (int frame = 0; frame < 120 && doomedGoneIn < 0; ++frame) {
        engine.frame(kFrame);
        if (!scene.find("Doomed")) doomedGoneIn = static_cast<int64_t>(rt::Time::frameCount());
    }
    ASSERT_GE(timers->startedIn, 0) << "the timers never started";
    // Every frame of the measurement is kFrame long.
    for (const auto& [what, endedIn] : {std::pair{"wait", timers->waitEndedIn},
                                        std::pair{"delayed call", timers->callRanIn},
                                        std::pair{"timed destroy", doomedGoneIn}}) {
        ASSERT_GE(endedIn, 0) << what << " never ended";
        const float lasted = static_cast<float>(endedIn - timers->startedIn) * kFrame;
        EXPECT_GE(lasted, kWait - kTolerance) << what << " ended early";
        EXPECT_LT(lasted, kWait + kFrame + rt::Time::kFixedDeltaTime) << what << " ended late";
    }
}

INSTANTIATE_TEST_SUITE_P(Timers, OneClock,
                         ::testing::Values(ClockCase{"InFixedUpdate", StartedIn::FixedUpdate, 0},
                                           ClockCase{"InFixedUpdateAfter60SceneChanges", StartedIn::FixedUpdate, 60},
                                           ClockCase{"InAContactCallback", StartedIn::ContactCallback, 0},
                                           ClockCase{"InAContactCallbackAfter60SceneChanges", StartedIn::ContactCallback, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a component reads in a step: the step's length, and a moment of the frame clock no more
// than one step before the frame's.
TEST(StepClock, StepsSeeTheFrameClockAtTheirOwnMoment) {
    test::freshScene();
    rt::Engine& engine = rt::Engine::instance();
    changeScenes(60);
    auto hook = std::make_shared<StepHook>();
    std::vector<std::pair<float, float>> seen; // (time, deltaTime) in each step
    hook->hook = [&] { seen.emplace_back(rt::Time::time(), rt::Time::deltaTime()); };
    engine.addService(hook);
    float previous = -1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        seen.clear();
        engine.frame(0.05f);
        ASSERT_FALSE(seen.empty());
        EXPECT_GT(seen.back().first, rt::Time::time() - rt::Time::kFixedDeltaTime - kTolerance)
            << "the last step of a frame lies within one step of the frame";
        for (const auto& [time, delta] : seen) {
            EXPECT_FLOAT_EQ(delta, rt::Time::kFixedDeltaTime);
            EXPECT_LE(time, rt::Time::time() + kTolerance);
            if (previous >= 0.0f) EXPECT_NEAR(time - previous, rt::Time::kFixedDeltaTime, kTolerance);
            previous = time;
        }
    }
}

struct StepLengthCase {
    const char* name;
    float step;
    bool accepted;
};

void PrintTo(const StepLengthCase& c, std::ostream* os) { *os << c.name; }

class StepLength : public ::testing::TestWithParam<StepLengthCase> {};

// A step too short would spend a frame on millions of steps (or never end); a bad one is
// reported and the usual step is taken instead.
TEST_P(StepLength, OutOfRangeStepsAreRefusedAtBoot) {
    test::freshScene();
    rt::Engine& engine = rt::Engine::instance();
    rt::EngineOptions options;
    options.contentDir = QUILLMOOR_TEST_DATA "/content";
    options.headless = true;
    options.fixedDeltaTime = GetParam().step;
    const auto faults = engine.boot(options);
    const bool reported = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
        return f.find("physics step") != std::string::npos;
    });
    EXPECT_EQ(reported, !GetParam().accepted);
    const float expected = GetParam().accepted ? GetParam().step : rt::Time::kFixedDeltaTime;
    EXPECT_FLOAT_EQ(engine.options().fixedDeltaTime, expected);

    engine.setScene(std::make_unique<rt::Scene>("steps", -1));
    auto hook = std::make_shared<StepHook>();
    float stepSeen = 0.0f;
    hook->hook = [&] { stepSeen = rt::Time::deltaTime(); };
    engine.addService(hook);
    const uint64_t before = engine.physicsSteps();
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(stepSeen, expected) << "a step reports the length the engine steps";
    EXPECT_NEAR(static_cast<double>(engine.physicsSteps() - before), 0.1 / expected, 1.0);
    options.fixedDeltaTime = rt::Time::kFixedDeltaTime;
    engine.boot(options);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StepLength,
                         ::testing::Values(StepLengthCase{"Default", rt::Time::kFixedDeltaTime, true},
                                           StepLengthCase{"Hundredth", 0.01f, true},
                                           StepLengthCase{"TenMicroseconds", 1e-5f, false},
                                           StepLengthCase{"Zero", 0.0f, false},
                                           StepLengthCase{"Negative", -0.02f, false},
                                           StepLengthCase{"LongerThanAFrame", 0.5f, false},
                                           StepLengthCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
