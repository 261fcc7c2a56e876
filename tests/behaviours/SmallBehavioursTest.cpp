// The small behaviours on hazards, pickups and decoration: the contact sound, the collider that
// turns passable under the character, the float, the distance-faded sound, the animation speed
// set on start and the frame-rate label.
#include "support/GameFixture.hpp"

#include "behaviours/DamageSounds_Mobile.hpp"
#include "behaviours/FPSCounter.hpp"
#include "behaviours/SoundFadeDistance_Mobile.hpp"
#include "rt/audio/Audio.hpp"
#include "rt/core/Time.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/Draw.hpp"
#include "rt/ui/Gui.hpp"

#include <algorithm>
#include <cmath>

namespace {

class Behaviours : public test::GameFixture {
protected:
    void loadObjects(rt::Json objects) {
        loadDocument({{"name", "Behaviours"}, {"objects", objects}}, "behaviours.json");
    }
};

rt::Json box(float size, const std::string& body) {
    return {{{"type", "Body"}, {"fields", {{"type", body}}}}, {{"type", "BoxCollider"}, {"fields", {{"size", {size, size}}}}}};
}

rt::Json faller(const std::string& name, const std::string& tag, float x) {
    return {{"name", name}, {"tag", tag}, {"layer", tag == "Player" ? "Player" : "Default"}, {"position", {x, 2.0f, 0.0f}},
            {"components", box(0.8f, "dynamic")}};
}

TEST_F(Behaviours, OnlyTheCharacterLandingOnABallMakesItPassableAndOnlyItSoundsAThorn) {
    rt::Json ball = {{{"type", "Body"}, {"fields", {{"type", "static"}}}},
                     {{"type", "CircleCollider"}, {"fields", {{"radius", 0.5}}}},
                     {{"type", "Corvane::Ledgeworks::DisableCollider_Mobile"}, {"fields", {{"theObject", {{"ref", "Ball"}}}}}}};
    rt::Json crateBall = ball;
    crateBall[2]["fields"]["theObject"] = {{"ref", "CrateBall"}};
    rt::Json thorn = box(1.0f, "static");
    thorn.push_back({{"type", "SoundSource"}, {"fields", {{"playOnAwake", false}}}});
    thorn.push_back({{"type", "Corvane::Ledgeworks::DamageSounds_Mobile"}, {"fields", {{"damageSfxVolume", 0.5}}}});
    loadObjects({{{"name", "Ball"}, {"components", ball}},
                 {{"name", "CrateBall"}, {"position", {10, 0, 0}}, {"components", crateBall}},
                 {{"name", "Thorn"}, {"position", {20, 0, 0}}, {"components", thorn}},
                 {{"name", "CrateThorn"}, {"position", {30, 0, 0}}, {"components", thorn}},
                 faller("Player", "Player", 0.0f), faller("Crate", "Boxes", 10.0f), faller("Player", "Player", 20.0f),
                 faller("Crate", "Boxes", 30.0f)});
    // A clip held in memory: without a sound device its length alone says how long it plays.
    auto clip = std::make_shared<rt::SoundClipData>();
    clip->name = "thorn";
    clip->duration = 5.0f;
    for (const char* path : {"Thorn", "CrateThorn"}) {
        object(path).getComponent<Corvane::Ledgeworks::DamageSounds_Mobile>()->damageSfx = rt::SoundClip(clip);
    }
    const int playingBefore = rt::Audio::playingCount();

    runFor(2.0f);
    EXPECT_TRUE(object("Ball").getComponent<rt::CircleCollider>()->isTrigger());
    EXPECT_FALSE(object("CrateBall").getComponent<rt::CircleCollider>()->isTrigger());
    EXPECT_LT(scene().findPath("Player")->position().y, -1.0f) << "the character falls through the ball";
    EXPECT_EQ(rt::Audio::playingCount() - playingBefore, 1) << "one sound, for the character landing on the thorn";
}

class Float : public Behaviours, public ::testing::WithParamInterface<float> {
protected:
    /// Real frames of 1/60 s for this much game time at the test's time scale, calling each after each.
    void gameSeconds(float seconds, const std::function<void()>& each) {
        const int count = static_cast<int>(seconds / GetParam() * 60.0f + 0.5f);
        for (int i = 0; i < count; ++i) {
            frames(1);
            each();
        }
    }
};

TEST_P(Float, TheObjectBobsAroundItsStartOnTheScaledClockAndKeepsItsXAndZ) {
    rt::Time::setTimeScale(GetParam());
    loadObjects({{{"name", "Leaf"}, {"position", {3, 2, 1}},
                  {"components", {{{"type", "Corvane::Ledgeworks::FloatBehavior_Mobile"}, {"fields", {{"floatStrength", 0.5}}}}}}}});
    rt::GameObject& leaf = object("Leaf");
    float highest = -10.0f, lowest = 10.0f;
    gameSeconds(0.5f * rt::kPi, [&] { highest = std::max(highest, leaf.position().y); });
    EXPECT_NEAR(leaf.position().y, 2.5f, 0.01f) << "a quarter bob takes pi / 2 seconds of game time";
    gameSeconds(1.5f * rt::kPi, [&] {
        highest = std::max(highest, leaf.position().y);
        lowest = std::min(lowest, leaf.position().y);
        EXPECT_EQ(leaf.position().x, 3.0f);
        EXPECT_EQ(leaf.position().z, 1.0f);
    });
    EXPECT_LE(highest, 2.5f + 1e-5f);
    EXPECT_GE(lowest, 1.5f - 1e-5f);
    EXPECT_LT(lowest, 1.51f) << "a whole bob reaches down to the start less floatStrength";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Float, ::testing::Values(1.0f, 0.5f, 2.0f));

class SoundFade : public Behaviours {
protected:
    // A quiet ambient source at the origin and the character's collider at x.
    Corvane::Ledgeworks::SoundFadeDistance_Mobile& load(float volume, float minVolume, float characterX) {
        loadObjects({{{"name", "Waterfall"},
                      {"components",
                       {{{"type", "SoundSource"}, {"fields", {{"volume", volume}, {"playOnAwake", false}}}},
                        {{"type", "Corvane::Ledgeworks::SoundFadeDistance_Mobile"},
                         {"fields", {{"playerRange", 5}, {"playerLayer", {"Player"}}, {"minVolume", minVolume}}}}}}},
                     {{"name", "Player"}, {"layer", "Player"}, {"position", {characterX, 0, 0}},
                      {"components", box(1.0f, "static")}},
                     {{"name", "Rock"}, {"position", {1, 0, 0}}, {"components", box(1.0f, "static")}}});
        return *object("Waterfall").getComponent<Corvane::Ledgeworks::SoundFadeDistance_Mobile>();
    }
    float volume() { return object("Waterfall").getComponent<rt::SoundSource>()->volume; }
};

TEST_F(SoundFade, NearTheCharacterTheVolumeEasesUpOverSecondsSlowerUnderSlowMotionAndNotAtAllWhenFrozen) {
    struct Case {
        float timeScale;
        float after60Frames; ///< lower bound of the volume after one real second
        float atMost;
    };
    float previous = 1.0f;
    for (const Case c : {Case{1.0f, 0.045f, 0.065f}, Case{0.5f, 0.01f, 0.03f}, Case{0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.timeScale);
        load(0.0f, 0.0f, 3.0f);
        rt::Time::setTimeScale(c.timeScale);
        frames(2);
        const float afterFirstGap = volume();
        frames(58);
        EXPECT_GE(volume(), c.after60Frames);
        EXPECT_LE(volume(), c.atMost);
        EXPECT_LT(volume(), previous);
        previous = volume();
        if (c.timeScale == 1.0f) {
            EXPECT_NEAR(afterFirstGap / 0.3f, 0.0033f, 0.0002f) << "a third of a percent of the gap in one frame";
            runFor(30.0f);
            EXPECT_NEAR(volume(), 0.3f, 0.002f) << "maxVolume, reached in the end";
        }
        rt::Engine::instance().reset();
        SetUp();
    }
}

TEST_F(SoundFade, AwayFromTheCharacterALoudSourceFadesDownAndASilentOneStaysSilent) {
    auto& fade = load(0.3f, 0.0f, 30.0f);
    runFor(1.0f);
    EXPECT_FALSE(fade.playerInRange) << "the rock near the source is not on the character's layer";
    EXPECT_LT(volume(), 0.3f * 0.9f);
    EXPECT_GT(volume(), 0.1f);

    rt::Engine::instance().reset();
    SetUp();
    load(0.0f, 0.2f, 30.0f);
    runFor(2.0f);
    EXPECT_EQ(volume(), 0.0f) << "minVolume above 0 does not wake a silent source";
}

TEST_F(Behaviours, AnimSpeedSetsThePlaybackSpeedWhenItStarts) {
    loadObjects({{{"name", "Torch"},
                  {"components", {{{"type", "AnimationController"}}, {{"type", "AnimSpeed"}, {"fields", {{"Anim_Speed", 0.25}}}}}}}});
    rt::AnimationController& animator = *object("Torch").getComponent<rt::AnimationController>();
    EXPECT_EQ(animator.speed, 1.0f) << "untouched before start";
    frames(1);
    EXPECT_EQ(animator.speed, 0.25f);
}

class FrameRate : public Behaviours, public ::testing::WithParamInterface<float> {};

TEST_P(FrameRate, TheLabelShowsZeroForTheFirstSecondThenTheFramesOfEachSecondOfGameTime) {
    const float scale = GetParam();
    loadObjects({{{"name", "Stats"}, {"components", {{{"type", "FPSCounter"}}}}}});
    const FPSCounter& fps = *object("Stats").getComponent<FPSCounter>();
    rt::Time::setTimeScale(scale);
    // Real frames in one second of game time at this scale.
    const int perSecond = static_cast<int>(60.0f / scale + 0.5f);
    frames(perSecond - 2);
    EXPECT_EQ(fps.counter, 0);
    frames(4);
    EXPECT_NEAR(fps.counter, perSecond, 1) << "slow motion shows more frames than were drawn per real second";

    rt::Time::setTimeScale(0.0f);
    frames(200);
    EXPECT_NEAR(fps.counter, perSecond, 1) << "a frozen clock freezes the value";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FrameRate, ::testing::Values(1.0f, 0.5f));

TEST_F(Behaviours, TheFrameRateLabelIsDrawnRightAlignedInsideItsBoxInBoldWhite) {
    loadObjects({{{"name", "Stats"}, {"components", {{{"type", "FPSCounter"}}}}}});
    FPSCounter& fps = *object("Stats").getComponent<FPSCounter>();
    frames(2);
    const rt::Rect box = FPSCounter::kBox;
    // Slow motion counts more frames than a screen draws: three digits must fit too.
    for (const int shown : {7, 60, 999}) {
        SCOPED_TRACE(shown);
        fps.counter = shown;
        frames(1);
        rt::DrawList list;
        rt::Gui::submit(list);
        ASSERT_EQ(list.items().size(), 1u);
        const rt::DrawItem& label = list.items()[0];
        EXPECT_NE(label.texture.find("Bold/" + std::to_string(FPSCounter::kFontSize)), std::string::npos) << label.texture;
        float right = box.x;
        for (uint32_t i = 0; i < label.vertexCount; ++i) {
            const rt::Vertex& v = list.vertices()[label.firstVertex + i];
            EXPECT_GE(v.position.x, box.x);
            EXPECT_LE(v.position.x, box.x + box.width);
            EXPECT_GE(v.position.y, box.y);
            EXPECT_LE(v.position.y, box.y + box.height);
            EXPECT_EQ(v.color, rt::Color(1.0f));
            right = std::max(right, v.position.x);
        }
        EXPECT_GT(right, box.x + box.width - 6.0f) << "against the box's right edge";
    }
}

} // namespace
