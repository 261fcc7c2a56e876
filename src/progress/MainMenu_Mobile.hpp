#pragma once
/// The main menu's buttons: a new game or the level selection (each granting the starting
/// lives first), and quitting. Each fades the scene out through its "Fader" before it acts.
#include "rt/core/Reflect.hpp"

#include <string>

namespace Quillmoor {

class MainMenu_Mobile : public rt::Component {
public:
    /// Scene of a new game (from the build list).
    std::string startLevel;
    /// Scene of the level selection.
    std::string levelSelect;
    /// Lives granted when a game starts.
    int playerLives = 0;

    void NewGame();
    void LevelSelect();
    void QuitGame();

    static void reflect(rt::Reflect<MainMenu_Mobile>& r);

private:
    /// Fades out, waits out the fade, then loads `scene`.
    rt::Routine fadeAndLoad(std::string scene);
    /// Fades out, waits out the fade, then quits.
    rt::Routine fadeAndQuit();
    /// Starts the fade-out of the scene's "Fader"; the seconds it takes.
    float beginFadeOut();
};

} // namespace Quillmoor
