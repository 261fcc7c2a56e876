// The in-level pause menu in the level frame: the one-frame-late toggle, the time scale it
// owns (pause, the scene's motion pause, weapon 3's slow motion), its buttons and panels, the
// two-language texts and the settings sliders.
#include "support/LevelTestSupport.hpp"

#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "progress/Pause.hpp"
#include "progress/PauseMenu_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/UI.hpp"
#include "weapons/Weapon3_Mobile.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Quillmoor::PauseMenu_Mobile;

// Drives the pause menu through whole frames of a test level and reads the outcome from the
// engine's time scale, the active flags and the settings store. The tests build the level with
// load(), then feed input, click buttons by their path below this prefix or set the menu's fields
// directly. A pause is applied one frame after the input that asks for it, so helpers and checks
// count frames exactly.
const std::string kMenu = "PauseMenu/PauseMenuCanvas/";

class PauseMenu : public leveltest::LevelFixture {
protected:
    /// The level frame, with the scene's motion pause beside it.
    void load() {
        buildFrame(1);
        // Added before play(), so the component is already in the scene when the level starts.
        scene().createObject("SlowDown")->addComponent<Pause>();
        play();
        frames(1);
    }

    // The key goes up after the frame that saw it, with no frame of its own. On return the menu
    // has taken the request but has not applied it; that needs one more frame.
    void escape() {
        rt::InputFeed::setKey(rt::Key::Escape, true);
        frames(1);
        rt::InputFeed::setKey(rt::Key::Escape, false);
    }
    /// Pauses and runs the frame that applies it.
    void pause() {
        escape();
        frames(1);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(rt::Time::timeScale(), 0.0f);
    }
    void click(const std::string& path) { ASSERT_TRUE(rt::UI::clickPath(kMenu + path)) << path; }

    rt::GameObject& menuObject(const std::string& path) { return object(kMenu + path); }
    PauseMenu_Mobile& menu() { return *object("PauseMenu").getComponent<PauseMenu_Mobile>(); }
    Quillmoor::PlayerController_Mobile& player() { return *object("Player").getComponent<Quillmoor::PlayerController_Mobile>(); }
    Quillmoor::Weapon3_Mobile& weapon3() { return *object("Player/PlayerGraphics/Weapons/Weapon3").getComponent<Quillmoor::Weapon3_Mobile>(); }
    Quillmoor::Shake_Mobile& shake() { return *object("Main Camera").getComponent<Quillmoor::Shake_Mobile>(); }
    rt::GameObject& canvas() { return object("PauseMenu/PauseMenuCanvas"); }
};

struct ToggleInput {
    const char* name;
    // Lambdas without captures convert to this plain pointer, so each case brings its own way of
    // feeding input.
    void (*set)(bool down);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ToggleInput& input, std::ostream* out) { *out << input.name; }

class PauseMenuToggle : public PauseMenu, public ::testing::WithParamInterface<ToggleInput> {
protected:
    void press() {
        GetParam().set(true);
        frames(1);
        GetParam().set(false);
    }
};

TEST_P(PauseMenuToggle, TakesEffectOneFrameLaterBothWays) {
    load();
    // Set to non-zero values so that the zeros checked after the pause show that pausing cleared
    // them.
    shake().shakeTimer = 2.0f;
    shake().shakeAmount = 0.3f;

    press();
    EXPECT_TRUE(menu().isPaused);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "the frame that saw the press runs on unpaused";
    EXPECT_FALSE(canvas().activeSelf());

    frames(1);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(canvas().activeSelf());
    EXPECT_FALSE(player().enabled());
    EXPECT_EQ(shake().shakeTimer, 0.0f);
    EXPECT_EQ(shake().shakeAmount, 0.0f);

    press();
    EXPECT_FALSE(menu().isPaused);
    EXPECT_TRUE(canvas().activeSelf()) << "the menu hides in the next frame step";
    // Normal speed is back by the end of this frame, so the next frame is the first to run again.
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);

    frames(1);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(canvas().activeSelf());
    EXPECT_TRUE(player().enabled());
}

INSTANTIATE_TEST_SUITE_P(
    EscapeAndCancel, PauseMenuToggle,
    ::testing::Values(ToggleInput{"Escape", [](bool down) { rt::InputFeed::setKey(rt::Key::Escape, down); }},
                      ToggleInput{"Cancel", [](bool down) { rt::InputFeed::setButton("Cancel", down); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenu, SlowMotionSurvivesPauseAndResume) {
    load();
    // The flag is set directly, without firing the weapon; the menu turns it into a scale of 0.1
    // in the next frame.
    weapon3().slowMo = true;
    frames(1);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.1f);

    pause();
    click("Window/ResumeButton");
    // The click clears the flag at once, while the time scale only follows in the frame after.
    EXPECT_FALSE(menu().isPaused);
    frames(1);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.1f) << "resuming during the charge goes back to slow motion";
    EXPECT_TRUE(player().enabled());

    weapon3().slowMo = false;
    frames(1);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenu, MotionPauseFreezesWithoutShowingTheMenu) {
    load();
    menu().isPausedMotion = true;
    // Both flags are on, so the scale of 0 shows that the motion pause outranks slow motion. Once
    // it ends, the flag still set here brings back 0.1.
    weapon3().slowMo = true;
    shake().shakeTimer = 1.0f;
    frames(1);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_FALSE(canvas().activeSelf());
    EXPECT_FALSE(player().enabled());
    EXPECT_EQ(shake().shakeTimer, 0.0f);

    menu().isPausedMotion = false;
    frames(1);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.1f);
}

TEST_F(PauseMenu, OwnsTheTimeScaleOverOtherWriters) {
    load();
    // Writes the scale itself, outside the menu. With neither pause nor slow motion active, the
    // menu puts it back to 1 a frame later.
    object("SlowDown").getComponent<Pause>()->TimePause();
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.1f);
    frames(1);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "the menu's next step writes the scale again";
}

TEST_F(PauseMenu, ShopAndSettingsPanelsOpenAndClose) {
    load();
    pause();
    click("Window/ShopButton");
    EXPECT_TRUE(menuObject("ShopPanel").activeSelf());
    EXPECT_FALSE(menuObject("Window/Ribbon").activeSelf());
    click("ShopPanel/CloseButton");
    EXPECT_FALSE(menuObject("ShopPanel").activeSelf());
    EXPECT_TRUE(menuObject("Window/Ribbon").activeSelf()) << "closing the shop brings the title ribbon back";

    click("Window/SettingsButton");
    EXPECT_TRUE(menuObject("SettingsPanel").activeSelf());
    click("SettingsPanel/CloseButton");
    EXPECT_FALSE(menuObject("SettingsPanel").activeSelf());
}

TEST_F(PauseMenu, LeavingAPausedLevelRestoresNormalSpeed) {
    load();
    // The level map button loads the scene named in this field.
    menu()._sceneToLoadOnPlay = "LoadingToLevel1_Mobile";
    pause();
    click("Window/LevelMapButton");
    frames(1);
    EXPECT_EQ(scene().name(), "LoadingToLevel1_Mobile");
    EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "a menu scene without a pause menu would otherwise stay frozen";
}

TEST_F(PauseMenu, SettingsSlidersSaveWhatTheyShow) {
    load();
    pause();
    click("Window/SettingsButton");
    // Gives the newly shown sliders a frame before the test moves them.
    frames(1);
    menuObject("SettingsPanel/MusicSlider").getComponent<rt::Slider>()->setValue(0.55f);
    menuObject("SettingsPanel/SoundSlider").getComponent<rt::Slider>()->setValue(0.8f);
    // No frame runs between the change and this check, so the save has to happen inside the
    // slider's change event.
    EXPECT_FLOAT_EQ(rt::settings().getFloat("SVolumeM"), 0.55f);
    EXPECT_FLOAT_EQ(rt::settings().getFloat("SVolumeS"), 0.8f);
}

/// Entries 5..9, 11 and 13 of the menu texts are English, the rest Russian.
bool englishEntry(size_t i) { return (i >= 5 && i <= 9) || i == 11 || i == 13; }

class PauseMenuLanguage : public PauseMenu, public ::testing::WithParamInterface<int> {
protected:
    // An entry must be active exactly when its language is the chosen one: with English on, entry
    // 5 shows and entry 0 hides, and with Russian the reverse.
    void expectLanguage(bool english) {
        PauseMenu_Mobile& m = menu();
        // The index rule of englishEntry is written for entries 0 to 13, so a list of another
        // length stops the check here.
        ASSERT_EQ(m.TextMenu.size(), 14u);
        for (size_t i = 0; i < m.TextMenu.size(); ++i) {
            EXPECT_EQ(m.TextMenu[i]->activeSelf(), englishEntry(i) == english) << "text " << i;
        }
        EXPECT_EQ(m.EnObj->activeSelf(), english);
        EXPECT_EQ(m.RuObj->activeSelf(), !english);
        // The button of the current language is disabled; only the other one can be pressed.
        EXPECT_EQ(m.EnButton->interactable, !english);
        EXPECT_EQ(m.RuButton->interactable, english);
    }
};

TEST_P(PauseMenuLanguage, ShowsOneTextSetFromTheStoreEveryFrame) {
    const bool english = GetParam() == 1;
    // Has to come before load(), which already runs the first frame. For -1 nothing is written and
    // the default applies.
    if (GetParam() >= 0) Quillmoor::ProgressKeys::Lang.write(GetParam());
    load();
    expectLanguage(english);

    // Changes the store without telling the menu, so the texts can only follow if the menu reads
    // the key again in its frame.
    Quillmoor::ProgressKeys::Lang.write(english ? 0 : 1);
    frames(1);
    expectLanguage(!english);
}

/// The case name of a stored language key; -1 stores none.
std::string languageCase(int key) {
    // GoogleTest allows only letters, digits and underscores in case names, so the minus sign of
    // -1 cannot appear in one.
    if (key < 0) return "Fresh";
    if (key == 0) return "Russian";
    if (key == 1) return "English";
    return "Key" + std::to_string(key);
}

// -1: no key stored, which reads as Russian.
INSTANTIATE_TEST_SUITE_P(FreshRussianEnglish, PauseMenuLanguage, ::testing::Values(-1, 0, 1),
                         [](const auto& info) { return languageCase(info.param); });

TEST_F(PauseMenu, LanguageButtonsWriteTheKey) {
    load();
    pause();
    click("Window/SettingsButton");
    frames(1);
    click("SettingsPanel/EnglishButton");
    // The click itself writes the key; the labels and the buttons follow in the next frame.
    EXPECT_EQ(rt::settings().getInt("lang"), 1);
    frames(1);
    EXPECT_TRUE(menuObject("Window/ResumeButton/LabelEn").activeSelf());
    EXPECT_FALSE(menuObject("Window/ResumeButton/LabelRu").activeSelf());
    EXPECT_FALSE(menuObject("SettingsPanel/EnglishButton").getComponent<rt::Button>()->interactable);

    click("SettingsPanel/RussianButton");
    EXPECT_EQ(rt::settings().getInt("lang"), 0);
    frames(1);
    EXPECT_TRUE(menuObject("Window/ResumeButton/LabelRu").activeSelf());
}

} // namespace
