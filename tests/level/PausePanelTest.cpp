// The pause menu inside a level does not open over the won level's result panel.
#include "support/LevelTestSupport.hpp"

#include "progress/PauseMenu_Mobile.hpp"

namespace {

using namespace leveltest;
using Quillmoor::PauseMenu_Mobile;

// Real key input drives the pause menu in a built level, first as a control during play and then
// after a win, so a key that never arrived cannot pass for a blocked pause.
class PausePanel : public LevelFixture {
protected:
    PauseMenu_Mobile& menu() { return *scene().findObjectOfType<PauseMenu_Mobile>(); }
    void tapEscape() {
        rt::InputFeed::setKey(rt::Key::Escape, true);
        frames(1);
        rt::InputFeed::setKey(rt::Key::Escape, false);
        frames(2);
    }
};

TEST_F(PausePanel, EscapeOpensItDuringPlayButNotOverTheResultPanel) {
    Frame f = buildFrame();
    play();
    frames(1);
    tapEscape();
    EXPECT_TRUE(menu().isPaused) << "the control case: Escape pauses a running level";
    tapEscape();
    // Closed again before the win, or the last checks would read this leftover pause.
    ASSERT_FALSE(menu().isPaused);

    f.results->youWin();
    frames(1);
    tapEscape();
    EXPECT_FALSE(menu().isPaused);
    EXPECT_FALSE(object("PauseMenu/PauseMenuCanvas").activeSelf());
}

} // namespace
