#pragma once
/// Lives of the level ("x N" on its own label) and the game-over panel with its continue for a
/// rewarded advertisement, restart and home.
#include "level/AdFields.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <memory>
#include <string>

namespace Quillmoor {

class PlayerController_Mobile;

class LifeManager_Mobile : public rt::Component {
private:
    /// The continue advertisement of this level, made and loaded once on start.
    std::unique_ptr<rt::RewardedAd> rewardedAd;

public:
    /// Lives left; its designer value is the level's starting number of lives.
    int lifeCounter = 0;

private:
    rt::Ref<rt::Text> theText;

public:
    rt::Ref<PlayerController_Mobile> player;
    rt::Ref<rt::GameObject> GameOverPanel;
    /// The HUD's pause panel, hidden while the game-over panel shows.
    rt::Ref<rt::GameObject> PausePanel;
    /// The object carrying the fader.
    rt::Ref<rt::GameObject> Fader;

private:
    bool Dead = false;
    /// 1 once the advertisement granted its reward and the continue is pending.
    int AdsOk = 0;

public:
    /// The continue button.
    rt::Ref<rt::Button> Ads;
    /// The continue button has been enabled for a loaded advertisement.
    bool AdsLoad = false;
    /// The game-over panel's offer of a continue for a video: shown only while the continue
    /// button can be pressed, so a used-up or unavailable continue is not offered.
    rt::Ref<rt::GameObject> continueOffer;

    void awake() override;
    void start() override;
    void update() override;

    /// Called at each death.
    void TakeLife();
    void GiveLife();
    void ResetLives();
    /// Continue button: shows the advertisement if one has loaded.
    void UserChoseToWatchAd();
    /// Restart button.
    void GameOver();
    /// Home button.
    void Home();
    void GameContinue();
    void DeadPlayer();
    void Reload();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(std::string message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(std::string message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(std::string type, double amount);

    static void reflect(rt::Reflect<LifeManager_Mobile>& r);
};

} // namespace Quillmoor
