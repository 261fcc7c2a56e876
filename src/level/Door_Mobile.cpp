#include "level/Door_Mobile.hpp"

#include "level/LevelControlScript.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void Door_Mobile::awake() {
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
    playerInZone = false;
}

void Door_Mobile::start() {
    openDoor = true;
    startRoutine(GoLevel(), "GoLevel");
}

void Door_Mobile::update() {
    rt::GameObject& portal = gameObject();
    const float k = rt::clamp01(rt::Time::deltaTime() * scaleSpeed);
    const rt::Vec3 scale = portal.localScale();
    // Covers the share k of the remaining distance each frame. With scaleSpeed 1.5 and a frame of
    // 0.02 s, k is 0.03, so a scale of 0 heading for 1.5 grows by 0.045 first and by less
    // afterwards. The clamp on k keeps a long frame from overshooting.
    portal.setLocalScale(scale + (targetScale - scale) * k);

    // One sequence per frame for as long as the character is reported in the zone; the
    // character's own zone-leave reaction is what clears playerInZone.
    if (isInGame && playerInZone) startRoutine(GoLevelSelect(), "GoLevelSelect");
    if (openDoor) startRoutine(OpenDoor(), "OpenDoor");
}

// Turns the portal by one frame's share only. The steady spin comes from update starting a new
// instance each frame while openDoor holds, each acting 0.1 s later.
rt::Routine Door_Mobile::OpenDoor() {
    co_await rt::waitSeconds(0.1f);
    targetScale = rt::Vec3(maxScale);
    gameObject().rotate(rt::Vec3(0.0f, 0.0f, -rotationSpeed * rt::Time::deltaTime()));
}

rt::Routine Door_Mobile::CloseDoor() {
    targetScale = rt::Vec3(minScale);
    co_await rt::waitSeconds(0.5f);
    gameObject().setLocalScale(rt::Vec3(0.0f));
    co_await rt::waitSeconds(2.0f);
    // Stops update from starting further OpenDoor routines, which ends the spin.
    openDoor = false;
    closeDoor = false;
}

rt::Routine Door_Mobile::GoLevelSelect() {
    ScoreManager_Mobile::MakeFinal();
    WinSound->setActive(true);
    spawnTraveller = true;
    co_await rt::waitSeconds(0.001f);
    player->gameObject().setActive(false);
    player->controllerActive = false;
    player->setEnabled(false);
    co_await rt::waitSeconds(1.0f);
    startRoutine(CloseDoor(), "CloseDoor");
    vortexSound->setActive(false);
    co_await rt::waitSeconds(static_cast<float>(changeSceneDelay));
    LevelControlScript::instance->youWin();
}

rt::Routine Door_Mobile::GoLevel() { co_await rt::waitSeconds(static_cast<float>(changeSceneDelay)); }

void Door_Mobile::reflect(rt::Reflect<Door_Mobile>& r) {
    r.field("player", &Door_Mobile::player)
        .field("playerInZone", &Door_Mobile::playerInZone)
        .field("levelToLoad", &Door_Mobile::levelToLoad)
        .field("changeSceneDelay", &Door_Mobile::changeSceneDelay)
        .field("isInGame", &Door_Mobile::isInGame)
        .field("vortexSound", &Door_Mobile::vortexSound)
        .field("WinSound", &Door_Mobile::WinSound)
        .field("spawnTraveller", &Door_Mobile::spawnTraveller)
        .field("rotationSpeed", &Door_Mobile::rotationSpeed)
        .field("maxScale", &Door_Mobile::maxScale)
        .field("minScale", &Door_Mobile::minScale)
        .field("scaleSpeed", &Door_Mobile::scaleSpeed)
        .field("targetScale", &Door_Mobile::targetScale)
        .field("openDoor", &Door_Mobile::openDoor)
        .field("closeDoor", &Door_Mobile::closeDoor)
        .field("PlayerLeft", &Door_Mobile::PlayerLeft)
        .op("OpenDoor", &Door_Mobile::OpenDoor)
        .op("CloseDoor", &Door_Mobile::CloseDoor)
        .op("GoLevelSelect", &Door_Mobile::GoLevelSelect)
        .op("GoLevel", &Door_Mobile::GoLevel);
}

} // namespace Quillmoor
