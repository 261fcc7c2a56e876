// The loading scene: it waits its delay, then loads its scene from the build list in the
// background; the loaded scene replaces it.
#include "support/LevelTestSupport.hpp"

#include "progress/LoadingScreen_Mobile.hpp"

namespace {

using Corvane::Ledgeworks::LoadingScreen_Mobile;

class LoadingScreenTest : public leveltest::LevelFixture {};

TEST_F(LoadingScreenTest, LoadsItsSceneOnceTheDelayHasPassed) {
    rt::Scene& s = emptyScene(0);
    auto* loading = s.createObject("Loader")->addComponent<LoadingScreen_Mobile>();
    loading->sceneToLoad = "Level1";
    loading->changeSceneDelay = 1;
    play();

    frames(55);
    EXPECT_EQ(rt::Engine::instance().scene().buildIndex(), 0) << "still waiting out its second";
    frames(10);
    EXPECT_EQ(rt::Engine::instance().scene().name(), "Level1");
    EXPECT_EQ(rt::Engine::instance().scene().buildIndex(), 1);
}

TEST_F(LoadingScreenTest, AnUnknownSceneLeavesTheLoadingSceneStanding) {
    rt::Scene& s = emptyScene(0);
    auto* loading = s.createObject("Loader")->addComponent<LoadingScreen_Mobile>();
    loading->sceneToLoad = "NoSuchScene";
    play();
    frames(90);
    EXPECT_EQ(rt::Engine::instance().scene().buildIndex(), 0);
    EXPECT_TRUE(leveltest::countLines(rt::takeLogLines(), "load scene: 'NoSuchScene' is not in the build list") > 0);
}

} // namespace
