#include "progress/Loader.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneManager.hpp"

namespace {
constexpr float kCoverSeconds = 1.5f;
/// Degrees per frame, not per second: the image turns at the frame rate.
constexpr float kSpinPerFrame = 6.0f;
} // namespace

void Loader::loadScene(int sceneIndex) {
    // Without this the cover would go up over a load that never comes.
    if (!rt::SceneManager::entry(sceneIndex)) {
        rt::log("Loader: level " + std::to_string(sceneIndex) + " is not in the build list");
        return;
    }
    GoFader->setActive(true);
    startRoutine(spinningLoad(sceneIndex), "spinningLoad");
}

rt::Routine Loader::spinningLoad(int sceneIndex) {
    co_await rt::waitSeconds(kCoverSeconds);
    const auto load = rt::SceneManager::loadSceneAsync(sceneIndex);
    while (load && !load->isDone()) {
        LoadingImg->rotate({0.0f, 0.0f, kSpinPerFrame});
        co_await rt::nextFrame();
    }
}

void Loader::reflect(rt::Reflect<Loader>& r) {
    r.field("GoFader", &Loader::GoFader).field("LoadingImg", &Loader::LoadingImg).op("loadScene", &Loader::loadScene);
}
