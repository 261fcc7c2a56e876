// The player's options: reads within their choices, what each one scales (camera shake, game
// speed on every timed wait and physics step alike) and the runtime switches they push.
#include "OptionsFixtures.hpp"

#include "behaviours/FPSCounter.hpp"
#include "level/Shake_Mobile.hpp"
#include "options/OptionKeys.hpp"
#include "options/Options.hpp"
#include "progress/ProgressKeys.hpp"

#include "rt/core/Random.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/Window.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace Keys = Quillmoor::OptionKeys;

class OptionsTest : public optionstest::StoreTest {
protected:
    void TearDown() override {
        StoreTest::TearDown();
        Quillmoor::Options::apply();
    }
};

TEST_F(OptionsTest, StoredValuesOutsideTheChoicesReadAsTheDefaultWithOneLine) {
    struct Case {
        const Keys::ChoiceKey& key;
        int stored;
        int reads;
    };
    const Case cases[] = {
        {Keys::GameSpeed, 80, 80},   {Keys::GameSpeed, 85, 100}, {Keys::GameSpeed, 0, 100},
        {Keys::Shake, 2, 2},         {Keys::Shake, 3, 0},        {Keys::Shake, -1, 0},
        {Keys::PauseOnFocusLoss, 0, 0}, {Keys::PauseOnFocusLoss, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.text) + " = " + std::to_string(c.stored));
        logged().clear();
        rt::settings().setInt(c.key.text, c.stored);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.key.read(), c.reads);
        EXPECT_EQ(logged().size(), c.key.allows(c.stored) ? 0u : 1u) << "one line, however often it is read";
    }
}

TEST_F(OptionsTest, WritesOutsideTheChoicesAreRefused) {
    EXPECT_TRUE(Keys::GameSpeed.write(70));
    EXPECT_FALSE(Keys::GameSpeed.write(50));
    EXPECT_FALSE(Keys::Flashes.write(2));
    EXPECT_EQ(rt::settings().getInt("opt_speed"), 70);
    EXPECT_FALSE(rt::settings().hasKey("opt_flashes"));
}

TEST_F(OptionsTest, EveryOptionIsCataloguedUnderTheOnePrefix) {
    for (const Keys::ChoiceKey* key : Keys::all()) {
        EXPECT_TRUE(key->text.starts_with(Keys::kPrefix)) << key->text;
        EXPECT_TRUE(Quillmoor::ProgressKeys::isKnownKey(key->text)) << key->text;
        EXPECT_TRUE(key->allows(key->defaultValue)) << key->text;
    }
    for (const auto& entry : Quillmoor::ProgressKeys::catalogue()) {
        if (std::string_view(entry.text).starts_with(Keys::kPrefix)) continue;
        for (const Keys::ChoiceKey* key : Keys::all()) EXPECT_FALSE(key->text.starts_with(entry.text)) << entry.text;
    }
}

TEST_F(OptionsTest, ShakeOptionScalesTheJoltButDrawsTheSameRandomNumbers) {
    struct Case {
        int choice;
        float scale;
    };
    const Case cases[] = {{Keys::kShakeFull, 1.0f}, {Keys::kShakeReduced, 0.35f}, {Keys::kShakeOff, 0.0f}};
    float fullJolt = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Keys::Shake.write(c.choice);
        rt::GameObject& cameraObject = *rt::activeScene().createObject("Camera");
        auto& shake = *cameraObject.addComponent<Quillmoor::Shake_Mobile>();
        rt::Random::seed(11);
        shake.ShakeCamera(0.8f, 0.0f);
        rt::Engine::instance().frame(1.0f / 60.0f);
        const float jolt = glm::length(rt::Vec2(cameraObject.position()));
        if (c.choice == Keys::kShakeFull) fullJolt = jolt;
        ASSERT_GT(fullJolt, 0.0f);
        EXPECT_NEAR(jolt, fullJolt * c.scale, 1e-6f);
        rt::Random::seed(11);
        (void)rt::Random::insideUnitCircle();
        const float expectedNext = rt::Random::value();
        rt::Random::seed(11);
        shake.ShakeCamera(0.8f, 0.0f);
        rt::Engine::instance().frame(1.0f / 60.0f);
        EXPECT_EQ(rt::Random::value(), expectedNext) << "a quieter shake leaves the random sequence alone";
        rt::activeScene().destroy(&cameraObject);
        rt::Engine::instance().frame(1.0f / 60.0f);
    }
}

TEST_F(OptionsTest, GameSpeedSlowsTimedWaitsAndPhysicsStepsAlike) {
    for (const int percent : Keys::kSpeedChoices) {
        SCOPED_TRACE(percent);
        test::freshScene();
        Keys::GameSpeed.write(percent);
        Quillmoor::Options::apply();
        const float factor = percent / 100.0f;
        EXPECT_FLOAT_EQ(rt::Time::speedFactor(), factor);
        rt::Time::setTimeScale(0.5f); // a game rule's scale: the option multiplies it
        auto& probe = *rt::activeScene().createObject("Timer")->addComponent<test::Probe>();
        test::journal().clear();
        probe.invoke("Bump", 1.0f);
        int frames = 0;
        while (std::ranges::find(test::journal(), "Timer.Bump") == test::journal().end() && frames < 1000) {
            rt::Engine::instance().frame(1.0f / 60.0f);
            ++frames;
        }
        const auto steps = std::ranges::count(test::journal(), "Timer.fixedUpdate");
        // One scaled second: 1 / (0.5 * factor) real seconds, and 50 steps of 0.02 s in it.
        EXPECT_NEAR(frames / 60.0f, 1.0f / (0.5f * factor), 2.0f / 60.0f);
        EXPECT_NEAR(static_cast<float>(steps), 50.0f, 1.0f);
        EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.5f) << "dumps and game rules see their own scale";
    }
}

TEST_F(OptionsTest, SpeedFactorStaysWithinItsRange) {
    const std::pair<float, float> cases[] = {{0.7f, 0.7f}, {2.0f, 1.0f}, {0.1f, rt::Time::kSlowestSpeed},
                                             {-1.0f, rt::Time::kSlowestSpeed}, {NAN, 1.0f}};
    for (const auto& [asked, kept] : cases) {
        rt::Time::setSpeedFactor(asked);
        EXPECT_EQ(rt::Time::speedFactor(), kept) << asked;
    }
    rt::Time::reset();
    EXPECT_EQ(rt::Time::speedFactor(), 1.0f);
}

TEST_F(OptionsTest, FocusHoldAndTheFrameRateCounterFollowTheirOptionsAtOnce) {
    Quillmoor::Options::apply();
    EXPECT_TRUE(rt::Window::holdsWhenUnfocused()) << "held by default";
    EXPECT_EQ(rt::activeScene().find("FrameRateCounter"), nullptr) << "no counter by default";

    Keys::PauseOnFocusLoss.write(0);
    Keys::FrameRateCounter.write(1);
    Quillmoor::Options::apply();
    EXPECT_FALSE(rt::Window::holdsWhenUnfocused());
    ASSERT_NE(rt::activeScene().find("FrameRateCounter"), nullptr);
    Quillmoor::Options::apply();
    rt::Engine::instance().frame(1.0f / 60.0f);
    EXPECT_EQ(rt::activeScene().findObjectsOfType<FPSCounter>().size(), 1u) << "applying twice adds one counter";

    Keys::PauseOnFocusLoss.write(1);
    Keys::FrameRateCounter.write(0);
    Quillmoor::Options::apply();
    rt::Engine::instance().frame(1.0f / 60.0f);
    EXPECT_TRUE(rt::Window::holdsWhenUnfocused());
    EXPECT_EQ(rt::activeScene().find("FrameRateCounter"), nullptr);
}

} // namespace
