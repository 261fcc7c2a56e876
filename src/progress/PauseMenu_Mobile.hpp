#pragma once
/// The in-level pause menu. It owns the global time scale while a level runs: every frame it
/// chooses between normal speed, the player's pause, a pause flag set by the scene and weapon 3's
/// slow motion, shows the menu texts in the stored language, and opens the in-level shop and
/// settings panels. The on-screen "Cancel" button (P, the pad's Start) toggles the pause from the
/// next frame; Escape does too, but inside an open shop or settings panel it and the "Back" button
/// (Backspace, the pad's B) close that panel first, and Back alone only resumes, never pauses.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"

#include <string>
#include <vector>

namespace Quillmoor {

class PlayerController_Mobile;
class CameraController_Mobile;
class Shake_Mobile;
class Weapon3_Mobile;

class PauseMenu_Mobile : public rt::Component {
public:
    /// Paused by the player.
    bool isPaused = false;
    /// A second pause flag driven by the scene; no operation of the game sets it.
    bool isPausedMotion = false;
    rt::Ref<rt::GameObject> pauseMenuCanvas;

private:
    rt::Ref<PlayerController_Mobile> player;
    rt::Ref<CameraController_Mobile> cam;
    /// Its shake timer and amount are zeroed while paused.
    rt::Ref<Shake_Mobile> ShakeController;
    /// Its slowMo flag holds the time scale at 0.1.
    rt::Ref<Weapon3_Mobile> wp3;

public:
    /// The in-level shop panel.
    rt::Ref<rt::GameObject> Shop;
    /// Hidden while the shop panel opens.
    rt::Ref<rt::GameObject> Dor;
    /// Scene loaded by PlayGame.
    std::string _sceneToLoadOnPlay = "Level";
    rt::Ref<rt::GameObject> SettingsPanel;

private:
    /// The language read this frame (1 English, 0 Russian).
    int Lang = 0;

public:
    /// Language markers, shown for English and for Russian.
    rt::Ref<rt::GameObject> EnObj;
    rt::Ref<rt::GameObject> RuObj;
    /// Choose English / Russian; the button of the language in use is not interactable.
    rt::Ref<rt::Button> EnButton;
    rt::Ref<rt::Button> RuButton;
    /// The menu's 14 texts: entries 0..4, 10 and 12 Russian; 5..9, 11 and 13 English.
    std::vector<rt::Ref<rt::GameObject>> TextMenu;

    void awake() override;
    void update() override;
    /// Hands normal speed back when the level goes.
    void onDestroy() override;

    void Resume();
    void Shop_Open();
    void Shop_Close();
    void SettingsOpen();
    void SettingsClose();
    void reload();
    void PlayGame();
    void PlayShop();
    void English();
    void Russia();

    static void reflect(rt::Reflect<PauseMenu_Mobile>& r);

private:
    void showLanguage();
    /// Escape, Cancel and Back: one step back (an open panel, then the pause), or the toggle.
    void takeBackKeys();
    void freezeGame();
};

} // namespace Quillmoor
