// The components that remove their own object: after a time from start, when a countdown runs
// out, and when a particle effect has played out or left every camera's view. Each follows the
// scaled clock.
#include "support/GameFixture.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Time.hpp"
#include "rt/render/SpriteRenderer.hpp"

namespace {

rt::Json objectWith(const std::string& name, rt::Json components, rt::Json position = {0, 0, 0}) {
    return {{"name", name}, {"position", position}, {"components", components}};
}

class Removal : public test::GameFixture {
protected:
    void loadObjects(rt::Json objects) {
        loadDocument({{"name", "Removal"}, {"objects", objects}}, "removal.json");
    }
    bool present(const std::string& name) { return countLive(name) == 1; }
};

struct TimedCase {
    float lifetime;
    float timeScale;
};

class AfterSeconds : public Removal, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(AfterSeconds, TheObjectGoesWhenItsLifetimeHasPassedOnTheScaledClock) {
    const TimedCase c = GetParam();
    loadObjects({objectWith("Spark", {{{"type", "DestroyAfterSeconds_Mobile"}, {"fields", {{"lifetime", c.lifetime}}}}})});
    rt::Time::setTimeScale(c.timeScale);
    // Real frames of 1/60 s that the lifetime lasts at this time scale.
    const int lasting = static_cast<int>(c.lifetime / c.timeScale * 60.0f + 0.5f);
    frames(lasting - 2);
    EXPECT_TRUE(present("Spark"));
    frames(4);
    EXPECT_FALSE(present("Spark"));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, AfterSeconds,
                         ::testing::Values(TimedCase{1.0f, 1.0f}, TimedCase{1.0f, 0.5f}, TimedCase{0.5f, 2.0f},
                                           TimedCase{2.0f, 0.1f}));

TEST_F(Removal, AfterSecondsWithNoLifetimeGoesInTheFirstFrameAndAFrozenClockHoldsTheRest) {
    loadObjects({objectWith("Now", {{{"type", "DestroyAfterSeconds_Mobile"}}}),
                 objectWith("Later", {{{"type", "DestroyAfterSeconds_Mobile"}, {"fields", {{"lifetime", 0.1}}}}})});
    rt::Time::setTimeScale(0.0f);
    frames(1);
    EXPECT_FALSE(present("Now"));
    frames(120);
    EXPECT_TRUE(present("Later")) << "no scaled time passes while frozen";
    rt::Time::setTimeScale(1.0f);
    frames(8);
    EXPECT_FALSE(present("Later"));
}

struct CountdownCase {
    float lifetime;
    float timeScale;
    int framesKept; ///< frames of 1/16 s after which the object is still there; it goes in the next
};

class OverTime : public Removal, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(OverTime, TheObjectGoesWhenTheCountdownDropsBelowZeroNotAtZero) {
    const CountdownCase c = GetParam();
    loadObjects({objectWith("Ember", {{{"type", "DestroyObjectOverTime_Mobile"}, {"fields", {{"lifetime", c.lifetime}}}}})});
    rt::Time::setTimeScale(c.timeScale);
    // Sixteenths add up exactly in binary, so the countdown lands on 0 itself.
    constexpr float kSixteenth = 0.0625f;
    frames(c.framesKept, kSixteenth);
    EXPECT_TRUE(present("Ember"));
    frames(1, kSixteenth);
    EXPECT_FALSE(present("Ember"));
}

INSTANTIATE_TEST_SUITE_P(Countdowns, OverTime,
                         ::testing::Values(CountdownCase{0.0f, 1.0f, 0}, CountdownCase{0.25f, 1.0f, 4},
                                           CountdownCase{0.125f, 0.5f, 4}, CountdownCase{0.25f, 2.0f, 2}));

TEST_F(Removal, OverTimeHoldsWhileTheClockIsFrozenEvenAtZero) {
    loadObjects({objectWith("Ember", {{{"type", "DestroyObjectOverTime_Mobile"}}})});
    rt::Time::setTimeScale(0.0f);
    frames(30);
    EXPECT_TRUE(present("Ember")) << "0 minus no time is still 0";
}

// A burst of 0.2 s whose particles live 0.3 s: it plays for 0.5 s.
rt::Json burst(const std::string& space = "world") {
    return {{"type", "ParticleEffect"},
            {"fields",
             {{"looping", false}, {"duration", 0.2}, {"rate", 50}, {"lifetime", 0.3}, {"startSpeed", 0.5},
              {"maxParticles", 20}, {"simulationSpace", space}}}};
}

class FinishedParticles : public Removal, public ::testing::WithParamInterface<float> {};

TEST_P(FinishedParticles, AnEffectGoesOnceItsLastParticleHasDied) {
    const float scale = GetParam();
    loadObjects({objectWith("Burst", {burst(), {{"type", "DestroyFinishedParticles_Mobile"}}})});
    rt::Time::setTimeScale(scale);
    frames(static_cast<int>(0.45f / scale * 60.0f));
    EXPECT_TRUE(present("Burst"));
    frames(static_cast<int>(0.15f / scale * 60.0f) + 2);
    EXPECT_FALSE(present("Burst"));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FinishedParticles, ::testing::Values(1.0f, 0.5f, 2.0f));

TEST_F(Removal, AnEffectThatLeavesEveryCamerasViewGoesAtOnceAndOneNeverSeenWaitsForItsEnd) {
    rt::Json looping = burst("local");
    looping["fields"]["looping"] = true;
    loadObjects({{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                  {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}}}}},
                 objectWith("InView", {looping, {{"type", "DestroyFinishedParticles_Mobile"}}}),
                 objectWith("OutOfView", {burst(), {{"type", "DestroyFinishedParticles_Mobile"}}}, {60, 0, 0})});
    rt::Engine::instance().addService(rt::makeVisibilityService());
    frames(5);
    ASSERT_TRUE(present("InView"));
    ASSERT_TRUE(present("OutOfView")) << "never seen, so it has not left the view either";

    object("InView").setPosition({40.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_FALSE(present("InView")) << "a looping effect that never finishes still goes when it leaves the view";
    frames(40);
    EXPECT_FALSE(present("OutOfView"));
}

} // namespace
