#include "progress/LevelSelectManager.hpp"

#include "progress/ProgressKeys.hpp"
#include "progress/ScrolMenu.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Graphic.hpp"

#include <string>

namespace ProgressKeys = Quillmoor::ProgressKeys;

namespace {

constexpr float kLoadDelaySeconds = 1.5f;
/// Degrees the loading image turns in each frame of the load, whatever the frame's length.
constexpr float kSpinPerFrame = 6.0f;

bool inBuildList(int buildIndex) { return rt::SceneManager::entry(buildIndex) != nullptr; }

} // namespace

void LevelSelectManager::start() {
    for (int n = 1; n <= kLevels; ++n) StarAm[n - 1] = ProgressKeys::LevelStars.read(n);
    for (int n = 1; n <= kLevels; ++n) {
        const int record = StarAm[n - 1];
        // A record above 3 is none the game writes: it earns the first two stars only.
        if (record > 0) {
            tintStar(3 * n - 2);
            if (record > 1) {
                tintStar(3 * n - 1);
                if (record == 3) tintStar(3 * n);
            }
        }
    }
    for (int n = 1; n <= kLevels; ++n) {
        rt::Button& button = *Level_[n - 1];
        if (!inBuildList(n)) {
            button.interactable = false;
        } else if (n > 1 && StarAm[n - 2] > 0) {
            button.interactable = true;
        }
    }
    if (ScrolMenu* pages = gameObject().scene().findObjectOfType<ScrolMenu>()) pages->openOnPage(worldToGoOnIn() - 1);
}

int LevelSelectManager::worldToGoOnIn() const {
    for (int n = 1; n <= kLevels; ++n) {
        if (inBuildList(n) && StarAm[n - 1] == 0) return (n - 1) / kLevelsPerWorld + 1;
    }
    return kLevels / kLevelsPerWorld;
}

void LevelSelectManager::loadScene(int sceneIndex) {
    // Checked before the cover goes up, because nothing here takes the cover down again.
    if (!inBuildList(sceneIndex)) {
        rt::log("LevelSelectManager: no level at build index " + std::to_string(sceneIndex) +
                " in the build list; the map stays");
        return;
    }
    GoFader->setActive(true);
    startRoutine(loadBehindCover(sceneIndex), "loadBehindCover");
}

void LevelSelectManager::ResetProgress() { rt::settings().deleteAll(); }

rt::Routine LevelSelectManager::loadBehindCover(int sceneIndex) {
    co_await rt::waitSeconds(kLoadDelaySeconds);
    const auto load = rt::SceneManager::loadSceneAsync(sceneIndex);
    // A null load skips the loop and ends the routine.
    while (load && !load->isDone()) {
        LoadingImg->rotate({0.0f, 0.0f, kSpinPerFrame});
        co_await rt::nextFrame();
    }
}

void LevelSelectManager::tintStar(int star) {
    // Star numbers count from 1, the array from 0.
    rt::require(CStar[star - 1]->getComponent<rt::Image>(), "Image of a CStar object")->color = Color;
}

void LevelSelectManager::reflect(rt::Reflect<LevelSelectManager>& r) {
    using M = LevelSelectManager;
    for (int world = 0; world < 4; ++world) {
        const int firstLevel = world * kLevelsPerWorld;
        for (int i = firstLevel * kStarsPerLevel; i < (firstLevel + kLevelsPerWorld) * kStarsPerLevel; ++i) {
            r.element("CStar" + std::to_string(i + 1), &M::CStar, i);
        }
        for (int i = firstLevel; i < firstLevel + kLevelsPerWorld; ++i) {
            r.element("StarAm" + std::to_string(i + 1), &M::StarAm, i);
        }
        for (int i = firstLevel; i < firstLevel + kLevelsPerWorld; ++i) {
            r.element("Level_" + std::to_string(i + 1), &M::Level_, i);
        }
    }
    r.field("Color", &M::Color)
        .field("GoFader", &M::GoFader)
        .field("LoadingImg", &M::LoadingImg)
        .op("loadScene", &M::loadScene)
        .op("ResetProgress", &M::ResetProgress);
}
