/*
 * Starts its routine as soon as the component awakes, with no call from outside; the routine waits
 * changeSceneDelay whole seconds, requests the load and ends without tracking its progress.
 */
#include "progress/LoadingScreen_Mobile.hpp"

#include "rt/core/SceneManager.hpp"

namespace Corvane::Ledgeworks {

void LoadingScreen_Mobile::awake() { startRoutine(DelayedLoad(), "DelayedLoad"); }

rt::Routine LoadingScreen_Mobile::DelayedLoad() {
    co_await rt::waitSeconds(static_cast<float>(changeSceneDelay));
    rt::SceneManager::loadSceneAsync(sceneToLoad);
}

void LoadingScreen_Mobile::reflect(rt::Reflect<LoadingScreen_Mobile>& r) {
    r.field("sceneToLoad", &LoadingScreen_Mobile::sceneToLoad)
        .field("changeSceneDelay", &LoadingScreen_Mobile::changeSceneDelay);
}

} // namespace Corvane::Ledgeworks
