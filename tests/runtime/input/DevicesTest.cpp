// Devices through the bindings: keyboard by scancode, mouse and fingers, a virtual game controller,
// and the bindings file.
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/input/Devices.hpp"
#include "rt/input/Input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Feeds SDL events, hand-built or taken from SDL's queue, through InputDevices::handleSdlEvent and
// checks what game code then reads from Input and OnScreen. A simulated frame runs beginFrame,
// then the events, then finishFrame, so press, hold and release are told apart by the frame they
// are sent in. Bindings, engine and log are shared through static calls, so the fixture resets
// them around its tests. The last tests parse and load bindings files and check the resulting
// bindings along with the returned or logged fault.
SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Position is in window pixels. The caller picks the mouse id because SDL marks the mouse events
// it makes from touches with SDL_TOUCH_MOUSEID, and the device layer has to tell those from a real
// mouse.
SDL_Event mouseButton(bool down, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Position is a fraction of the window from 0 to 1, as SDL reports fingers, unlike the pixels of
// mouseButton.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputDevices : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::Engine::instance().reset();
        rt::InputBindings::use(rt::InputBindings::defaults());
        // Drained last, so that lines logged by the setup itself don't count in tests that check
        // how many lines they caused.
        rt::takeLogLines();
    }
    // Runs even when a test stops at an ASSERT or skips, so custom bindings set by one test don't
    // reach the next.
    void TearDown() override {
        rt::InputDevices::close();
        rt::InputBindings::use(rt::InputBindings::defaults());
        rt::Engine::instance().reset();
    }

    /// One frame's input step with these events.
    static void frame(const std::vector<SDL_Event>& events) {
        rt::InputFeed::beginFrame();
        for (const auto& e : events) rt::InputDevices::handleSdlEvent(e);
        // The fixed step matters to the smoothed axes, which move by sensitivity times this time.
        rt::InputFeed::finishFrame(1.0f / 60.0f);
    }
};

// Each case takes three frames: press, repeat, release. Ending with the release leaves nothing
// held, so the next case starts from rest.
TEST_F(InputDevices, KeysArriveByScancodeAndFeedTheirBoundControls) {
    struct Case {
        SDL_Scancode code;
        rt::Key key;
        const char* button; ///< bound button, or nullptr
        float mobile;       ///< Horizontal_Mobile while held
        // Differs from the mobile axis for Right, which moves Horizontal alone, while A and D move
        // both.
        float horizontal;   ///< raw Horizontal while held
    };
    const Case cases[] = {
        {SDL_SCANCODE_J, rt::Key::J, "Jump", 0.0f, 0.0f},
        {SDL_SCANCODE_K, rt::Key::K, "Fire1", 0.0f, 0.0f},
        {SDL_SCANCODE_Q, rt::Key::Q, "SWR", 0.0f, 0.0f},
        {SDL_SCANCODE_L, rt::Key::L, "Run", 0.0f, 0.0f},
        {SDL_SCANCODE_P, rt::Key::P, "Cancel", 0.0f, 0.0f},
        {SDL_SCANCODE_A, rt::Key::A, nullptr, -1.0f, -1.0f},
        {SDL_SCANCODE_D, rt::Key::D, nullptr, 1.0f, 1.0f},
        {SDL_SCANCODE_RIGHT, rt::Key::Right, nullptr, 0.0f, 1.0f},
        {SDL_SCANCODE_SPACE, rt::Key::Space, nullptr, 0.0f, 0.0f},
        {SDL_SCANCODE_LSHIFT, rt::Key::LeftShift, nullptr, 0.0f, 0.0f},
        {SDL_SCANCODE_ESCAPE, rt::Key::Escape, nullptr, 0.0f, 0.0f},
    };
    const char* buttons[] = {"Jump", "Fire1", "SWR", "Run", "Cancel"};
    for (const auto& c : cases) {
        SCOPED_TRACE(rt::keyName(c.key));
        frame({keyEvent(c.code, true)});
        EXPECT_TRUE(rt::Input::getKeyDown(c.key));
        // Looks at all the listed buttons, so a key that also presses a second button fails. For a
        // null button the && stops before std::string is built from it, and the expected value is
        // false.
        for (const char* b : buttons) {
            EXPECT_EQ(rt::OnScreen::getButtonDown(b), c.button && std::string(b) == c.button) << b;
        }
        EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), c.mobile);
        EXPECT_EQ(rt::Input::getAxisRaw("Horizontal"), c.horizontal);
        frame({keyEvent(c.code, true, true)});
        EXPECT_FALSE(rt::Input::getKeyDown(c.key)) << "key repeat is no new press";
        frame({keyEvent(c.code, false)});
        EXPECT_TRUE(rt::Input::getKeyUp(c.key));
        if (c.button) {
            EXPECT_TRUE(rt::OnScreen::getButtonUp(c.button));
        }
        EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 0.0f);
    }
}

TEST_F(InputDevices, OtherBindingsAndLosingFocusReleaseWhatKeysHeld) {
    rt::InputBindings custom = rt::InputBindings::defaults();
    // Replaces the whole key list, so the default J drops out of Jump.
    custom.buttons[0].keys = {rt::Key::H, rt::Key::Num1}; // Jump
    rt::InputBindings::use(custom);
    frame({keyEvent(SDL_SCANCODE_H, true), keyEvent(SDL_SCANCODE_1, true)});
    EXPECT_TRUE(rt::OnScreen::getButtonDown("Jump"));
    // H goes up while 1 stays down: a button is held as long as one of its keys is.
    frame({keyEvent(SDL_SCANCODE_H, false)});
    EXPECT_TRUE(rt::OnScreen::getButton("Jump")) << "the other bound key still holds it";
    // J still counts as a plain key although no button uses it; the focus check below needs it
    // held.
    frame({keyEvent(SDL_SCANCODE_J, true)});
    EXPECT_FALSE(rt::OnScreen::getButtonDown("Jump")) << "J is no longer bound";

    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is sent for 1 or J, so the releases checked next come from the focus loss alone.
    frame({focusLost});
    EXPECT_TRUE(rt::OnScreen::getButtonUp("Jump"));
    EXPECT_TRUE(rt::Input::getKeyUp(rt::Key::J));
}

TEST_F(InputDevices, MouseAndFingersMakeThePointerWithoutDoubleInput) {
    // Sets the scale for the finger positions below: (0.75, 0.5) becomes (0.75 * 800, 0.5 * 400) =
    // (600, 200).
    rt::InputFeed::setScreenSize({800.0f, 400.0f});
    frame({mouseButton(true, SDL_TOUCH_MOUSEID, 5, 5)});
    EXPECT_FALSE(rt::Input::pointerHeld()) << "mouse events made from touches are dropped";

    frame({finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 4, 0.75f, 0.5f)});
    ASSERT_EQ(rt::Input::touches().size(), 2u);
    EXPECT_EQ(rt::Input::touches()[0].id, 3);
    EXPECT_EQ(rt::Input::touches()[1].position, rt::Vec2(600.0f, 200.0f));
    EXPECT_TRUE(rt::Input::pointerDown());

    frame({finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 4, 0.75f, 0.5f)});
    EXPECT_EQ(rt::Input::touches()[0].phase, rt::TouchPhase::Moved);
    EXPECT_EQ(rt::Input::touches()[0].position, rt::Vec2(400.0f, 200.0f));
    // A lifted finger stays in the list for the frame in which it ended, still behind finger 3.
    EXPECT_EQ(rt::Input::touches()[1].phase, rt::TouchPhase::Ended);

    // The last finger lifts in the same frame as a real mouse press, and the pointer must follow
    // the mouse at once.
    frame({finger(SDL_FINGERUP, 3, 0.5f, 0.5f), mouseButton(true, 0, 30, 40)});
    EXPECT_TRUE(rt::Input::pointerHeld());
    EXPECT_EQ(rt::Input::pointerPosition(), rt::Vec2(30.0f, 40.0f));
}

/// A game controller made by SDL itself, so the test sees SDL's own events for it.
class VirtualPad {
public:
    // Doesn't throw: a failing step stores SDL's message and returns, and the members then tell
    // the destructor how far it got. The dummy video driver is set only if the environment names
    // none.
    VirtualPad() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            error_ = SDL_GetError();
            return;
        }
        inited_ = true;
        // Sized by the controller enums, so their values serve directly as axis and button
        // indices. With no hats, the D-pad is made of buttons.
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ < 0) {
            error_ = SDL_GetError();
            return;
        }
        joystick_ = SDL_JoystickOpen(index_);
        if (!joystick_) error_ = SDL_GetError();
    }
    // Undoes the constructor's steps in reverse, each behind its own guard. After unplug() only
    // the subsystem is left to quit.
    ~VirtualPad() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        if (inited_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // The joystick is opened last, so a handle means that all earlier steps worked too.
    bool ok() const { return joystick_ != nullptr; }
    const std::string& error() const { return error_; }
    // SDL applies the value at its next joystick update, so no event appears until pumpFrame
    // polls.
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    // Clears both members so that the destructor won't close or detach a second time. Don't call
    // button() or axis() afterwards.
    void unplug() {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

private:
    bool inited_ = false;
    // Negative means nothing is attached, since 0 is a valid device index.
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::string error_;
};

/// One frame's input step fed by SDL's queue.
void pumpFrame() {
    rt::InputFeed::beginFrame();
    // Polling also updates the joysticks, which turns values set on the virtual pad into events.
    SDL_Event e;
    while (SDL_PollEvent(&e)) rt::InputDevices::handleSdlEvent(e);
    rt::InputFeed::finishFrame(1.0f / 60.0f);
}

TEST_F(InputDevices, GamepadIsPluggedInBoundAndPulledOut) {
    VirtualPad pad;
    if (!pad.ok()) GTEST_SKIP() << "no virtual game controller here: " << pad.error();
    // Lets the device-added event through before any input, so the pad is already open when its
    // first button arrives.
    pumpFrame();
    EXPECT_NE(rt::takeLogLines(), std::vector<std::string>{}) << "connecting a pad is logged";

    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick Y grows downwards, so the negative value is up.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    pumpFrame();
    EXPECT_TRUE(rt::OnScreen::getButtonDown("Jump"));
    EXPECT_TRUE(rt::Input::gamepadInUse());
    EXPECT_FLOAT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 1.0f);
    EXPECT_FLOAT_EQ(rt::Input::getAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(rt::Input::getAxisRaw("Vertical"), 1.0f) << "stick up is Vertical +1";

    // 3000 of 32767 is a deflection of about 0.09, which must read as exactly 0. A is not released
    // here, so Jump stays held until the pad is pulled out.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 3000); // inside the dead zone
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    pumpFrame();
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 0.0f);
    EXPECT_FLOAT_EQ(rt::Input::getAxisRaw("360_VerticalDPAD"), 1.0f);
    EXPECT_TRUE(rt::OnScreen::getButtonDown("Run"));

    // Uses frame() instead of pumpFrame(), so the key press is the one event in this step.
    frame({keyEvent(SDL_SCANCODE_K, true)});
    EXPECT_FALSE(rt::Input::gamepadInUse()) << "a key press hands input back to the keyboard";

    pad.unplug();
    pumpFrame();
    EXPECT_TRUE(rt::OnScreen::getButtonUp("Jump")) << "pulling the pad out releases what it held";
    EXPECT_TRUE(rt::OnScreen::getButtonUp("Run"));
    EXPECT_EQ(rt::Input::getAxisRaw("360_VerticalDPAD"), 0.0f);
}

TEST_F(InputDevices, BindingsFileFaultsAreOneLineAndKeepDefaults) {
    struct Case {
        std::string text;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"[1, 2]", "input.json: expected an object"},
        {"{\"keyboard\": {\"buttons\": {\"Jump\": [\"Space\"]}}}",
         "input.json: keyboard.buttons.Jump: key Space is read by the game directly; bind another key"},
        {"{\"keyboard\": {\"buttons\": {\"Jump\": [\"J\"], \"Run\": [\"J\"]}}}",
         "input.json: keyboard.buttons.Run: key J is bound twice"},
        {"{\"keyboard\": {\"buttons\": {\"Dash\": [\"J\"]}}}", "input.json: keyboard.buttons.Dash: not an on-screen button"},
        {"{\"keyboard\": {\"buttons\": {\"Jump\": [\"Enter\"]}}}", "input.json: keyboard.buttons.Jump: unknown key \"Enter\""},
        {"{\"keyboard\": {\"axes\": {\"Horizontal_Mobile\": {\"left\": [\"A\"]}}}}",
         "input.json: keyboard.axes.Horizontal_Mobile.left: unknown entry"},
        {"{\"gamepad\": {\"buttons\": {\"Jump\": [\"triangle\"]}}}", "input.json: gamepad.buttons.Jump: unknown pad button \"triangle\""},
        {"{\"gamepad\": {\"axes\": {\"Horizontal\": [\"-stick\"]}}}", "input.json: gamepad.axes.Horizontal: unknown pad axis \"-stick\""},
        {"{\"gamepad\": {\"deadZone\": 1}}", "input.json: gamepad.deadZone: expected a stick deflection"},
        {"{\"sensitivity\": -2}", "input.json: sensitivity: expected units per second"},
        {"{\"mouse\": {}}", "input.json: mouse: unknown entry"},
        {"{\"keyboard\": ", "input.json: not valid JSON"},
        {"{\"sensitivity\": 1e999}", "input.json: not valid JSON at byte 21: number overflow parsing '1e999'"},
        // Read at every start: nesting that would overflow the stack of a copy is refused whole.
        {"{\"keyboard\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
         "input.json: not valid JSON: lists and objects nest deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        rt::InputBindings read = rt::InputBindings::defaults();
        read.sensitivity = 42.0f;
        std::string error;
        EXPECT_FALSE(rt::InputBindings::parse(c.text, "input.json", read, error)) << c.text;
        EXPECT_EQ(error.substr(0, c.fault.size()), c.fault) << c.text;
        EXPECT_EQ(read.sensitivity, 42.0f) << "a refused file changes nothing: " << c.text;
    }

    const std::string path = ::testing::TempDir() + "/input-bad.json";
    std::ofstream(path) << cases[1].text;
    EXPECT_FALSE(rt::InputBindings::load(path));
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("using the default input bindings"), std::string::npos) << lines[0];
    EXPECT_EQ(rt::InputBindings::active().buttons[0].keys, std::vector<rt::Key>{rt::Key::J});

    EXPECT_FALSE(rt::InputBindings::load(::testing::TempDir() + "/no-such-input.json"));
    EXPECT_EQ(rt::takeLogLines().size(), 1u);
}

TEST_F(InputDevices, BindingsFileReplacesTheSectionsItGives) {
    const std::string path = ::testing::TempDir() + "/input-good.json";
    std::ofstream(path) << R"({"keyboard": {"buttons": {"Jump": ["H"]}}, "gamepad": {"deadZone": 0.5}, "sensitivity": 6})";
    // The streamed message is evaluated only on failure, so front() is not called on an empty log
    // after a good load.
    ASSERT_TRUE(rt::InputBindings::load(path)) << rt::takeLogLines().front();
    frame({keyEvent(SDL_SCANCODE_H, true), keyEvent(SDL_SCANCODE_K, true), keyEvent(SDL_SCANCODE_D, true)});
    EXPECT_TRUE(rt::OnScreen::getButtonDown("Jump"));
    EXPECT_FALSE(rt::OnScreen::getButton("Fire1")) << "keyboard.buttons replaced every default key binding";
    EXPECT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), 1.0f) << "keyboard.axes kept its defaults";
    // One frame moves the axis from 0 towards 1 by 6 * 1/60 = 0.1.
    EXPECT_NEAR(rt::Input::getAxis("Horizontal"), 0.1f, 1e-5f) << "sensitivity 6 at 1/60 s";
    EXPECT_EQ(rt::InputBindings::active().deadZone, 0.5f);
}

// Holds the shipped file and the built-in defaults together: changing a button's keys or pad
// buttons in one place alone fails here.
TEST(InputBindingsShipped, ContentFileLoadsWithoutFault) {
    rt::setLogEcho(false);
    EXPECT_TRUE(rt::InputBindings::load(QUILLMOOR_TEST_DATA "/../../content/config/input.json"));
    const rt::InputBindings& shipped = rt::InputBindings::active();
    const rt::InputBindings defaults = rt::InputBindings::defaults();
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(shipped.buttons.size(), defaults.buttons.size());
    for (size_t i = 0; i < shipped.buttons.size(); ++i) {
        EXPECT_EQ(shipped.buttons[i].keys, defaults.buttons[i].keys) << shipped.buttons[i].name;
        EXPECT_EQ(shipped.buttons[i].padButtons, defaults.buttons[i].padButtons) << shipped.buttons[i].name;
    }
    // This test has no fixture, so it puts the defaults back itself.
    rt::InputBindings::use(defaults);
}

} // namespace
