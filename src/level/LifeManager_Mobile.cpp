/*
 * Counts lives, writes each change to the stored progress, and runs the game-over panel once the
 * count falls below zero. update() drives it: it polls the rewarded advertisement, refreshes the
 * label and turns a negative count into a delayed DeadPlayer(), which freezes time and shows the
 * panel. From there the player continues through an advertisement, restarts through GameOver() and
 * Reload(), or leaves through Home(); each way out sets the time scale back to 1. A granted reward
 * reaches update() through the AdsOk flag.
 */
#include "level/LifeManager_Mobile.hpp"

#include "level/Fading_Mobile.hpp"
#include "level/LevelControlScript.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/core/Time.hpp"


namespace Quillmoor {

void LifeManager_Mobile::awake() {
    theText = gameObject().getComponent<rt::Text>();
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
}

void LifeManager_Mobile::start() {
    // Must exist before the first update(), which dereferences it on each frame while AdsLoad is
    // false.
    rewardedAd = makeRewardedAd(rt::AdService::instance().livesContinueRewardedId(), *this);
    rewardedAd->loadAd();
    GameOverPanel->setActive(false);
}

void LifeManager_Mobile::update() {
    // Polls only until the advertisement has loaded. After that the button stays enabled until a
    // granted reward clears AdsLoad and polling resumes.
    if (!AdsLoad) {
        if (rewardedAd->isLoaded()) {
            Ads->interactable = true;
            AdsLoad = true;
        } else {
            Ads->interactable = false;
        }
    }
    if (continueOffer) continueOffer->setActive(Ads->interactable);
    theText->text = "x " + std::to_string(lifeCounter);
    // Zero is still a playable count: with 1 life left a death gives 0 and nothing happens here,
    // while the next gives -1. Going back to 0 at once keeps the following frames from scheduling
    // DeadPlayer again during the 2-second delay.
    if (lifeCounter < 0) {
        ResetLives();
        invoke("DeadPlayer", 2.0f);
    }
    // Clearing the flag makes one reward give one continue. With AdsLoad cleared too, the next
    // frame asks the advertisement again and disables the button if none is loaded.
    if (AdsOk == 1) {
        GameContinue();
        AdsOk = 0;
        AdsLoad = false;
    }
}

void LifeManager_Mobile::TakeLife() {
    lifeCounter -= 1;
    ProgressKeys::PlayerCurrentLives.write(lifeCounter);
}

void LifeManager_Mobile::GiveLife() {
    lifeCounter += 1;
    ProgressKeys::PlayerCurrentLives.write(lifeCounter);
}

void LifeManager_Mobile::ResetLives() {
    lifeCounter = 0;
    ProgressKeys::PlayerCurrentLives.write(0);
}

void LifeManager_Mobile::UserChoseToWatchAd() {
    if (rewardedAd->isLoaded()) rewardedAd->show();
}

// Hides the panel and the character, then restarts the level after a delay of 1. The time scale
// comes back first because DeadPlayer() left it at 0.
void LifeManager_Mobile::GameOver() {
    rt::Time::setTimeScale(1.0f);
    GameOverPanel->setActive(false);
    PausePanel->setActive(true);
    player->gameObject().setActive(false);
    invoke("Reload", 1.0f);
    ResetLives();
}

void LifeManager_Mobile::Home() {
    rt::Time::setTimeScale(1.0f);
    rt::SceneManager::loadScene("MainMenu");
}

void LifeManager_Mobile::GameContinue() {
    rt::Time::setTimeScale(1.0f);
    GameOverPanel->setActive(false);
    PausePanel->setActive(true);
}

// GameContinue(), GameOver() and Home() each undo this freeze, so a new way out of the panel has
// to do the same.
void LifeManager_Mobile::DeadPlayer() {
    rt::Ref<Fading_Mobile> fader = Fader->getComponent<Fading_Mobile>();
    fader->False();
    GameOverPanel->setActive(true);
    PausePanel->setActive(false);
    rt::Time::setTimeScale(0.0f);
}

// GameOver() names this method by string in its invoke call, so a rename must change both places.
void LifeManager_Mobile::Reload() {
    LevelControlScript::instance->ShowInterstitial();
    rt::SceneManager::loadScene(rt::SceneManager::activeBuildIndex());
}

void LifeManager_Mobile::HandleRewardedAdLoaded() { rt::log("HandleRewardedAdLoaded event received"); }

void LifeManager_Mobile::HandleRewardedAdFailedToLoad(std::string message) {
    rt::log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void LifeManager_Mobile::HandleRewardedAdOpening() { rt::log("HandleRewardedAdOpening event received"); }

void LifeManager_Mobile::HandleRewardedAdFailedToShow(std::string message) {
    rt::log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void LifeManager_Mobile::HandleRewardedAdClosed() { rt::log("HandleRewardedAdClosed event received"); }

// Only raises the flag; the next update() performs the continue. Closing the advertisement without
// a reward just logs, so the panel stays up.
void LifeManager_Mobile::HandleUserEarnedReward(std::string type, double amount) {
    rt::log("HandleRewardedAdRewarded event received for " + rewardAmountText(amount) + " " + type);
    AdsOk = 1;
}

void LifeManager_Mobile::reflect(rt::Reflect<LifeManager_Mobile>& r) {
    r.field("rewardedAd", &LifeManager_Mobile::rewardedAd)
        .field("lifeCounter", &LifeManager_Mobile::lifeCounter)
        .field("theText", &LifeManager_Mobile::theText)
        .field("player", &LifeManager_Mobile::player)
        .field("GameOverPanel", &LifeManager_Mobile::GameOverPanel)
        .field("PausePanel", &LifeManager_Mobile::PausePanel)
        .field("Fader", &LifeManager_Mobile::Fader)
        .field("Dead", &LifeManager_Mobile::Dead)
        .field("AdsOk", &LifeManager_Mobile::AdsOk)
        .field("Ads", &LifeManager_Mobile::Ads)
        .field("AdsLoad", &LifeManager_Mobile::AdsLoad)
        .field("continueOffer", &LifeManager_Mobile::continueOffer)
        .op("TakeLife", &LifeManager_Mobile::TakeLife)
        .op("GiveLife", &LifeManager_Mobile::GiveLife)
        .op("ResetLives", &LifeManager_Mobile::ResetLives)
        .op("UserChoseToWatchAd", &LifeManager_Mobile::UserChoseToWatchAd)
        .op("GameOver", &LifeManager_Mobile::GameOver)
        .op("Home", &LifeManager_Mobile::Home)
        .op("GameContinue", &LifeManager_Mobile::GameContinue)
        .op("DeadPlayer", &LifeManager_Mobile::DeadPlayer)
        .op("Reload", &LifeManager_Mobile::Reload)
        .op("HandleRewardedAdLoaded", &LifeManager_Mobile::HandleRewardedAdLoaded)
        .op("HandleRewardedAdFailedToLoad", &LifeManager_Mobile::HandleRewardedAdFailedToLoad)
        .op("HandleRewardedAdOpening", &LifeManager_Mobile::HandleRewardedAdOpening)
        .op("HandleRewardedAdFailedToShow", &LifeManager_Mobile::HandleRewardedAdFailedToShow)
        .op("HandleRewardedAdClosed", &LifeManager_Mobile::HandleRewardedAdClosed);
}

} // namespace Quillmoor
