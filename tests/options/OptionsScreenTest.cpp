// The options screen over the start screen and over a paused level: it opens with its first row
// selected, each row steps its option and applies it at once, and Escape closes the screen
// alone, handing the selection back, before it reaches the screen beneath.
#include "support/LevelTestSupport.hpp"

#include "options/OptionKeys.hpp"

#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Text.hpp"
#include "rt/ui/UI.hpp"

#include <gtest/gtest.h>

namespace {

namespace Keys = Quillmoor::OptionKeys;

class OptionsScreen : public leveltest::LevelFixture {
protected:
    void TearDown() override {
        rt::Time::setSpeedFactor(1.0f);
        LevelFixture::TearDown();
    }
    void escape() {
        rt::InputFeed::setKey(rt::Key::Escape, true);
        frames(1);
        rt::InputFeed::setKey(rt::Key::Escape, false);
        frames(1);
    }
    void click(const std::string& path) { ASSERT_TRUE(rt::UI::clickPath(path)) << path; }
    std::string shown(const std::string& path) { return object(path).getComponent<rt::Text>()->text; }
};

TEST_F(OptionsScreen, OverAPausedLevelEscapeClosesTheOptionsBeforeThePause) {
    buildFrame(1);
    play();
    frames(1);
    escape();
    ASSERT_EQ(rt::Time::timeScale(), 0.0f);
    const std::string opener = "PauseMenu/PauseMenuCanvas/Window/OptionsButton";
    const std::string screen = "PauseMenu/OptionsPanel/Screen";
    rt::UI::setSelected(&object(opener));
    click(opener);
    frames(1);
    EXPECT_TRUE(object(screen).activeSelf()) << "a panel over the level, in the same scene";
    EXPECT_EQ(rt::UI::selected(), &object(screen + "/Window/Shake")) << "keys and pads start on the first row";

    click(screen + "/Window/Speed");
    click(screen + "/Window/Speed");
    frames(1);
    EXPECT_EQ(rt::settings().getInt("opt_speed"), 80);
    EXPECT_FLOAT_EQ(rt::Time::speedFactor(), 0.8f) << "applied at once";
    EXPECT_EQ(shown(screen + "/Window/Speed/LabelEn"), "80 %");

    escape();
    EXPECT_FALSE(object(screen).activeSelf());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the same press does not end the pause";
    EXPECT_EQ(rt::UI::selected(), &object(opener));
    escape();
    frames(1);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(OptionsScreen, OnTheStartScreenRowsCycleThroughTheirChoicesInTheChosenLanguage) {
    rt::settings().setInt("lang", 1);
    loadFile("scenes/start_screen.json", 0);
    frames(2);
    const std::string screen = "StartScreen/OptionsPanel/Screen";
    click("StartScreen/OptionsButton");
    frames(1);
    ASSERT_TRUE(object(screen).activeSelf());
    const std::string row = screen + "/Window/Shake";
    const char* expected[] = {"Reduced", "Off", "Full"};
    const int stored[] = {Keys::kShakeReduced, Keys::kShakeOff, Keys::kShakeFull};
    for (int i = 0; i < 3; ++i) {
        click(row);
        frames(1);
        EXPECT_EQ(Keys::Shake.read(), stored[i]);
        EXPECT_EQ(shown(row + "/LabelEn"), expected[i]);
        EXPECT_TRUE(object(row + "/LabelEn").activeInHierarchy());
        EXPECT_FALSE(object(row + "/LabelRu").activeInHierarchy());
    }
    escape();
    EXPECT_FALSE(object(screen).activeSelf());
    EXPECT_FALSE(object("StartScreen/AudioPanel").activeSelf());
}

} // namespace
