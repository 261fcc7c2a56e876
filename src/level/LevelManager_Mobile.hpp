#pragma once
/// The level runtime: respawns the character at the last checkpoint, keeps the short hurt
/// state after each hurt, and runs the opening vortex (the manager's own object). A character
/// that has left the level through its floor (pushed through the ground where no kill zone lies
/// below) is respawned as a kill zone would, rather than falling for ever.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

class GDES;

namespace Quillmoor {

class PlayerController_Mobile;
class CameraController_Mobile;
class HealthManager_Mobile;
class CheckPoint_Mobile;

class LevelManager_Mobile : public rt::Component {
public:
    /// Where the character respawns: the level's start point until a checkpoint is reached.
    rt::Ref<rt::GameObject> currentCheckPoint;

private:
    rt::Ref<PlayerController_Mobile> player;
    /// A crumbling block of the level, found on creation.
    rt::Ref<::GDES> GDES;

public:
    /// Effect spawned where the character died.
    rt::Template deathParticle;
    int pointsPenaltyOnDeath = 25;
    /// Seconds between death and reappearance.
    float respawnDelay = 2.0f;

private:
    rt::Ref<CameraController_Mobile> cameraMain;
    rt::Ref<HealthManager_Mobile> healthMnager;

public:
    /// Class-wide: a checkpoint found on creation.
    static rt::Ref<CheckPoint_Mobile> checkpoints;
    rt::SoundClip deadSfx;
    float deadSfxVolume = 1.0f;
    /// Vortex spin, degrees per second.
    float rotationSpeed = 200.0f;
    float maxScale = 1.0f;
    float minScale = 0.0f;
    /// Rate at which the vortex scale follows targetScale.
    float scaleSpeed = 1.5f;

private:
    rt::Vec3 targetScale{0.0f};

public:
    /// The vortex is opening and holds the character.
    bool openTheVortex = false;
    /// The vortex is closing.
    bool closeTheVortex = false;
    /// The start door, whose sprite drops to the default sorting layer once the vortex closed.
    rt::Ref<rt::GameObject> DorStart;
    /// Hurt state, set by hurting contacts and cleared 0.4 s later.
    bool OnDamage = false;
    /// The level's UI canvas object, enabled once the vortex closed.
    rt::Ref<rt::GameObject> UiCanvas;

    void awake() override;
    void update() override;

    /// Starts a respawn routine (a second request runs a second one).
    void RespawnPlayer();
    void ExitNonDamage();
    rt::Routine OpenVortex();
    rt::Routine CloseVortex();
    rt::Routine RespawnPlayerCo();

    static void reflect(rt::Reflect<LevelManager_Mobile>& r);
};

} // namespace Quillmoor
