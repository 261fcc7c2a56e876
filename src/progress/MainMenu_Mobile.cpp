/*
 * Turns each menu button into a coroutine that starts the fade, waits for as long as the fade
 * reports, and then loads a scene or quits. The button methods return at once; the rest happens
 * over later frames.
 */
#include "progress/MainMenu_Mobile.hpp"

#include "level/Fading_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/platform/Application.hpp"

namespace Quillmoor {

// The lives are written before the fade starts, so they are kept even if the fade never ends
// (the game is left meanwhile).
void MainMenu_Mobile::NewGame() {
    ProgressKeys::PlayerCurrentLives.write(playerLives);
    startRoutine(fadeAndLoad(startLevel), "fadeAndLoad");
}

void MainMenu_Mobile::LevelSelect() {
    ProgressKeys::PlayerCurrentLives.write(playerLives);
    startRoutine(fadeAndLoad(levelSelect), "fadeAndLoad");
}

void MainMenu_Mobile::QuitGame() { startRoutine(fadeAndQuit(), "fadeAndQuit"); }

// Nothing is tested on the way, so the scene needs an object named "Fader" that carries a
// Fading_Mobile.
float MainMenu_Mobile::beginFadeOut() {
    rt::Ref<rt::GameObject> faderObject = gameObject().scene().find("Fader");
    rt::Ref<Fading_Mobile> fader = faderObject->getComponent<Fading_Mobile>();
    return fader->BeginFade(1);
}

// The scene name is taken by value, so the coroutine keeps its own copy across the wait.
rt::Routine MainMenu_Mobile::fadeAndLoad(std::string scene) {
    co_await rt::waitSeconds(beginFadeOut());
    rt::SceneManager::loadScene(scene);
}

rt::Routine MainMenu_Mobile::fadeAndQuit() {
    // The fade starts while the argument is evaluated, before the wait begins, so both run over
    // the same time.
    co_await rt::waitSeconds(beginFadeOut());
    rt::log("Game Exited");
    rt::Application::quit();
}

void MainMenu_Mobile::reflect(rt::Reflect<MainMenu_Mobile>& r) {
    r.field("startLevel", &MainMenu_Mobile::startLevel)
        .field("levelSelect", &MainMenu_Mobile::levelSelect)
        .field("playerLives", &MainMenu_Mobile::playerLives)
        .op("NewGame", &MainMenu_Mobile::NewGame)
        .op("LevelSelect", &MainMenu_Mobile::LevelSelect)
        .op("QuitGame", &MainMenu_Mobile::QuitGame);
}

} // namespace Quillmoor
