#include "level/LevelControlScript.hpp"

#include "options/TimeAttack.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneManager.hpp"

#include <algorithm>
#include <string>

namespace ProgressKeys = Quillmoor::ProgressKeys;

rt::Ref<LevelControlScript> LevelControlScript::instance;
// Statics outlive a scene change. start resets only this one, so coins and ammunition carry over
// from level to level until something writes them.
int LevelControlScript::ScopeAmount = 0;
int LevelControlScript::coinAmount = 0;
int LevelControlScript::wp1Ammo = 0;
int LevelControlScript::wp2Ammo = 0;
int LevelControlScript::wp3Ammo = 0;
int LevelControlScript::wp4Ammo = 0;

void LevelControlScript::start() {
    ScopeAmount = 0;
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        // A second result component removes itself at the end of the frame; the steps below
        // still run, as the level data expects.
        gameObject().scene().destroy(&gameObject());
    }
    levelSign = gameObject().scene().find("LevelNumber");
    sceneIndex = rt::SceneManager::activeBuildIndex();
    // Requested at the start of the level so that it can be ready by the time loadLevel wants to
    // show it.
    interstitial = std::make_unique<rt::InterstitialAd>(rt::AdService::instance().levelResultInterstitialId());
    interstitial->loadAd();
    // Starting from the stored record means youWin can only raise it, never lower it.
    StarAm = ProgressKeys::LevelStars.read(sceneIndex);
    levelPassed = ProgressKeys::LevelPassed.read();
}

void LevelControlScript::update() { ScopeResText->text = std::to_string(ScopeAmount); }

void LevelControlScript::youWin() {
    Quillmoor::TimeAttack::levelWon();
    levelSign->setActive(false);
    ProgressKeys::CoinAmount.write(coinAmount);
    if (ScopeAmount >= Score) {
        StarAm = std::max(StarAm, 1);
        invoke("StarTru", 0.1f);
    }
    if (ScopeAmount >= Score2) {
        StarAm = std::max(StarAm, 2);
        invoke("StarTru2", 0.7f);
    }
    if (ScopeAmount >= Score3) {
        StarAm = std::max(StarAm, 3);
        invoke("StarTru3", 1.3f);
    }
    ProgressKeys::LevelStars.write(sceneIndex, StarAm);
    // The level's best score, which the world star boards rate.
    const int bestScore = std::max(ProgressKeys::LevelScore.read(sceneIndex), ScopeAmount);
    ProgressKeys::LevelScore.write(sceneIndex, bestScore);
    Hud->setActive(false);
    Result->setActive(true);
    ProgressKeys::Wp1Ammo.write(wp1Ammo);
    ProgressKeys::Wp2Ammo.write(wp2Ammo);
    ProgressKeys::Wp3Ammo.write(wp3Ammo);
    ProgressKeys::Wp4Ammo.write(wp4Ammo);
    if (sceneIndex == 20) ProgressKeys::Mir.write(2);
    if (sceneIndex == 40) ProgressKeys::Mir.write(3);
    if (sceneIndex == 60) ProgressKeys::Mir.write(1);
}

// Saves nothing: score, coins and ammunition are written only by youWin.
void LevelControlScript::youLose() { invoke("loadMainMenu", 1.0f); }

void LevelControlScript::loadMainMenu() { rt::SceneManager::loadScene("LevelSelection_Mobile"); }

void LevelControlScript::loadLevel() {
    ProgressKeys::AdsVD.write(0);
    rt::SceneManager::loadScene(levelToLoad);
    // The scene changes at the end of the frame; an interstitial shown now plays over the
    // next level.
    ShowInterstitial();
}

void LevelControlScript::ShowInterstitial() {
    // An advertisement that has not arrived is skipped, so moving on never waits for it.
    if (interstitial->isLoaded()) interstitial->show();
}

void LevelControlScript::StarTru() {
    Star->interactable = true;
    StPart->setActive(true);
}

void LevelControlScript::StarTru2() {
    Star2->interactable = true;
    StPart2->setActive(true);
}

void LevelControlScript::StarTru3() {
    Star3->interactable = true;
    StPart3->setActive(true);
}

// The names youWin and youLose hand to invoke as strings appear again as ops here; keep both
// spellings in step when renaming a method.
void LevelControlScript::reflect(rt::Reflect<LevelControlScript>& r) {
    r.field("interstitial", &LevelControlScript::interstitial)
        .field("levelSign", &LevelControlScript::levelSign)
        .field("sceneIndex", &LevelControlScript::sceneIndex)
        .field("ScopeResText", &LevelControlScript::ScopeResText)
        .field("Hud", &LevelControlScript::Hud)
        .field("Result", &LevelControlScript::Result)
        .field("Star", &LevelControlScript::Star)
        .field("Star2", &LevelControlScript::Star2)
        .field("Star3", &LevelControlScript::Star3)
        .field("StPart", &LevelControlScript::StPart)
        .field("StPart2", &LevelControlScript::StPart2)
        .field("StPart3", &LevelControlScript::StPart3)
        .field("Score", &LevelControlScript::Score)
        .field("Score2", &LevelControlScript::Score2)
        .field("Score3", &LevelControlScript::Score3)
        .field("levelToLoad", &LevelControlScript::levelToLoad)
        .field("StarAm", &LevelControlScript::StarAm)
        .field("levelPassed", &LevelControlScript::levelPassed)
        .op("youWin", &LevelControlScript::youWin)
        .op("youLose", &LevelControlScript::youLose)
        .op("loadMainMenu", &LevelControlScript::loadMainMenu)
        .op("loadLevel", &LevelControlScript::loadLevel)
        .op("ShowInterstitial", &LevelControlScript::ShowInterstitial)
        .op("StarTru", &LevelControlScript::StarTru)
        .op("StarTru2", &LevelControlScript::StarTru2)
        .op("StarTru3", &LevelControlScript::StarTru3);
}
