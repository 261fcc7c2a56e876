/*
 * Checks how the design frame is fitted into a window and how a camera converts between world,
 * screen and viewport positions. The letterbox test is plain arithmetic over a table of window
 * sizes. The camera tests share a fixture that gives the engine a scene with one tagged camera at
 * (10, 2, -10) and an orthographic size of 5, so the view is 10 units high. World y points up
 * while screen y runs down from the top-left pixel, so conversions flip it. The engine is shared
 * by the process, so the fixture resets it before and after each test.
 */
#include "rt/core/Engine.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Window.hpp"

#include <gtest/gtest.h>

namespace {

void expectNear(const rt::Vec2& actual, const rt::Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(RenderLetterbox, FitsTheDesignFrameCentredInAnyWindow) {
    struct Case {
        rt::Vec2 window;
        float scale;
        rt::Vec2 offset;
    };
    // The scale is the smaller of width / 1280 and height / 720, and the rest is split into two
    // equal bars. For 1000 x 1000 that is 0.78125, the picture is 562.5 high and each bar is (1000
    // - 562.5) / 2 = 218.75.
    const Case cases[] = {
        {{1280, 720}, 1.0f, {0, 0}},
        {{1920, 1080}, 1.5f, {0, 0}},
        {{1000, 1000}, 0.78125f, {0, 218.75f}},  // bars above and below
        {{2560, 720}, 1.0f, {640, 0}},           // bars left and right
        {{640, 1136}, 0.5f, {0, 388}},           // a phone held upright
    };
    for (const Case& c : cases) {
        const rt::Letterbox box = rt::Letterbox::fit(c.window);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.window.x << "x" << c.window.y;
        expectNear(box.offset, c.offset, "offset");
        expectNear(box.toWindow({rt::kDesignWidth, rt::kDesignHeight}), c.window - c.offset, "bottom-right corner");
        expectNear(box.toDesign(box.toWindow({100, 50})), {100, 50}, "round trip");
    }
}

class RenderCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Engine::instance().reset();
        auto scene = std::make_unique<rt::Scene>("camera", -1);
        cameraObject = scene->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->setPosition({10.0f, 2.0f, -10.0f});
        camera = cameraObject->addComponent<rt::Camera>();
        camera->orthographicSize = 5.0f;
        rt::Engine::instance().setScene(std::move(scene));
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    rt::GameObject* cameraObject = nullptr;
    rt::Camera* camera = nullptr;
};

TEST_F(RenderCameraTest, MapsWorldAndScreenAtTwoAspectRatios) {
    struct Case {
        rt::Vec2 pixels;
        float pixelsPerUnit;
        float halfWidth;
    };
    // Landscape design frame and a portrait picture: the height always shows 2 * 5 units.
    const Case cases[] = {{{1280, 720}, 72.0f, 5.0f * 16.0f / 9.0f}, {{720, 1280}, 128.0f, 5.0f * 9.0f / 16.0f}};
    for (const Case& c : cases) {
        camera->setPixelSize(c.pixels);
        const rt::Vec2 mid = c.pixels * 0.5f;
        EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), c.pixelsPerUnit);

        const rt::Vec3 screen = camera->worldToScreenPoint({11.0f, 3.0f, 0.0f});
        expectNear(rt::Vec2(screen), mid + rt::Vec2(c.pixelsPerUnit, -c.pixelsPerUnit), "one unit up-right");
        EXPECT_FLOAT_EQ(screen.z, 10.0f) << "depth in front of the camera";

        // The z passed in is a distance from the camera, not a world coordinate: depth 10 from z =
        // -10 lands on z = 0.
        const rt::Vec3 back = camera->screenToWorldPoint({0.0f, 0.0f, 10.0f});
        expectNear(rt::Vec2(back), {10.0f - c.halfWidth, 2.0f + 5.0f}, "top-left pixel is the view's top-left");
        EXPECT_FLOAT_EQ(back.z, 0.0f);

        const rt::WorldBounds view = camera->viewBounds();
        expectNear(view.min, {10.0f - c.halfWidth, -3.0f}, "view min");
        expectNear(view.max, {10.0f + c.halfWidth, 7.0f}, "view max");
        expectNear(rt::Vec2(camera->worldToViewportPoint({view.min.x, view.min.y, 0})), {0, 0}, "viewport origin");
        expectNear(rt::Vec2(camera->viewportToWorldPoint({1, 1, 0})), view.max, "viewport far corner");

        const float edge = view.max.x;
        EXPECT_TRUE(camera->isVisible({{edge - 0.1f, 0.0f}, {edge + 1.0f, 1.0f}})) << "straddles the right edge";
        EXPECT_FALSE(camera->isVisible({{edge + 0.1f, 0.0f}, {edge + 1.0f, 1.0f}})) << "just past the right edge";
        EXPECT_FALSE(camera->isVisible({{10.0f, 7.5f}, {11.0f, 8.0f}})) << "above the view";
    }
}

TEST_F(RenderCameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    rt::Scene& scene = rt::Engine::instance().scene();
    rt::GameObject* other = scene.createObject("Minimap");
    rt::Camera* minimap = other->addComponent<rt::Camera>();
    EXPECT_EQ(rt::Camera::main(), camera);
    EXPECT_EQ(rt::Camera::all().size(), 2u);

    camera->setEnabled(false);
    // The minimap camera is still enabled but has no tag, so main() returns null instead of
    // falling back to it.
    EXPECT_EQ(rt::Camera::main(), nullptr);
    ASSERT_EQ(rt::Camera::all().size(), 1u);
    EXPECT_EQ(rt::Camera::all().front(), minimap);

    camera->setEnabled(true);
    // The component stays enabled here. An inactive object alone is enough to take its camera out
    // of main().
    cameraObject->setActive(false);
    EXPECT_EQ(rt::Camera::main(), nullptr);
    cameraObject->setActive(true);
    EXPECT_EQ(rt::Camera::main(), camera);
}

TEST_F(RenderCameraTest, FollowsItsObject) {
    cameraObject->setPosition({-3.0f, 4.0f, -10.0f});
    expectNear(camera->viewCenter(), {-3.0f, 4.0f}, "moved");
    // No pixel size has been set, so the camera works with the design frame of 1280 x 720, whose
    // centre is (640, 360).
    expectNear(rt::Vec2(camera->worldToScreenPoint({-3.0f, 4.0f, 0.0f})), {640, 360}, "centre of the frame");
}

} // namespace
