// The level's panels answer keys and pads: the first arrow selects the panel's main button,
// which grows to show the focus, and Return presses it.
#include "support/LevelTestSupport.hpp"

#include "progress/PauseMenu_Mobile.hpp"
#include "rt/ui/UI.hpp"

namespace {

using namespace leveltest;
using Quillmoor::PauseMenu_Mobile;

class PanelKeys : public LevelFixture {
protected:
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
