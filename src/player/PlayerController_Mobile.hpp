#pragma once
/// The player's character: on-screen and keyboard input turned into running, facing, single and
/// double jumps and the basic shot; the ground test; the animation triggers; knockback after a
/// hurt; the reactions to contacts and zones (landing, walls, slopes, moving platforms, the door,
/// pickups, hits); and the character's side of the vortex intro.
#include "rt/audio/Audio.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/Particles.hpp"
#include "rt/render/Sprite.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Quillmoor {

class HealthManager_Mobile;
class Shake_Mobile;
class Door_Mobile;
class LevelManager_Mobile;
class Weapon1_Mobile;
class Weapon2_Mobile;
class Weapon3_Mobile;
class Weapon4_Mobile;

class PlayerController_Mobile : public rt::Component {
public:
    bool isInGame = false;
    bool controllerActive = false;
    rt::Ref<rt::GameObject> playerGraphics;
    float jumpHeight = 20.0f;
    float DoublejumpHeight = 0.0f;
    float moveSpeed = 0.0f;

private:
    float moveVelocity = 0.0f;

public:
    rt::Ref<rt::GameObject> groundCheck;
    float groundCheckRadius = 0.0f;
    rt::LayerMask whatIsGround;
    bool isGrounded = false;
    bool doubleJumped = false;
    rt::Ref<rt::AnimationController> myAnim;
    float jumpPushForce = 10.0f;
    float jumpForce = 700.0f;
    rt::Ref<rt::GameObject> weapon0FirePoint;
    rt::Template wp0FireBall;
    float fireRate = 0.0f;

private:
    float timeToFire = 0.0f;

public:
    bool shootShake = false;
    rt::SoundClip shotSfx;
    float shotSfxVolume = 1.0f;
    rt::Ref<rt::ParticleEffect> shotParticle;
    rt::Ref<rt::ParticleEffect> flipShotParticle;
    bool weapon0Shooting = false;
    bool canShot = false;
    rt::SoundClip reloadSfx;
    float reloadSfxVolume = 0.0f;
    float knockback = 9.0f;
    float knockbackLength = 0.5f;
    float knockbackCounter = 0.0f;
    bool knockFromRight = false;
    bool knockFromUp = false;
    rt::SoundClip jumpSfx;
    float jumpSfxVolume = 1.0f;
    rt::SoundClip doubleJumpSfx;
    float doubleJumpSfxVolume = 1.0f;
    rt::SoundClip groundingSfx;
    float groundingSfxVolume = 1.0f;
    rt::SoundClip landedSfx;
    float landedSfxVolume = 1.0f;
    rt::SoundClip walledSfx;
    float walledSfxVolume = 1.0f;
    bool facingRight = true;
    bool inSlope = false;
    bool walking = false;
    bool running = false;
    bool falling = false;
    bool goUp = false;

private:
    rt::Ref<HealthManager_Mobile> health;
    rt::Ref<Shake_Mobile> ShakeController;
    rt::Ref<Door_Mobile> door;

public:
    rt::Template hitParticle;
    rt::Ref<rt::ParticleEffect> healthParticle;
    rt::Ref<rt::ParticleEffect> groundParticles;
    rt::Ref<rt::ParticleEffect> JumpParticles;
    rt::Ref<rt::ParticleEffect> doubleJumpParticles;
    rt::Ref<rt::ParticleEffect> groundedparticles;
    rt::Ref<rt::ParticleEffect> wallParticles;
    rt::Ref<rt::ParticleEffect> wallJumpParticles;
    rt::Ref<rt::ParticleEffect> walledParticles;
    rt::Ref<rt::ParticleEffect> landedParticles;
    rt::Ref<rt::ParticleEffect> tokenParticles;

private:
    rt::Ref<Weapon1_Mobile> weapon1;
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<Weapon4_Mobile> weapon4;

public:
    bool vortexIntro = false;

private:
    rt::Ref<LevelManager_Mobile> vortex;

public:
    float maxScale = 1.0f;
    float minScale = 0.0f;
    float scaleSpeed = 5.0f;

private:
    rt::Vec3 targetScale{0.0f};

public:
    rt::Template travelCharacter;

private:
    rt::BodyConstraints originalRigidboyContraints;
    bool OnSpawn = false;

public:
    bool Skin_1 = true;
    bool Skin_2 = false;
    std::vector<rt::Sprite> sprites = std::vector<rt::Sprite>(2);

private:
    int SkinsSelektor = 0;

public:
    rt::Ref<rt::GameObject> Weapon_00;

private:
    rt::Ref<rt::CapsuleCollider> capsuleCollider;

public:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;
    void onContactExit(rt::GameObject& other) override;
    void onZoneEnter(rt::Collider& other) override;
    void onZoneStay(rt::Collider& other) override;
    void onZoneExit(rt::Collider& other) override;

    /// Vertical velocity becomes jumpHeight; horizontal velocity stays.
    void Jump();
    /// Vertical velocity becomes DoublejumpHeight; horizontal velocity stays.
    void doubleJump();
    /// Spawns a basic shot at the fire point.
    void Shoot();
    /// weapon0Shooting is true for 0.1 s.
    rt::Routine ShootCounter();
    /// Holds the body's x position (and, until the next physics step, nothing else).
    void FreezeConstraints();
    /// Restores the constraints the body had on creation, with rotation frozen.
    void UnfreezeConstraints();
    /// One step of the vortex intro: grow toward maxScale, then hand control back.
    rt::Routine VortexIntro();
    /// Opaque white tint on the character's sprite (after a respawn).
    void ResetColor();

    static void reflect(rt::Reflect<PlayerController_Mobile>& r);

private:
    /// This frame's steering input: the on-screen axis and the held arrow keys.
    struct SteeringInput {
        float axis = 0.0f;
        bool rightHeld = false;
        bool leftHeld = false;

        bool axisBeyond(float threshold) const { return axis > threshold || axis < -threshold; }
        bool pushed(float threshold) const { return rightHeld || leftHeld || axisBeyond(threshold); }
    };

    // The frame step, in the order update() runs it.
    void keepFirePressForNextStep();
    void spawnTravellerOnce();
    void advanceVortexIntro();
    void playWeaponSwitchSound();
    void updateAirborneState();
    void fireRunOrStandTrigger(const SteeringInput& input);
    void updateGroundedState();
    void holdOnSlope();
    void leaveSlopeOnPush(const SteeringInput& input);
    void jumpOrDoubleJump();
    void updateRunning();
    void steer(const SteeringInput& input);
    void updateWalking(const SteeringInput& input);
    void fireBasicShotOnKey();
    void applyVelocity();

    /// Fires the skin's variant of an animation trigger ("Run", "Run_2", "Run_3"); none for an
    /// unknown skin value.
    void fireSkinTrigger(std::string_view baseName);
    /// The basic shot shared by the fire button and the F key.
    void fireBasicShot();
    /// Moves the character's own scale toward targetScale, as the vortex intro wants.
    void approachTargetScale();
    void rideMovingPlatform(rt::GameObject& platform);
    void leaveMovingPlatform();
    /// Shows or hides the named child of parent.
    void setChildActive(rt::GameObject& parent, std::string_view name, bool active);
    /// The character's own sound source.
    rt::SoundSource& sound() const;

    rt::Ref<rt::Body> body_;
    /// A "Fire1" press seen in a frame that ran no physics step, kept for the next step.
    bool fireHeldOver_ = false;
    /// Frame of the latest physics step.
    uint64_t lastStepFrame_ = 0;
};

} // namespace Quillmoor
