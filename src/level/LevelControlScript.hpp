#pragma once
/// The level result: rates a won level with stars against three score thresholds, shows the
/// result panel and saves the star record, best score, coins, ammunition and world marker; a win
/// also ends the time attack run (options/TimeAttack.hpp).
/// Also holds the level's interstitial advertisement and the result panel's buttons.
#include "level/AdFields.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <memory>
#include <string>

class LevelControlScript : public rt::Component {
public:
    /// Class-wide: the live result component of the current level.
    static rt::Ref<LevelControlScript> instance;
    /// Class-wide: the level's score as used for the stars.
    static int ScopeAmount;
    /// Class-wide: the coin balance to save on a win.
    static int coinAmount;
    /// Class-wide: current ammunition of weapons 1..4, written by the weapons.
    static int wp1Ammo;
    static int wp2Ammo;
    static int wp3Ammo;
    static int wp4Ammo;

private:
    std::unique_ptr<rt::InterstitialAd> interstitial;
    /// The level-number label, the object named "LevelNumber".
    rt::Ref<rt::GameObject> levelSign;
    /// Build index of the active scene.
    int sceneIndex = 0;

public:
    /// Shows the score on the result panel.
    rt::Ref<rt::Text> ScopeResText;
    rt::Ref<rt::GameObject> Hud;
    rt::Ref<rt::GameObject> Result;
    /// The three stars, made interactable (lit) when earned.
    rt::Ref<rt::Button> Star;
    rt::Ref<rt::Button> Star2;
    rt::Ref<rt::Button> Star3;
    /// Effects of the three stars.
    rt::Ref<rt::GameObject> StPart;
    rt::Ref<rt::GameObject> StPart2;
    rt::Ref<rt::GameObject> StPart3;
    /// Score thresholds of one, two and three stars.
    int Score = 0;
    int Score2 = 0;
    int Score3 = 0;
    /// Scene of the next level.
    std::string levelToLoad;

private:
    /// The star record being built: the stored best, raised by this win.
    int StarAm = 0;
    /// Read from the store on start; nothing uses it.
    int levelPassed = 0;

public:
    void start() override;
    void update() override;

    /// The level is won; may be called several times with the same result.
    void youWin();
    void youLose();
    void loadMainMenu();
    /// Next-level button.
    void loadLevel();
    /// Shows the interstitial if one has loaded.
    void ShowInterstitial();
    void StarTru();
    void StarTru2();
    void StarTru3();

    static void reflect(rt::Reflect<LevelControlScript>& r);
};
