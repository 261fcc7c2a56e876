// The level's panels answer keys and pads: the first arrow selects the panel's main button,
// which grows to show the focus, and Return presses it.
#include "support/LevelTestSupport.hpp"

#include "progress/PauseMenu_Mobile.hpp"
#include "rt/ui/UI.hpp"

namespace {

using namespace leveltest;
using Quillmoor::PauseMenu_Mobile;

class PanelKeys : public LevelFixture {
public:
    void SetUp() override {
        LevelFixture::SetUp();
        // Keys reach the buttons through the UI's input step, as in the game.
        rt::Engine::instance().addService(rt::UI::makeService());
    }
    void tap(rt::Key key) {
        rt::InputFeed::setKey(key, true);
        frames(1);
        rt::InputFeed::setKey(key, false);
        frames(2);
    }
    void tapButton(const char* name) {
        rt::InputFeed::setButton(name, true);
        frames(1);
        rt::InputFeed::setButton(name, false);
        frames(2);
    }
    void expectFocusOn(const std::string& path) {
        rt::GameObject& button = object(path);
        EXPECT_EQ(rt::UI::selected(), &button) << path;
        EXPECT_GT(button.localScale().x, 1.0f) << "the focused button grows";
    }
};

TEST_F(PanelKeys, ThePauseMenuTakesTheFirstArrowAndReturnResumes) {
    buildFrame();
    play();
    frames(1);
    tap(rt::Key::Escape);
    PauseMenu_Mobile& menu = *scene().findObjectOfType<PauseMenu_Mobile>();
    ASSERT_TRUE(menu.isPaused);
    tap(rt::Key::Down);
    expectFocusOn("PauseMenu/PauseMenuCanvas/Window/ResumeButton");
    tap(rt::Key::Return);
    EXPECT_FALSE(menu.isPaused);
}

// Inside the pause, a sub-panel holds the keys until Escape or Back closes it, and only the next
// Escape or Back leaves the pause.
TEST_F(PanelKeys, PauseSubPanelsHoldTheFocusAndStepBackOneAtATime) {
    const std::string menuPath = "PauseMenu/PauseMenuCanvas/";
    struct Case {
        const char* opener;
        const char* panel;
        const char* first;
        void (*back)(PanelKeys&);
    } cases[] = {
        {"Window/SettingsButton", "SettingsPanel", "SettingsPanel/MusicSlider", [](PanelKeys& t) { t.tap(rt::Key::Escape); }},
        {"Window/ShopButton", "ShopPanel", "ShopPanel/GoShopButton", [](PanelKeys& t) { t.tapButton("Back"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        buildFrame();
        play();
        frames(1);
        tap(rt::Key::Escape);
        PauseMenu_Mobile& menu = *scene().findObjectOfType<PauseMenu_Mobile>();
        ASSERT_TRUE(menu.isPaused);
        rt::UI::setSelected(&object(menuPath + c.opener));
        tap(rt::Key::Return);
        ASSERT_TRUE(object(menuPath + c.panel).activeSelf());
        expectFocusOn(menuPath + c.first);

        for (rt::Key k : {rt::Key::Up, rt::Key::Down, rt::Key::Down, rt::Key::Down, rt::Key::Left, rt::Key::Up}) {
            tap(k);
            rt::GameObject* focus = rt::UI::selected();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus->isDescendantOf(&object(menuPath + c.panel))) << "the keys left the panel for " << focus->name();
        }

        c.back(*this);
        EXPECT_FALSE(object(menuPath + c.panel).activeSelf());
        EXPECT_TRUE(menu.isPaused) << "closing the panel keeps the pause";
        EXPECT_EQ(rt::UI::selected(), &object(menuPath + c.opener)) << "the focus goes back to the opener";
        c.back(*this);
        EXPECT_FALSE(menu.isPaused);
        tapButton("Back");
        EXPECT_FALSE(menu.isPaused) << "Back never opens the pause";
    }
}

TEST_F(PanelKeys, TheResultPanelTakesTheFirstArrowOnItsNextButton) {
    Frame f = buildFrame();
    play();
    frames(1);
    f.results->youWin();
    frames(2);
    tap(rt::Key::Right);
    expectFocusOn("LevelResult/ResultPanel/NextButton");
}

TEST_F(PanelKeys, TheGameOverPanelTakesTheFirstArrowOnItsContinueButton) {
    Frame f = buildFrame();
    play();
    frames(1);
    f.lives->DeadPlayer();
    frames(2);
    tap(rt::Key::Up);
    expectFocusOn("GameOver/GameOverPanel/Window/ContinueButton");
}

} // namespace
