#include "progress/EndingScreen.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/SceneManager.hpp"

#include <algorithm>

namespace Quillmoor {

GameTotals readGameTotals() {
    using namespace ProgressKeys;
    GameTotals totals;
    for (int level = LevelStars.first; level <= LevelStars.last; ++level) {
        totals.stars += std::clamp(LevelStars.read(level), 0, 3);
        totals.starsThereAre += 3;
    }
    for (int world = ExtraStagePassed.first; world <= ExtraStagePassed.last; ++world) {
        totals.extraStages += ExtraStagePassed.read(world) == 1 ? 1 : 0;
        ++totals.extraStagesThereAre;
    }
    totals.coins = std::max(CoinAmount.read(), 0);
    return totals;
}

void EndingScreen::start() {
    const GameTotals totals = readGameTotals();
    starsText->text = std::to_string(totals.stars) + " / " + std::to_string(totals.starsThereAre);
    extraStagesText->text = std::to_string(totals.extraStages) + " / " + std::to_string(totals.extraStagesThereAre);
    coinsText->text = std::to_string(totals.coins);
}

void EndingScreen::Continue() { rt::SceneManager::loadScene(sceneToLoad); }

void EndingScreen::reflect(rt::Reflect<EndingScreen>& r) {
    r.field("starsText", &EndingScreen::starsText)
        .field("extraStagesText", &EndingScreen::extraStagesText)
        .field("coinsText", &EndingScreen::coinsText)
        .field("sceneToLoad", &EndingScreen::sceneToLoad)
        .op("Continue", &EndingScreen::Continue);
}

} // namespace Quillmoor
