// The frame's input state: edges per frame, sources that combine, axis smoothing, pointer and
// touches.
#include "rt/core/Engine.hpp"
#include "rt/input/Input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using rt::InputFeed::beginFrame;
using rt::InputFeed::finishFrame;

// Fixture that starts a test on a reset engine and feeds input by hand through frame(). State
// carries over from one frame() to the next: a key, button or axis set once keeps its value until
// it is fed again, so the tests feed changes only.
class InputState : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Engine::instance().reset();
        // The expected numbers of the smoothing test rest on this rate, and that test later raises
        // it to 10, so it is set here again for the next one.
        rt::InputFeed::setAxisSensitivity(3.0f);
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    /// One frame's input step around feed.
    static void frame(const std::function<void()>& feed, float dt = 0.1f) {
        // The reads that follow see what was fed between these two calls. A change made after
        // finishFrame belongs to the next frame, which EdgeFrame::after relies on.
        beginFrame();
        feed();
        finishFrame(dt);
    }
};

/// What is fed in one frame: changes during the input step, then changes after it (a device
/// pumped mid-frame), and what the frame reads after its input step.
struct EdgeFrame {
    // Applied in order, so {true, false} is a press and a release within one frame. Empty means
    // nothing changes and the earlier state carries on.
    std::vector<bool> during;
    // Applied once this frame's expectations have been checked, so it shows in the next entry.
    std::vector<bool> after;
    // These are independent: a press and release inside one step sets all three, so even a very
    // short tap is seen by code that asks for held.
    bool down, held, up;
};

struct EdgeCase {
    const char* name;
    std::vector<EdgeFrame> frames;
};

// Runs one table of edge cases against both a key and an on-screen button, so the two are held to
// the same rules.
TEST_F(InputState, KeysAndButtonsHaveEdgesPerFrame) {
    const std::vector<EdgeCase> cases = {
        {"press, hold, release",
         {{{true}, {}, true, true, false}, {{}, {}, false, true, false}, {{false}, {}, false, false, true},
          {{}, {}, false, false, false}}},
        {"down and up between two frames reads down, held and up in that frame",
         {{{true, false}, {}, true, true, true}, {{}, {}, false, false, false}}},
        {"let go and pressed again within one frame",
         {{{true}, {}, true, true, false}, {{false, true}, {}, true, true, true}, {{}, {}, false, true, false}}},
        {"a change after the input step counts in the next frame",
         {{{}, {true}, false, false, false}, {{}, {}, true, true, false}, {{}, {false}, false, true, false},
          {{}, {}, false, false, true}}},
        {"pressing what is already held is no edge",
         {{{true}, {}, true, true, false}, {{true}, {}, false, true, false}}},
    };
    // Hides whether a key or a button is driven, so the loop below needs no branches.
    struct Control {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> down, held, up;
    };
    const std::vector<Control> controls = {
        {"key J", [](bool d) { rt::InputFeed::setKey(rt::Key::J, d); },
         [] { return rt::Input::getKeyDown(rt::Key::J); }, [] { return rt::Input::getKey(rt::Key::J); },
         [] { return rt::Input::getKeyUp(rt::Key::J); }},
        {"button Jump", [](bool d) { rt::InputFeed::setButton("Jump", d); },
         [] { return rt::OnScreen::getButtonDown("Jump"); }, [] { return rt::OnScreen::getButton("Jump"); },
         [] { return rt::OnScreen::getButtonUp("Jump"); }},
    };
    for (const auto& control : controls) {
        for (const auto& c : cases) {
            // SetUp runs once for the whole test, so the cases need their own reset. The third
            // case ends with the control held, while the fourth expects it not held in its first
            // frame.
            rt::InputFeed::reset();
            for (size_t f = 0; f < c.frames.size(); ++f) {
                const EdgeFrame& step = c.frames[f];
                frame([&] {
                    for (bool d : step.during) control.set(d);
                });
                // Placed after the feed and before the checks, so a failure names control, case
                // and frame.
                SCOPED_TRACE(std::string(control.name) + ": " + c.name + ", frame " + std::to_string(f + 1));
                EXPECT_EQ(control.down(), step.down);
                EXPECT_EQ(control.held(), step.held);
                EXPECT_EQ(control.up(), step.up);
                for (bool d : step.after) control.set(d);
            }
        }
    }
}

// A button is held while at least one source holds it. Down comes with the first source to press
// and up with the last to let go.
TEST_F(InputState, ButtonStaysHeldWhileAnySourceHoldsIt) {
    frame([] { rt::InputFeed::setButton("Jump", true, rt::InputSource::Keyboard); });
    frame([] { rt::InputFeed::setButton("Jump", true, rt::InputSource::Gamepad); });
    EXPECT_FALSE(rt::OnScreen::getButtonDown("Jump")) << "a second source holding it is no new press";
    // The gamepad still holds Jump, so this release changes neither the held state nor the edges.
    frame([] { rt::InputFeed::setButton("Jump", false, rt::InputSource::Keyboard); });
    EXPECT_TRUE(rt::OnScreen::getButton("Jump"));
    EXPECT_FALSE(rt::OnScreen::getButtonUp("Jump"));
    frame([] { rt::InputFeed::setButton("Jump", false, rt::InputSource::Gamepad); });
    EXPECT_TRUE(rt::OnScreen::getButtonUp("Jump"));
    EXPECT_FALSE(rt::OnScreen::getButton("Jump"));
}

// Sources keep their own values for an axis, and the one farthest from zero is read with its sign.
TEST_F(InputState, LargestDeflectionOfTheSourcesFeedsAnAxis) {
    frame([] {
        rt::InputFeed::setAxis("Horizontal_Mobile", 0.3f, rt::InputSource::Touch);
        // 0.8 outweighs 0.3 by size, so the axis reads -0.8 and not the sum or the higher number.
        rt::InputFeed::setAxis("Horizontal_Mobile", -0.8f, rt::InputSource::Gamepad);
    });
    EXPECT_FLOAT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), -0.8f);
    // The touch value of 0.3 was fed a frame earlier and is still stored, so it comes back once
    // the gamepad rests.
    frame([] { rt::InputFeed::setAxis("Horizontal_Mobile", 0.0f, rt::InputSource::Gamepad); });
    EXPECT_FLOAT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 0.3f);
    frame([] { rt::InputFeed::setAxis("Horizontal_Mobile", 7.0f); });
    EXPECT_FLOAT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 1.0f) << "values are clamped to -1..1";

    // A resting pad does not mask the keyboard on a device axis, a deflected one wins over it.
    frame([] {
        rt::InputFeed::setKey(rt::Key::Left, true);
        rt::InputFeed::setAxis("Horizontal", 0.4f, rt::InputSource::Gamepad);
    });
    // Left counts as a full -1, which is farther from zero than the pad's 0.4. With the key
    // released the pad's value shows through.
    EXPECT_FLOAT_EQ(rt::Input::getAxisRaw("Horizontal"), -1.0f);
    frame([] { rt::InputFeed::setKey(rt::Key::Left, false); });
    EXPECT_FLOAT_EQ(rt::Input::getAxisRaw("Horizontal"), 0.4f);
}

// The smoothed value moves toward the raw one by sensitivity times dt and stops when it reaches
// it. When raw points the other way, the value drops to zero first and then takes its step.
TEST_F(InputState, SmoothedAxisFollowsRawAndSnapsThroughZeroOnReversal) {
    // Sensitivity 3 per second at 0.1 s frames: 0.3 a frame.
    struct Step {
        std::vector<rt::Key> held;
        float raw, smoothed;
    };
    // Right climbs 0.3, 0.6, 0.9 and is capped at 1. Left then gives -0.3 at once, where a plain
    // step would give 0.7. After release it returns by 0.3 a frame. D in the third step counts
    // like Right, so the climb goes on unbroken. Left and Right together cancel to 0.
    const std::vector<Step> steps = {
        {{rt::Key::Right}, 1.0f, 0.3f}, {{rt::Key::Right}, 1.0f, 0.6f}, {{rt::Key::D}, 1.0f, 0.9f},
        {{rt::Key::Right}, 1.0f, 1.0f}, {{rt::Key::Left}, -1.0f, -0.3f}, {{rt::Key::Left}, -1.0f, -0.6f},
        {{}, 0.0f, -0.3f}, {{}, 0.0f, 0.0f}, {{rt::Key::Left, rt::Key::Right}, 0.0f, 0.0f},
    };
    const rt::Key all[] = {rt::Key::Left, rt::Key::Right, rt::Key::D};
    for (size_t i = 0; i < steps.size(); ++i) {
        frame([&] {
            for (rt::Key k : all) {
                // Feeds all three keys in every frame, so a key missing from the step's list is
                // released.
                rt::InputFeed::setKey(k, std::find(steps[i].held.begin(), steps[i].held.end(), k) != steps[i].held.end());
            }
        });
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(rt::Input::getAxisRaw("Horizontal"), steps[i].raw);
        EXPECT_NEAR(rt::Input::getAxis("Horizontal"), steps[i].smoothed, 1e-5f);
    }

    // 10 per second over the default 0.1 s frame is a step of 1.0, so full deflection is reached
    // in one frame.
    rt::InputFeed::setAxisSensitivity(10.0f);
    frame([] { rt::InputFeed::setKey(rt::Key::Up, true); });
    EXPECT_FLOAT_EQ(rt::Input::getAxis("Vertical"), 1.0f) << "the rate is configurable";
    EXPECT_EQ(rt::Input::getAxis("NoSuchAxis"), 0.0f);
}

// The pointer merges mouse and fingers: it is held while either holds it, and a finger decides its
// position over the mouse.
TEST_F(InputState, TouchesAndMouseMakeThePointer) {
    // Touches are fed as fractions of the window, so pixel positions need this size: {0.5, 0.5}
    // becomes {500, 250}.
    rt::InputFeed::setScreenSize({1000.0f, 500.0f});
    frame([] { rt::InputFeed::setPointer(true, {10.0f, 20.0f}); });
    EXPECT_TRUE(rt::Input::pointerDown());
    EXPECT_EQ(rt::Input::pointerPosition(), rt::Vec2(10.0f, 20.0f));

    frame([] {
        rt::InputFeed::touch(7, rt::TouchPhase::Began, {0.5f, 0.5f});
        rt::InputFeed::touch(9, rt::TouchPhase::Began, {0.1f, 0.2f});
        rt::InputFeed::setPointer(false, {10.0f, 20.0f});
    });
    ASSERT_EQ(rt::Input::touches().size(), 2u);
    EXPECT_EQ(rt::Input::touches()[1].position, rt::Vec2(100.0f, 100.0f)) << "0..1 scaled to the window";
    EXPECT_TRUE(rt::Input::pointerHeld());
    EXPECT_FALSE(rt::Input::pointerUp()) << "the mouse let go but a finger holds the pointer";
    EXPECT_EQ(rt::Input::pointerPosition(), rt::Vec2(500.0f, 250.0f)) << "the oldest finger places the pointer";

    // Finger 9 gets no event here and is listed as stationary. As the remaining finger it takes
    // over the pointer position, although finger 7 is still in the list.
    frame([] { rt::InputFeed::touch(7, rt::TouchPhase::Ended, {0.5f, 0.5f}); });
    ASSERT_EQ(rt::Input::touches().size(), 2u) << "an ended touch is listed for the frame it ended in";
    EXPECT_EQ(rt::Input::touches()[0].phase, rt::TouchPhase::Ended);
    EXPECT_EQ(rt::Input::touches()[1].phase, rt::TouchPhase::Stationary);
    EXPECT_EQ(rt::Input::pointerPosition(), rt::Vec2(100.0f, 100.0f));

    frame([] { rt::InputFeed::touch(9, rt::TouchPhase::Ended, {0.1f, 0.2f}); });
    ASSERT_EQ(rt::Input::touches().size(), 1u);
    EXPECT_TRUE(rt::Input::pointerUp());
    // An empty step is enough to drop the touch that ended in the frame before.
    frame([] {});
    EXPECT_TRUE(rt::Input::touches().empty());
}

// A listener's return value claims a touch, but it counts only when the touch begins.
TEST_F(InputState, TouchListenersClaimTouchesWhereTheyBegin) {
    std::vector<std::string> seen;
    const int handle = rt::InputFeed::addTouchListener([&](const rt::Touch& t) {
        seen.push_back(std::to_string(t.id) + ":" + std::to_string(static_cast<int>(t.phase)));
        // True for touch 1 at 0.2 and for touch 2 after its move to 0.1, yet touch 2 began at 0.8
        // and stays unclaimed.
        return t.normalized.x < 0.5f;
    });
    frame([] {
        rt::InputFeed::touch(1, rt::TouchPhase::Began, {0.2f, 0.5f});
        rt::InputFeed::touch(2, rt::TouchPhase::Began, {0.8f, 0.5f});
        rt::InputFeed::touch(2, rt::TouchPhase::Moved, {0.1f, 0.5f});
    });
    ASSERT_EQ(rt::Input::touches().size(), 2u);
    EXPECT_TRUE(rt::Input::touches()[0].claimed);
    EXPECT_FALSE(rt::Input::touches()[1].claimed) << "moving onto a claimed area later does not claim it";
    // Both events of touch 2 arrive although they fall in one frame, in the order they were fed.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "2:0", "2:1"}));

    rt::InputFeed::removeTouchListener(handle);
    frame([] { rt::InputFeed::touch(1, rt::TouchPhase::Ended, {0.2f, 0.5f}); });
    // The Ended event after removal adds no fourth entry.
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
