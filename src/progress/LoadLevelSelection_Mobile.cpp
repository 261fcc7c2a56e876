/*
 * Offers two ways out of a menu: PlayGame switches scenes directly, while loadScene goes through a
 * routine that waits, resets a stored value and then loads in the background.
 */
#include "progress/LoadLevelSelection_Mobile.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/SceneManager.hpp"

namespace Corvane::Ledgeworks {

void LoadLevelSelection_Mobile::loadScene() { startRoutine(delayedLoad(), "delayedLoad"); }

void LoadLevelSelection_Mobile::PlayGame() { rt::SceneManager::loadScene(_sceneToLoadOnPlay); }

rt::Routine LoadLevelSelection_Mobile::delayedLoad() {
    co_await rt::waitSeconds(static_cast<float>(changeSceneDelay));
    // Written after the wait but before the load is requested; PlayGame leaves this key alone.
    Quillmoor::ProgressKeys::AdsVD.write(0);
    rt::SceneManager::loadSceneAsync(sceneToLoad);
}

void LoadLevelSelection_Mobile::reflect(rt::Reflect<LoadLevelSelection_Mobile>& r) {
    r.field("_sceneToLoadOnPlay", &LoadLevelSelection_Mobile::_sceneToLoadOnPlay)
        .field("sceneToLoad", &LoadLevelSelection_Mobile::sceneToLoad)
        .field("changeSceneDelay", &LoadLevelSelection_Mobile::changeSceneDelay)
        .op("loadScene", &LoadLevelSelection_Mobile::loadScene)
        .op("PlayGame", &LoadLevelSelection_Mobile::PlayGame);
}

} // namespace Corvane::Ledgeworks
