#pragma once
/// The level's exit portal: grows open and spins from the start; when the character is in its
/// zone it plays the win sound, sends the traveller off, removes the character, closes and
/// hands over to the level result.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class Door_Mobile : public rt::Component {
private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// The character is inside a "Door" zone; written by the character.
    bool playerInZone = false;
    /// Designer data kept for the level files; the door itself loads nothing.
    std::string levelToLoad;
    /// Seconds between the portal starting to close and the level result.
    int changeSceneDelay = 2;
    /// The exit is live: entering its zone ends the level.
    bool isInGame = false;
    /// Looping portal sound, silenced when the portal closes.
    rt::Ref<rt::GameObject> vortexSound;
    /// Win sound, activated on entry.
    rt::Ref<rt::GameObject> WinSound;
    /// Read by the character: spawn the traveller figure now.
    bool spawnTraveller = false;
    float rotationSpeed = 200.0f;
    float maxScale = 1.5f;
    float minScale = 0.0f;
    float scaleSpeed = 1.5f;

private:
    rt::Vec3 targetScale{0.0f};

public:
    bool openDoor = false;
    bool closeDoor = false;
    bool PlayerLeft = false;

    void awake() override;
    void start() override;
    void update() override;

    rt::Routine OpenDoor();
    rt::Routine CloseDoor();
    /// The exit sequence, ending in the level result.
    rt::Routine GoLevelSelect();
    rt::Routine GoLevel();

    static void reflect(rt::Reflect<Door_Mobile>& r);
};

} // namespace Quillmoor
