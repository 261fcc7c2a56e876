/*
 * Asks the scene manager for the latest background load each frame, so it needs no reference to
 * whatever started it.
 */
#include "progress/LoadingBar.hpp"

#include "rt/core/SceneManager.hpp"

namespace Quillmoor {

void LoadingBar::update() {
    const auto load = rt::SceneManager::latestBackgroundLoad();
    fill->fillAmount = load ? load->progress() : 0.0f;
}

void LoadingBar::reflect(rt::Reflect<LoadingBar>& r) { r.field("fill", &LoadingBar::fill); }

} // namespace Quillmoor
