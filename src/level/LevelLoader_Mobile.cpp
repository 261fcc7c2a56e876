/*
 * Remembers whether the object named "Player" is inside the zone and polls for an up press while
 * it is. The zone callbacks only keep PlayerInZone current; update does the input test and
 * requests the scene.
 */
#include "level/LevelLoader_Mobile.hpp"

#include "level/Fading_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/input/Input.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void LevelLoader_Mobile::awake() { PlayerInZone = false; }

void LevelLoader_Mobile::onZoneEnter(rt::Collider& other) {
    if (other.gameObject().name() == "Player") PlayerInZone = true;
}

void LevelLoader_Mobile::onZoneExit(rt::Collider& other) {
    if (other.gameObject().name() == "Player") PlayerInZone = false;
}

void LevelLoader_Mobile::update() {
    if (!PlayerInZone) return;
    // Keys count only in the frame they go down, while the axes count in every frame they are past
    // their limit. A stick already held at 0.6 therefore triggers on entering the zone, one at 0.4
    // does not, and a key held since before entry has to be pressed again.
    const bool up = rt::Input::getKeyDown(rt::Key::Up) || rt::Input::getKeyDown(rt::Key::W) ||
                    rt::Input::getAxis("360_VerticalDPAD") > 0.1f || rt::Input::getAxis("Vertical") > 0.5f;
    if (!up) return;
    rt::SceneManager::loadScene(levelToLoad);
    startRoutine(ChangeLevel(), "ChangeLevel");
}

rt::Routine LevelLoader_Mobile::ChangeLevel() {
    co_await rt::waitSeconds(static_cast<float>(changeSceneDelay));
    // The scene must hold an object named "Fader" that carries a Fading_Mobile; it is looked up
    // only after the first wait.
    rt::Ref<rt::GameObject> faderObject = gameObject().scene().find("Fader");
    rt::Ref<Fading_Mobile> fader = faderObject->getComponent<Fading_Mobile>();
    co_await rt::waitSeconds(fader->BeginFade(1));
    rt::SceneManager::loadScene(levelToLoad);
}

void LevelLoader_Mobile::reflect(rt::Reflect<LevelLoader_Mobile>& r) {
    r.field("PlayerInZone", &LevelLoader_Mobile::PlayerInZone)
        .field("levelToLoad", &LevelLoader_Mobile::levelToLoad)
        .field("changeSceneDelay", &LevelLoader_Mobile::changeSceneDelay)
        .op("ChangeLevel", &LevelLoader_Mobile::ChangeLevel);
}

} // namespace Quillmoor
