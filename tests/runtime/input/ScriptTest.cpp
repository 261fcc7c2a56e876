// Input scripts: what they accept, the one-line faults for what they do not, how they play, and
// that format writes what parse reads back.
#include "rt/core/Engine.hpp"
#include "rt/input/Input.hpp"
#include "rt/input/Script.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

TEST(InputScriptParse, FaultsNameFileAndLineAndKeepTheOldEvents) {
    struct Case {
        std::string line;
        std::string message; ///< what the fault says after "run.input:3: "
    };
    const std::vector<Case> cases = {
        {"5 press", "expected FRAME ACTION NAME [VALUE]"},
        {"0 press Jump", "expected a frame number of 1 or more, got '0'"},
        {"-1 press Jump", "expected a frame number of 1 or more, got '-1'"},
        {"+1 press Jump", "expected a frame number of 1 or more, got '+1'"},
        {"0x10 press Jump", "expected a frame number of 1 or more, got '0x10'"},
        {"99999999999999999999999 press Jump", "expected a frame number of 1 or more, got '99999999999999999999999'"},
        {"5 hop Jump", "expected press, release, tap, axis or click, got 'hop'"},
        {"5 press Jumpp", "expected a key or on-screen button, got 'Jumpp'"},
        {"5 tap Horizontal", "expected a key or on-screen button, got 'Horizontal'"},
        {"5 press Jump 1", "expected nothing after the name"},
        {"5 axis Jump 0.5", "expected an axis name, got 'Jump'"},
        {"5 axis Horizontal", "expected an axis value"},
        {"5 axis Horizontal 0.5 1", "expected an axis value"},
        {"5 axis Horizontal 1.5", "expected an axis value from -1 to 1, got '1.5'"},
        {"5 axis Horizontal nan", "expected an axis value from -1 to 1, got 'nan'"},
        {"5 axis Horizontal 0.5x", "expected an axis value from -1 to 1, got '0.5x'"},
        {"5 axis Horizontal 0,5", "expected an axis value from -1 to 1, got '0,5'"},
        {"5 click Menu/Play Button", "expected one object path (no spaces)"},
        {"5 press \x01\x7f", "expected a key or on-screen button, got '??'"},
        {"5 press " + std::string(60, 'k'), "expected a key or on-screen button, got '" + std::string(40, 'k') + "...'"},
    };
    for (const auto& c : cases) {
        rt::InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse("1 press Jump\n", "run.input", error));
        const std::string text = "# a comment\n\n" + c.line + "\n9 release Jump\n";
        EXPECT_FALSE(script.parse(text, "run.input", error)) << c.line;
        EXPECT_EQ(error, "run.input:3: " + c.message) << c.line;
        EXPECT_EQ(script.events().size(), 1u) << "a refused script leaves the loaded one: " << c.line;
    }
}

TEST(InputScriptParse, MissingFileIsOneLine) {
    rt::InputScript script;
    std::string error;
    EXPECT_FALSE(script.load("/nonexistent/dir/run.input", error));
    EXPECT_EQ(error, "/nonexistent/dir/run.input: cannot be read");

    // A folder opens as a stream that reads nothing: it must not pass for an empty script.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(script.load(folder, error));
    EXPECT_EQ(error, folder + ": is a folder, not an input script");
}

TEST(InputScriptParse, FormatWritesWhatParseReadsBack) {
    const std::vector<rt::InputEvent> events = {
        {rt::InputEvent::Action::Press, 1, "LeftShift", 0.0f},
        {rt::InputEvent::Action::Axis, 2, "Horizontal", 0.123456789f},
        {rt::InputEvent::Action::Axis, 2, "Horizontal_Mobile", -1.0f / 3.0f},
        {rt::InputEvent::Action::Tap, 3, "Jump", 0.0f},
        {rt::InputEvent::Action::Click, 4, "Menu/Play", 0.0f},
        {rt::InputEvent::Action::Release, 5, "LeftShift", 0.0f},
    };
    rt::InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(rt::InputScript::format(events), "round", error)) << error;
    ASSERT_EQ(script.events().size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(script.events()[i].action, events[i].action);
        EXPECT_EQ(script.events()[i].frame, events[i].frame);
        EXPECT_EQ(script.events()[i].name, events[i].name);
        EXPECT_EQ(script.events()[i].value, events[i].value) << "axis values survive exactly: " << events[i].name;
    }
}

TEST(InputScriptApply, EventsPlayInTheirFrames) {
    rt::Engine::instance().reset();
    rt::InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("3 tap Jump\n2 press Right   # out of order on purpose\n"
                             "4 axis Horizontal_Mobile -0.5\n5 release Right\n6 click Menu/Play\n",
                             "play", error))
        << error;
    std::vector<std::string> clicks;
    script.clickHandler = [&](const std::string& path) { clicks.push_back(path); };
    struct Expect {
        bool right, jumpDown, jumpHeld, jumpUp;
        float mobile;
    };
    const Expect expected[] = {
        {false, false, false, false, 0.0f}, {true, false, false, false, 0.0f}, {true, true, true, false, 0.0f},
        {true, false, false, true, -0.5f},  {false, false, false, false, -0.5f}, {false, false, false, false, -0.5f},
    };
    for (uint64_t frame = 1; frame <= 6; ++frame) {
        rt::InputFeed::beginFrame();
        script.apply(frame);
        rt::InputFeed::finishFrame(1.0f / 60.0f);
        const Expect& e = expected[frame - 1];
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(rt::Input::getKey(rt::Key::Right), e.right);
        EXPECT_EQ(rt::OnScreen::getButtonDown("Jump"), e.jumpDown);
        EXPECT_EQ(rt::OnScreen::getButton("Jump"), e.jumpHeld);
        EXPECT_EQ(rt::OnScreen::getButtonUp("Jump"), e.jumpUp);
        EXPECT_FLOAT_EQ(rt::OnScreen::getAxis("Horizontal_Mobile"), e.mobile);
    }
    EXPECT_EQ(clicks, std::vector<std::string>{"Menu/Play"});
    rt::Engine::instance().reset();
}

} // namespace
