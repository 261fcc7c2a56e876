// How the result panel comes up: its stars start unlit on the very frame the panel appears, when
// the win arrives in the middle of a frame as it does from the exit.
#include "support/LevelTestSupport.hpp"

#include "rt/ui/Graphic.hpp"

namespace {

using namespace leveltest;

class ResultPanelReveal : public LevelFixture {};

TEST_F(ResultPanelReveal, StarsShowUnlitOnThePanelsFirstFrame) {
    Frame f = buildFrame();
    play();
    frames(1);
    ScoreManager_Mobile::AddPoints(400);
    // The exit calls youWin from a routine, after the frame's own steps have run.
    f.results->invoke("youWin", 0.0f);
    frames(1);
    ASSERT_TRUE(f.resultPanel->activeInHierarchy());
    for (int i = 0; i < 3; ++i) {
        const rt::Graphic* star = f.stars[i]->gameObject().getComponent<rt::Graphic>();
        EXPECT_EQ(star->tint(), f.stars[i]->disabledColor) << "star " << i + 1 << " drawn lit before its turn";
    }
}

} // namespace
