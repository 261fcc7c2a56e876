// The camera: follow with smoothing per axis and bounds; the shake; foreground parallax.
#include "support/LevelTestSupport.hpp"

#include "level/Foreground_Parallax.hpp"

namespace {

using namespace leveltest;
using Corvane::Ledgeworks::Foreground_Parallax;

class CameraFollowTest : public LevelFixture {};

TEST_F(CameraFollowTest, EachAxisSmoothsWithItsOwnTime) {
    Frame f = buildFrame();
    f.follow->smoothTimeX = 0.0f; // snaps
    f.follow->smoothTimeY = 0.5f;
    f.follow->XOffset = 2.0f;
    f.follow->YOffset = 1.0f;
    f.follow->airRise = 0.0f; // follows the held character's height, in the air as on the ground
    holdCharacter(f);
    play();
    frames(1);
    EXPECT_TRUE(f.follow->isFollowing) << "set on start";
    f.player->setPosition({6, 4, 0});
    const float yBefore = f.camera->position().y;
    frames(1);
    const rt::Vec3 camera = f.camera->position();
    EXPECT_NEAR(camera.x, 8.0f, 1e-3f);
    EXPECT_GT(camera.y, yBefore);
    EXPECT_LT(camera.y, 1.0f) << "the vertical axis lags";
    EXPECT_EQ(camera.z, -10.0f);
    runFor(3.0f);
    EXPECT_NEAR(f.camera->position().y, 5.0f, 1e-2f);
    EXPECT_LE(f.camera->position().y, 5.0f) << "never overshoots";
}

TEST_F(CameraFollowTest, BoundsClampEveryAxisAlsoWhileNotFollowing) {
    Frame f = buildFrame();
    f.follow->bounds = true;
    f.follow->minCamPos = {-1, -2, -10};
    f.follow->maxCamPos = {3, 2, -10};
    f.follow->smoothTimeX = f.follow->smoothTimeY = 0.0f; // snaps, so one frame reaches the bounds
    holdCharacter(f);
    play();
    frames(1);
    f.player->setPosition({50, -50, 0});
    frames(1);
    EXPECT_EQ(f.camera->position(), rt::Vec3(3, -2, -10));

    f.follow->isFollowing = false; // the character is dead
    f.camera->setPosition({-7, 9, -3});
    frames(1);
    EXPECT_EQ(f.camera->position(), rt::Vec3(-1, 2, -10));
}

class CameraShakeTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        object = emptyScene().createObject("Shaken");
        shake = object->addComponent<Shake_Mobile>();
        play();
        frames(1); // the idle shake's zero timer gives one jolt of radius 0
    }
    /// How far the object moves in one frame.
    float stepDistance() {
        const rt::Vec3 before = object->position();
        frames(1);
        return rt::length(object->position() - before);
    }
    rt::GameObject* object = nullptr;
    Shake_Mobile* shake = nullptr;
};

TEST_F(CameraShakeTest, ALaterRequestReplacesTheRunningShake) {
    shake->ShakeCamera(0.5f, 1.0f);
    float largest = 0.0f;
    for (int i = 0; i < 12; ++i) largest = std::max(largest, stepDistance());
    EXPECT_GT(largest, 0.2f);
    EXPECT_LE(largest, 0.5f);

    shake->ShakeCamera(0.1f, 0.05f);
    EXPECT_EQ(shake->shakeTimer, 0.05f);
    EXPECT_EQ(shake->shakeAmount, 0.1f);
    for (int i = 0; i < 4; ++i) EXPECT_LE(stepDistance(), 0.1f + 1e-5f);
    EXPECT_LT(shake->shakeTimer, 0.0f) << "the shorter shake ended the longer one";
    EXPECT_EQ(stepDistance(), 0.0f);
}

TEST_F(CameraShakeTest, ZeroTimerStillJoltsOnce) {
    shake->shakeTimer = 0.0f; // as the pause menu or a bullet leaves it
    shake->shakeAmount = 1.0f;
    EXPECT_GT(stepDistance(), 0.0f);
    EXPECT_EQ(stepDistance(), 0.0f);
}

class CameraParallaxTest : public LevelFixture {
protected:
    /// A layer at (10, 5) and a camera that starts at start and moves by step every frame.
    void build(bool xParallax, bool yParallax, rt::Vec3 start = {0, 0, -10}) {
        rt::Scene& s = emptyScene();
        camera = s.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<rt::Camera>();
        camera->setPosition(start);
        layer = s.createObject("Foreground");
        layer->setPosition({10, 5, 0});
        parallax = layer->addComponent<Foreground_Parallax>();
        parallax->xParallax = xParallax;
        parallax->yParallax = yParallax;
        play();
    }
    float k() const { return rt::clamp01(rt::Time::deltaTime() * parallax->smoothVel); }
    rt::GameObject* camera = nullptr;
    rt::GameObject* layer = nullptr;
    Foreground_Parallax* parallax = nullptr;
};

TEST_F(CameraParallaxTest, MovesAgainstTheCameraOnTheChosenAxes) {
    struct Case {
        bool x, y;
        bool movesX, movesY;
    };
    // With both flags set the horizontal step takes the camera position first, so the vertical
    // step sees no motion.
    for (const Case c : {Case{true, false, true, false}, Case{false, true, false, true}, Case{true, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        build(c.x, c.y);
        frames(1); // the first step compares with (0, 0, 0), where this camera already is
        ASSERT_EQ(layer->position(), rt::Vec3(10, 5, 0));
        camera->setPosition(camera->position() + rt::Vec3(1, 2, 0));
        frames(1);
        const float dx = c.movesX ? -k() * 1.0f / parallax->parallaxSpeed : 0.0f;
        const float dy = c.movesY ? -k() * 2.0f / parallax->parallaxSpeed : 0.0f;
        EXPECT_NEAR(layer->position().x, 10.0f + dx, 1e-4f);
        EXPECT_NEAR(layer->position().y, 5.0f + dy, 1e-4f);
        EXPECT_EQ(fieldOf(*parallax, "startCamPos"), (rt::Json{1.0, 2.0, -10.0}));
    }
}

TEST_F(CameraParallaxTest, FirstStepShiftsOnceFromTheOrigin) {
    build(true, false, {3, 0, -10});
    frames(1);
    EXPECT_NEAR(layer->position().x, 10.0f - k() * 3.0f / parallax->parallaxSpeed, 1e-4f);
    const float after = layer->position().x;
    frames(3);
    EXPECT_EQ(layer->position().x, after) << "a still camera moves nothing";
}

} // namespace
