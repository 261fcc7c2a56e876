#include "progress/PauseMenu_Mobile.hpp"

#include "level/CameraController_Mobile.hpp"
#include "level/LevelControlScript.hpp"
#include "level/Shake_Mobile.hpp"
#include "options/OptionsScreen.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "weapons/Weapon3_Mobile.hpp"

namespace Quillmoor {

namespace {
// TextMenu must hold at least this many entries: showLanguage reads them with at(), which throws
// on a shorter list.
constexpr size_t kMenuTexts = 14;

/// Entries 5..9, 11 and 13 of the menu texts are the English ones; the rest are Russian.
bool isEnglishText(size_t index) { return (index >= 5 && index <= 9) || index == 11 || index == 13; }
} // namespace

// Looks the partners up once for the life of the menu. The update step uses player and wp3 without
// a test, and freezeGame also needs ShakeController, so the level must contain all three.
void PauseMenu_Mobile::awake() {
    rt::Scene& scene = gameObject().scene();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    cam = scene.findObjectOfType<CameraController_Mobile>();
    ShakeController = scene.findObjectOfType<Shake_Mobile>();
    wp3 = scene.findObjectOfType<Weapon3_Mobile>();
}

void PauseMenu_Mobile::update() {
    showLanguage();

    if (isPaused) {
        pauseMenuCanvas->setActive(true);
        freezeGame();
    } else {
        pauseMenuCanvas->setActive(false);
        rt::Time::setTimeScale(1.0f);
        player->setEnabled(true);
    }

    // The flip is applied by the next frame's step, so the frame that saw the key runs on as it was.
    // Once the level is won its result panel owns the screen, and a pause would open over it.
    const bool won = LevelControlScript::instance && LevelControlScript::instance->Result &&
                     LevelControlScript::instance->Result->activeInHierarchy();
    if (!won) takeBackKeys();

    if (isPausedMotion && !isPaused) freezeGame();
    const bool slowMo = wp3->slowMo;
    if (!isPausedMotion && !isPaused && !slowMo) {
        rt::Time::setTimeScale(1.0f);
        player->setEnabled(true);
    }
    if (slowMo && !isPausedMotion && !isPaused) rt::Time::setTimeScale(0.1f);
}

void PauseMenu_Mobile::onDestroy() {
    // The next scene may have no pause menu of its own (the map, the shop): leaving a paused or
    // slowed level must not carry a frozen clock into it, where every timed wait would stall.
    rt::Time::setTimeScale(1.0f);
}

// Runs every frame, paused or not, so a language choice needs no notice of its own. Any stored
// value other than 0 counts as English.
void PauseMenu_Mobile::showLanguage() {
    Lang = ProgressKeys::Lang.read();
    const bool english = Lang != 0;
    EnObj->setActive(english);
    RuObj->setActive(!english);
    EnButton->interactable = !english;
    RuButton->interactable = english;
    // A text shows when its language matches the one in use: with English on, entry 5 gives true
    // == true and shows, and entry 0 gives false == true and hides; with Russian on, both turn
    // round.
    for (size_t i = 0; i < kMenuTexts; ++i) TextMenu.at(i)->setActive(isEnglishText(i) == english);
}

void PauseMenu_Mobile::takeBackKeys() {
    const bool escape = rt::Input::getKeyDown(rt::Key::Escape);
    const bool toggle = escape || rt::OnScreen::getButtonDown("Cancel");
    const bool back = escape || rt::OnScreen::getButtonDown("Back");
    if ((toggle || back) && OptionsScreen::takesBackKeys()) return;
    if (back && isPaused && SettingsPanel->activeSelf()) {
        SettingsClose();
    } else if (back && isPaused && Shop->activeSelf()) {
        Shop_Close();
    } else if (toggle || (back && isPaused)) {
        isPaused = !isPaused;
    }
}

// Called on every paused frame, so shake values set in the meantime are cleared again at the next
// one.
void PauseMenu_Mobile::freezeGame() {
    rt::Time::setTimeScale(0.0f);
    player->setEnabled(false);
    ShakeController->shakeTimer = 0.0f;
    ShakeController->shakeAmount = 0.0f;
}

// Only clears the flag; the next update hides the canvas and restores speed and player, unless
// isPausedMotion still holds the game.
void PauseMenu_Mobile::Resume() { isPaused = false; }

void PauseMenu_Mobile::Shop_Open() {
    Shop->setActive(true);
    Dor->setActive(false);
}

void PauseMenu_Mobile::Shop_Close() {
    Shop->setActive(false);
    Dor->setActive(true);
}

void PauseMenu_Mobile::SettingsOpen() { SettingsPanel->setActive(true); }

void PauseMenu_Mobile::SettingsClose() { SettingsPanel->setActive(false); }

// Loads the running level again by its own build index. The time scale is not reset here, because
// onDestroy does that when the old scene goes.
void PauseMenu_Mobile::reload() { rt::SceneManager::loadScene(rt::SceneManager::activeBuildIndex()); }

void PauseMenu_Mobile::PlayGame() { rt::SceneManager::loadScene(_sceneToLoadOnPlay); }

void PauseMenu_Mobile::PlayShop() { rt::SceneManager::loadScene("ShopScene"); }

void PauseMenu_Mobile::English() { ProgressKeys::chooseLanguage(1); }

void PauseMenu_Mobile::Russia() { ProgressKeys::chooseLanguage(0); }

void PauseMenu_Mobile::reflect(rt::Reflect<PauseMenu_Mobile>& r) {
    r.field("isPaused", &PauseMenu_Mobile::isPaused)
        .field("isPausedMotion", &PauseMenu_Mobile::isPausedMotion)
        .field("pauseMenuCanvas", &PauseMenu_Mobile::pauseMenuCanvas)
        .field("player", &PauseMenu_Mobile::player)
        .field("cam", &PauseMenu_Mobile::cam)
        .field("ShakeController", &PauseMenu_Mobile::ShakeController)
        .field("wp3", &PauseMenu_Mobile::wp3)
        .field("Shop", &PauseMenu_Mobile::Shop)
        .field("Dor", &PauseMenu_Mobile::Dor)
        .field("_sceneToLoadOnPlay", &PauseMenu_Mobile::_sceneToLoadOnPlay)
        .field("SettingsPanel", &PauseMenu_Mobile::SettingsPanel)
        .field("Lang", &PauseMenu_Mobile::Lang)
        .field("EnObj", &PauseMenu_Mobile::EnObj)
        .field("RuObj", &PauseMenu_Mobile::RuObj)
        .field("EnButton", &PauseMenu_Mobile::EnButton)
        .field("RuButton", &PauseMenu_Mobile::RuButton)
        .field("TextMenu", &PauseMenu_Mobile::TextMenu)
        .op("Resume", &PauseMenu_Mobile::Resume)
        .op("Shop_Open", &PauseMenu_Mobile::Shop_Open)
        .op("Shop_Close", &PauseMenu_Mobile::Shop_Close)
        .op("SettingsOpen", &PauseMenu_Mobile::SettingsOpen)
        .op("SettingsClose", &PauseMenu_Mobile::SettingsClose)
        .op("reload", &PauseMenu_Mobile::reload)
        .op("PlayGame", &PauseMenu_Mobile::PlayGame)
        .op("PlayShop", &PauseMenu_Mobile::PlayShop)
        .op("English", &PauseMenu_Mobile::English)
        .op("Russia", &PauseMenu_Mobile::Russia);
}

} // namespace Quillmoor
