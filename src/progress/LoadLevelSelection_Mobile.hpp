#pragma once
/// A menu button's loader: loadScene waits a moment, then loads its designer scene in the
/// background; PlayGame loads the play scene at once.
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"

#include <string>

namespace Corvane::Ledgeworks {

class LoadLevelSelection_Mobile : public rt::Component {
public:
    /// Scene loaded by PlayGame (from the build list).
    std::string _sceneToLoadOnPlay = "Level";
    /// Scene loaded by loadScene.
    std::string sceneToLoad;
    int changeSceneDelay = 1;

    void loadScene();
    void PlayGame();

    static void reflect(rt::Reflect<LoadLevelSelection_Mobile>& r);

private:
    rt::Routine delayedLoad();
};

} // namespace Corvane::Ledgeworks
