// The controls page of the options screen: a cell waits for the next key and gives it to its
// action, Escape cancels the prompt and then closes the page alone, a change that would leave an
// action with nothing is refused on the screen, and the reset brings the defaults back.
#include "OptionsFixtures.hpp"

#include "options/ControlKeys.hpp"

#include "rt/input/Input.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Text.hpp"
#include "rt/ui/UI.hpp"

#include <gtest/gtest.h>

namespace {

namespace Controls = Quillmoor::ControlKeys;

const std::string kOptions = "StartScreen/OptionsPanel/Screen";
const std::string kPage = "StartScreen/OptionsPanel/Controls/Screen";
const std::string kWindow = kPage + "/Window";
const std::string kPrompt = kPage + "/Prompt";

class ControlsPage : public optionstest::ScreenTest {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        rt::settings().setInt("lang", 1);
        loadFile("scenes/start_screen.json", 0);
        frames(2);
        click("StartScreen/OptionsButton");
        frames(1);
        click(kOptions + "/Window/ControlsButton");
        frames(1);
    }
    std::string shown(const std::string& path) { return object(path).getComponent<rt::Text>()->text; }
    bool open(const std::string& path) { return object(path).activeInHierarchy(); }
};

TEST_F(ControlsPage, ACellTakesTheNextKeyAndEscapeCancelsThenCloses) {
    ASSERT_TRUE(open(kPage));
    EXPECT_EQ(rt::UI::selected(), &object(kWindow + "/leftKey")) << "keys and pads start on the first cell";
    EXPECT_EQ(shown(kWindow + "/jumpKey/Label"), "Space, J");

    click(kWindow + "/jumpKey");
    frames(1);
    ASSERT_TRUE(open(kPrompt));
    EXPECT_EQ(shown(kPrompt + "/Box/Question/LabelEn"), "Press a key for “Jump, confirm”");
    EXPECT_EQ(rt::UI::selected(), nullptr) << "the awaited key presses no button";
    key(rt::Key::X);
    EXPECT_FALSE(open(kPrompt));
    EXPECT_EQ(Controls::keys(*Controls::find("jump")), std::vector<rt::Key>{rt::Key::X});
    EXPECT_EQ(shown(kWindow + "/jumpKey/Label"), "X");
    EXPECT_EQ(rt::UI::selected(), &object(kWindow + "/jumpKey"));

    click(kWindow + "/fireKey");
    frames(1);
    key(rt::Key::Escape);
    EXPECT_FALSE(open(kPrompt));
    EXPECT_TRUE(open(kPage)) << "the Escape was the prompt's";
    EXPECT_EQ(Controls::keys(*Controls::find("fire")), (std::vector<rt::Key>{rt::Key::F, rt::Key::K}));

    key(rt::Key::Escape);
    EXPECT_FALSE(open(kPage));
    EXPECT_TRUE(open(kOptions)) << "one press closes one panel";
    EXPECT_EQ(rt::UI::selected(), &object(kOptions + "/Window/ControlsButton"));
}

TEST_F(ControlsPage, ASharedKeyShowsRedAndClearingTheLastControlIsRefusedOnScreen) {
    const rt::Color normal = object(kWindow + "/runKey/Label").getComponent<rt::Text>()->color;
    click(kWindow + "/runKey");
    frames(1);
    key(rt::Key::F);
    const auto colour = [&](const std::string& cell) { return object(kWindow + "/" + cell + "/Label").getComponent<rt::Text>()->color; };
    EXPECT_NE(colour("runKey"), normal);
    EXPECT_NE(colour("fireKey"), normal);
    EXPECT_EQ(colour("jumpKey"), normal);
    EXPECT_EQ(shown(kWindow + "/Message/LabelEn"), "Also pressed for: Shoot");

    click(kWindow + "/confirmKey");
    frames(1);
    click(kPrompt + "/Box/Clear");
    frames(1);
    EXPECT_FALSE(open(kPrompt));
    EXPECT_EQ(shown(kWindow + "/Message/LabelEn"), "“Confirm (keys)” needs a key");
    EXPECT_EQ(shown(kWindow + "/confirmKey/Label"), "Enter");

    click(kWindow + "/Reset");
    frames(1);
    EXPECT_EQ(colour("runKey"), normal);
    EXPECT_EQ(shown(kWindow + "/runKey/Label"), "L Shift, L");
    EXPECT_EQ(rt::settings().getInt("opt_key_run"), Controls::kDefault);
}

TEST_F(ControlsPage, CellsSpeakTheChosenLanguage) {
    rt::settings().setInt("lang", 0);
    frames(1);
    EXPECT_EQ(shown(kWindow + "/jumpKey/Label"), "Пробел, J");
    EXPECT_EQ(shown(kWindow + "/leftPad/Label"), "Крест ←");
}

TEST_F(ControlsPage, ThePadCellWaitsForAPadButton) {
    click(kWindow + "/jumpPad");
    frames(1);
    key(rt::Key::X);
    EXPECT_TRUE(open(kPrompt)) << "a key is not a pad button";
    rt::InputFeed::padButtonPressed(rt::GamepadButton::Y);
    frames(1);
    EXPECT_FALSE(open(kPrompt));
    EXPECT_EQ(Controls::padButton(*Controls::find("jump")), rt::GamepadButton::Y);
    EXPECT_EQ(shown(kWindow + "/jumpPad/Label"), "Y");
}

} // namespace
