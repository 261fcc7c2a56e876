// The on-screen controls: fingers on widgets, multi-touch, layout from scene data, drawing.
#include "rt/core/Engine.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Scene.hpp"
#include "rt/input/Input.hpp"
#include "rt/render/Draw.hpp"
#include "rt/ui/OnScreenControls.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Presses, drags and releases the on-screen controls and checks the axes and buttons that game
// code reads. Some tests call touchDown, touchMove and touchUp on the component in design-frame
// coordinates; others feed touches or the mouse through InputFeed, which exercises the mapping
// from window to design frame as well. The fixture opens an input frame before each test, and
// nextFrame() closes it and opens another, so that press and release edges fall in separate
// frames. Further tests cover drawing and reading the layout from JSON, for which this context
// resolves no object paths.
class NoPaths : public rt::LoadContext {
public:
    rt::GameObject* resolvePath(std::string_view) override { return nullptr; }
};

class OnScreenControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        // The registry is global while SetUp runs for each test, so a static flag keeps the
        // registration to one per program run.
        if (!registered) rt::registerInput(rt::Registry::global());
        registered = true;
        rt::Engine::instance().reset();
        rt::Engine::instance().setScene(std::make_unique<rt::Scene>("controls", -1));
        controls = rt::Engine::instance().scene().createObject("Controls")->addComponent<rt::OnScreenControls>();
        // Opens the input frame that the test body starts in; nextFrame() expects one to be open.
        rt::InputFeed::beginFrame();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    /// Ends this frame's input step and starts the next.
    void nextFrame() {
        rt::InputFeed::finishFrame(1.0f / 60.0f);
        rt::InputFeed::beginFrame();
    }

    rt::OnScreenControls* controls = nullptr;
};

TEST_F(OnScreenControlsTest, TwoFingersDriveTheStickAndJumpAtOnce) {
    const rt::Vec2 stick = controls->stick.position;
    const rt::Vec2 jump = controls->jump.position;
    // A finger a full radius to the right of the centre gives the full axis value of 1.
    EXPECT_TRUE(controls->touchDown(1, stick + rt::Vec2(controls->stick.radius, 0.0f)));
    EXPECT_TRUE(controls->touchDown(2, jump));
    EXPECT_FLOAT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 1.0f);
    EXPECT_TRUE(rt::OnScreen::getButtonDown("Jump"));

    nextFrame();
    // Half a radius to the left should steer about halfway; the bounds below leave room for the
    // stick's response curve.
    controls->touchMove(1, stick - rt::Vec2(controls->stick.radius * 0.5f, 0.0f));
    controls->touchMove(2, jump + rt::Vec2(400.0f, 0.0f)); // slides off the button
    EXPECT_LT(rt::OnScreen::getAxis("Horizontal_Mobile"), -0.3f);
    EXPECT_GT(rt::OnScreen::getAxis("Horizontal_Mobile"), -0.6f);
    EXPECT_TRUE(rt::OnScreen::getButton("Jump")) << "a finger keeps its widget until it lifts";

    // The finger ends 600 left and 300 up. The horizontal part is clamped by itself to -1; scaling
    // the whole vector to length 1 would have given about -0.89.
    controls->touchMove(1, stick + rt::Vec2(0.0f, -300.0f) + rt::Vec2(-600.0f, 0.0f));
    EXPECT_FLOAT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), -1.0f) << "far off the stick still steers it, clamped";
    // A tenth of the radius sideways is too little to steer, and the 40 units downwards must not
    // count towards the horizontal axis.
    controls->touchMove(1, stick + rt::Vec2(controls->stick.radius * 0.1f, 40.0f));
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 0.0f) << "inside the stick's dead zone";

    nextFrame();
    // Lifted in a later frame than the press, so the release edge stands alone.
    controls->touchUp(2);
    EXPECT_TRUE(rt::OnScreen::getButtonUp("Jump"));
    controls->touchUp(1);
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 0.0f);
}

TEST_F(OnScreenControlsTest, EachWidgetTakesOneFingerInsideItsTouchCircle) {
    const rt::OnScreenControls::Widget& run = controls->run;
    // Halfway between the two radii: with a radius of 40 and a touch radius of 90 this would be 65
    // from the centre. It needs touchRadius to be larger than radius.
    const rt::Vec2 edgeOfTouch = run.position + rt::Vec2(0.0f, (run.radius + run.touchRadius) * 0.5f);
    EXPECT_TRUE(controls->touchDown(1, edgeOfTouch)) << "outside the picture, inside the touch circle";
    EXPECT_TRUE(controls->held("Run"));
    EXPECT_FALSE(controls->touchDown(2, run.position)) << "the widget already has its finger";
    EXPECT_FALSE(controls->touchDown(3, rt::Vec2(640.0f, 360.0f))) << "nothing in the middle of the screen";
    nextFrame();
    // Finger 2 was refused above, so lifting it must leave finger 1's hold on the button alone.
    controls->touchUp(2);
    EXPECT_TRUE(rt::OnScreen::getButton("Run")) << "a finger that took nothing releases nothing";
    controls->touchUp(1);
    EXPECT_TRUE(rt::OnScreen::getButtonUp("Run"));
    EXPECT_FALSE(controls->held("Run"));

    // Finger 4 is new and the widget is free, so being disabled is what makes the touch fail.
    controls->cancel.enabled = false;
    EXPECT_FALSE(controls->touchDown(4, controls->cancel.position)) << "a switched-off widget takes no touch";
}

TEST_F(OnScreenControlsTest, PadsFeedTheAxisInPadsMode) {
    controls->mode = rt::OnScreenControls::Mode::Pads;
    EXPECT_FALSE(controls->touchDown(9, controls->stick.position + rt::Vec2(0.0f, -140.0f)))
        << "the stick is not there in pads mode";
    EXPECT_TRUE(controls->touchDown(1, controls->leftPad.position));
    // The left pad counts as -1 and the right as +1. Held together they cancel to 0, and lifting
    // the left one leaves +1.
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), -1.0f);
    EXPECT_TRUE(controls->touchDown(2, controls->rightPad.position));
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 0.0f);
    controls->touchUp(1);
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 1.0f);
}

TEST_F(OnScreenControlsTest, FedTouchesReachTheWidgetsThroughTheLetterbox) {
    // A 2560x1440 window shows the design frame at twice its size; a 2000x720 one has bars.
    struct Case {
        rt::Vec2 window;
        rt::Vec2 designTopLeft; ///< where the frame sits in window pixels
        float scale;
    };
    // At 2000x720 the height limits the scale to 1, and the 1280-wide frame leaves (2000 - 1280) /
    // 2 = 360 pixels of bar on either side.
    const Case cases[] = {{{2560.0f, 1440.0f}, {0.0f, 0.0f}, 2.0f}, {{2000.0f, 720.0f}, {360.0f, 0.0f}, 1.0f}};
    int64_t id = 10;
    for (const auto& c : cases) {
        rt::InputFeed::setScreenSize(c.window);
        // InputFeed takes touches as fractions of the window. In the wide window, design x 640
        // becomes (360 + 640) / 2000 = 0.5.
        const rt::Vec2 onJump = (c.designTopLeft + controls->jump.position * c.scale) / c.window;
        rt::InputFeed::touch(id, rt::TouchPhase::Began, onJump);
        rt::InputFeed::touch(id + 1, rt::TouchPhase::Began, {0.5f, 0.5f});
        ASSERT_GE(rt::Input::touches().size(), 2u);
        // Counted from the end because the list may hold more than the two touches just fed.
        EXPECT_TRUE(rt::Input::touches()[rt::Input::touches().size() - 2].claimed);
        EXPECT_FALSE(rt::Input::touches().back().claimed) << "a touch off the controls is left to the UI";
        EXPECT_TRUE(rt::OnScreen::getButtonDown("Jump"));
        // Puts the end of the touch in another frame than its start, so both button edges can be
        // seen.
        nextFrame();
        rt::InputFeed::touch(id, rt::TouchPhase::Ended, onJump);
        EXPECT_TRUE(rt::OnScreen::getButtonUp("Jump"));
        nextFrame();
        // Each case uses two ids of its own, 10 and 11, then 12 and 13.
        id += 2;
    }
}

TEST_F(OnScreenControlsTest, DisablingReleasesWhatItHeld) {
    controls->touchDown(1, controls->fire1.position);
    controls->touchDown(2, controls->stick.position + rt::Vec2(-controls->stick.radius, 0.0f));
    nextFrame();
    // Both fingers are still down and no touchUp follows, so disabling has to release the button
    // and centre the stick by itself.
    controls->setEnabled(false);
    EXPECT_FALSE(rt::OnScreen::getButton("Fire1"));
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 0.0f);
    rt::InputFeed::touch(5, rt::TouchPhase::Began, controls->swr.position / rt::Vec2(1280.0f, 720.0f));
    EXPECT_FALSE(rt::OnScreen::getButton("SWR")) << "disabled controls do not listen";
}

TEST_F(OnScreenControlsTest, DrawsTranslucentPicturesOnceTouchedUntilAKeyOrPad) {
    // Collects into a new list on each call, so items from an earlier call cannot hide an empty
    // result.
    auto drawn = [&] {
        rt::DrawList list;
        controls->submit(list);
        return list;
    };
    EXPECT_TRUE(drawn().items().empty()) << "a desktop starts without them";

    // This touch does two things: it brings the controls into view and it holds Jump, which
    // accounts for the one brighter item counted below.
    rt::InputFeed::touch(1, rt::TouchPhase::Began, controls->jump.position / rt::Vec2(1280.0f, 720.0f));
    const rt::DrawList list = drawn();
    // Stick (with its knob) and five buttons, as plain discs without sprites.
    ASSERT_EQ(list.items().size(), 7u);
    int pressed = 0;
    for (const rt::DrawItem& item : list.items()) {
        EXPECT_EQ(item.space, rt::DrawSpace::Canvas);
        EXPECT_EQ(item.order, controls->drawOrder);
        const float alpha = list.vertices()[item.firstVertex].color.a;
        EXPECT_TRUE(alpha == controls->opacity || alpha == controls->pressedOpacity);
        if (alpha == controls->pressedOpacity) ++pressed;
    }
    EXPECT_EQ(pressed, 1) << "the touched Jump button is drawn brighter";
    rt::InputFeed::touch(1, rt::TouchPhase::Ended, controls->jump.position / rt::Vec2(1280.0f, 720.0f));

    const std::pair<const char*, std::function<void()>> hiders[] = {
        {"a key", [] { rt::InputFeed::setKey(rt::Key::Right, true); }},
        {"a pad", [] { rt::InputFeed::setGamepadInUse(true); }},
    };
    for (const auto& [what, hide] : hiders) {
        // Clears the key or pad of the previous round, which would otherwise keep the controls
        // hidden.
        rt::InputFeed::reset();
        // The middle of the screen has no widget, so the controls appear without any of them being
        // pressed.
        rt::InputFeed::touch(2, rt::TouchPhase::Began, {0.5f, 0.5f});
        ASSERT_FALSE(drawn().items().empty());
        hide();
        EXPECT_TRUE(drawn().items().empty()) << what << " hides them";
    }
}

TEST_F(OnScreenControlsTest, TheMousePressesTheShownControls) {
    const rt::Vec2 jumpPixels = controls->jump.position; // the window is the 1280x720 design frame
    auto click = [&](bool down) {
        // The pointer is given in window pixels, unlike touches, and takes effect on the controls
        // during the engine frame that follows.
        rt::InputFeed::setPointer(down, jumpPixels);
        rt::Engine::instance().frame(1.0f / 60.0f);
    };
    click(true);
    EXPECT_FALSE(controls->held("Jump")) << "hidden controls take no clicks";
    // Releases the button so that the next click is a fresh press rather than one held since the
    // controls were hidden.
    click(false);

    // Shows the controls without feeding a touch, leaving the mouse as the one thing that can
    // press Jump.
    rt::InputFeed::setTouchInUse(true);
    click(true);
    EXPECT_TRUE(controls->held("Jump"));
    click(false);
    EXPECT_FALSE(controls->held("Jump"));
}

TEST_F(OnScreenControlsTest, LayoutComesFromSceneData) {
    const rt::TypeInfo* type = rt::Registry::global().find("rt::OnScreenControls");
    ASSERT_NE(type, nullptr);
    NoPaths context;
    // Goes through the reflected field, as scene loading would, and returns the error text, empty
    // on success.
    auto read = [&](const char* field, const rt::Json& value) {
        return type->field(field)->read(*controls, value, context);
    };
    EXPECT_EQ(read("jump", {{"position", {1100, 650}}, {"radius", 40}, {"touchRadius", 90}}), "");
    EXPECT_EQ(controls->jump.position, rt::Vec2(1100.0f, 650.0f));
    EXPECT_EQ(controls->jump.touchRadius, 90.0f);
    EXPECT_EQ(read("mode", "pads"), "");
    EXPECT_EQ(controls->mode, rt::OnScreenControls::Mode::Pads);

    struct Bad {
        rt::Json value;
        std::string expected;
    };
    // Each entry breaks one rule: 1400 lies beyond the 1280 width, a touch radius of 50 is below
    // the radius of 100, and the others have a negative number, an unknown key or a wrong type.
    const std::vector<Bad> bad = {
        {{{"position", {1400, 100}}}, "position: a point inside the 1280x720 design frame, got [1400.0,100.0]"},
        {{{"radius", 100}, {"touchRadius", 50}}, "touchRadius: at least the radius (the touch area surrounds the picture)"},
        {{{"radius", -1}}, "radius: 0 or more"},
        {{{"size", 3}}, "an object with position, radius, touchRadius, sprite and enabled, got an entry 'size'"},
        {{{"enabled", 1}}, "enabled: true or false, got 1"},
        {rt::Json(5), "an object with position, radius, touchRadius, sprite and enabled, got 5"},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(read("jump", b.value), b.expected) << b.value.dump();
        EXPECT_EQ(controls->jump.position, rt::Vec2(1100.0f, 650.0f)) << "a refused value changes nothing";
        // Matters most for the entry with radius 100, a valid number in itself, which must not be
        // stored when the touch radius beside it is refused.
        EXPECT_EQ(controls->jump.radius, 40.0f);
    }

    const rt::Json written = type->field("jump")->write(*controls);
    // Starts from a default widget, so matching values must have come through the written JSON.
    rt::OnScreenControls::Widget copy;
    EXPECT_EQ(rt::FieldCodec<rt::OnScreenControls::Widget>::read(written, copy, context), "");
    EXPECT_EQ(copy.position, controls->jump.position);
    EXPECT_EQ(copy.touchRadius, controls->jump.touchRadius);
}

} // namespace
