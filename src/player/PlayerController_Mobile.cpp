/*
 * Drives the playable character: input, movement, jumps, the basic shot, knockback, contact
 * effects and the vortex intro. The physics step tests the ground and handles the on-screen fire
 * button; update reads the remaining input, refreshes the state flags and writes the velocity
 * last. Contact and zone callbacks use those flags and set inSlope, which update turns into a hold
 * on the body. controllerActive gates the player's steering, jumping and shooting, while knockback
 * and state tracking go on without it.
 */
#include "player/PlayerController_Mobile.hpp"

#include "level/Door_Mobile.hpp"
#include "level/LevelManager_Mobile.hpp"
#include "level/PickupEffects.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"

#include <string>

namespace Quillmoor {
namespace {

constexpr std::string_view kAxis = "Horizontal_Mobile";
constexpr float kWalkThreshold = 0.1f;
// Higher than the walk threshold, so leaving a slope takes a firmer push than walking does.
constexpr float kSlopeReleaseThreshold = 0.5f;
constexpr float kGroundDustRate = 10.0f;

// Facing is a mirrored x scale on the graphics child; the shot particles and facingRight are
// derived from its sign.
const rt::Vec3 kFaceRight{1.0f, 1.0f, 1.0f};
const rt::Vec3 kFaceLeft{-1.0f, 1.0f, 1.0f};

// True just for the frame of the press, so it belongs in update; a physics step could miss it.
bool jumpPressed() {
    return rt::Input::getKeyDown(rt::Key::Space) || rt::OnScreen::getButtonDown("Jump");
}

} // namespace

void PlayerController_Mobile::awake() {
    // Has to come first: the animation controller sits on this child, not on the character itself.
    playerGraphics = rt::require(gameObject().findChild("PlayerGraphics"), "PlayerGraphics");
    myAnim = playerGraphics->getComponent<rt::AnimationController>();
    rt::Scene& scene = gameObject().scene();
    ShakeController = scene.findObjectOfType<Shake_Mobile>();
    door = scene.findObjectOfType<Door_Mobile>();
    body_ = rt::require(gameObject().getComponent<rt::Body>(), "Body");
    // Saved before anything freezes the body, because UnfreezeConstraints goes back to this copy.
    originalRigidboyContraints = body_->constraints();
    // Continuous emission stays off; the landing code emits its particles in explicit bursts.
    groundedparticles->emissionEnabled = false;
    groundedparticles->rate = 0.0f;
    Weapon_00 = scene.find("Weapon_St");
    weapon1 = scene.findObjectOfType<Weapon1_Mobile>();
    weapon2 = scene.findObjectOfType<Weapon2_Mobile>();
    weapon3 = scene.findObjectOfType<Weapon3_Mobile>();
    weapon4 = scene.findObjectOfType<Weapon4_Mobile>();
    vortex = scene.findObjectOfType<LevelManager_Mobile>();
}

// Relies on awake having found playerGraphics and myAnim. The skin is read before the first
// trigger is fired, since fireSkinTrigger picks the trigger name by it.
void PlayerController_Mobile::start() {
    capsuleCollider = rt::require(gameObject().getComponent<rt::CapsuleCollider>(), "CapsuleCollider");
    capsuleCollider->setSize({1.05f, 1.5f});
    capsuleCollider->setOffset({-0.01f, 0.75f});
    SkinsSelektor = ProgressKeys::SkinsSelektor.read();
    // A list too short for the skin keeps the designed sprite rather than reading past its end.
    const int entry = ProgressKeys::skinEntry(SkinsSelektor);
    if (entry >= 0 && entry < static_cast<int>(sprites.size())) {
        rt::require(playerGraphics->getComponent<rt::SpriteRenderer>(), "PlayerGraphics SpriteRenderer")->sprite =
            sprites[entry];
    }
    // The animation starts in the first skin's stand; the worn skin takes over from the first
    // frame, not only once the player has control (the vortex intro shows the character first).
    fireSkinTrigger("Stand");
}

void PlayerController_Mobile::fixedUpdate() {
    // FreezeConstraints releases the rotation along with holding x, so each step locks it again
    // while leaving the other axes as they are.
    rt::BodyConstraints constraints = body_->constraints();
    constraints.freezeRotation = true;
    body_->setConstraints(constraints);

    if (isInGame) {
        // The basic weapon is in hand unless some other weapon is both owned and selected: owning
        // weapon 2 without selecting it leaves canShot true. Outside a level the flag keeps its
        // last value and the weapon objects are not touched.
        canShot = !((weapon1->gotWeapon1 && weapon1->wp1Selected) || (weapon2->gotWeapon2 && weapon2->wp2Selected) ||
                    (weapon3->gotWeapon3 && weapon3->wp3Selected) || (weapon4->gotWeapon4 && weapon4->wp4Selected));
        Weapon_00->setActive(canShot);
    }

    // This is where isGrounded gets its fresh value; update works with the result until the next
    // step.
    isGrounded = rt::Physics::overlapCircle(rt::Vec2(groundCheck->position()), groundCheckRadius, whatIsGround) != nullptr;
    facingRight = playerGraphics->localScale().x > 0.0f;

    // A press belongs to its frame, and a frame may run no physics step at all; such a press is
    // kept for the next step so that no tap of the fire button is lost.
    const bool firePressed = rt::OnScreen::getButtonDown("Fire1") || fireHeldOver_;
    // The step uses up a kept press even if the shot is then refused, so a tap during the reload
    // wait does not fire later.
    fireHeldOver_ = false;
    // Tells keepFirePressForNextStep that this frame's press has already been seen by a step.
    lastStepFrame_ = rt::Time::frameCount();
    if (controllerActive && firePressed && rt::Time::time() > timeToFire && canShot) fireBasicShot();
}

// The order matters. Slope handling comes before running, which needs walking to be set; jumps
// write the vertical speed before applyVelocity, which keeps it; and updateWalking comes late, so
// the steps above it work with the previous frame's value.
void PlayerController_Mobile::update() {
    keepFirePressForNextStep();
    spawnTravellerOnce();
    if (vortexIntro) advanceVortexIntro();
    playWeaponSwitchSound();
    updateAirborneState();
    // Read once, so that animation, slope, steering and walking all judge the same input within a
    // frame.
    const SteeringInput input{rt::OnScreen::getAxis(kAxis), rt::Input::getKey(rt::Key::Right),
                              rt::Input::getKey(rt::Key::Left)};
    if (controllerActive) fireRunOrStandTrigger(input);
    updateGroundedState();
    holdOnSlope();
    if (controllerActive) {
        leaveSlopeOnPush(input);
        jumpOrDoubleJump();
        updateRunning();
        steer(input);
    }
    updateWalking(input);
    if (controllerActive) fireBasicShotOnKey();
    applyVelocity();
}

void PlayerController_Mobile::keepFirePressForNextStep() {
    // If frame 10 has a press but no physics step, the press is kept and the step in frame 11
    // fires it. If frame 10 had a step, that step already saw the press, and keeping it would
    // count it twice.
    if (rt::OnScreen::getButtonDown("Fire1") && lastStepFrame_ != rt::Time::frameCount()) fireHeldOver_ = true;
}

void PlayerController_Mobile::spawnTravellerOnce() {
    // Once per life of the character: the figure that walks into the exit when the door opens.
    if (isInGame && door->spawnTraveller && !OnSpawn) {
        rt::instantiate(travelCharacter, gameObject().position(), gameObject().rotation());
        // Nothing in this code clears the flag again, so the door's spawnTraveller may stay true
        // without producing a second figure.
        OnSpawn = true;
    }
}

void PlayerController_Mobile::advanceVortexIntro() {
    approachTargetScale();
    // A copy starts every frame the vortex is open; the copies overlap and all end the same way.
    if (vortex->openTheVortex) startRoutine(VortexIntro(), "VortexIntro");
}

void PlayerController_Mobile::playWeaponSwitchSound() {
    // Testing isInGame first means the weapon references are not followed outside a level. One
    // owned weapon is enough for the sound; the switch itself does not happen here.
    if (isInGame && (weapon1->gotWeapon1 || weapon2->gotWeapon2 || weapon3->gotWeapon3 || weapon4->gotWeapon4) &&
        controllerActive && rt::OnScreen::getButtonDown("SWR")) {
        playAtMainCamera(reloadSfx, reloadSfxVolume);
    }
}

void PlayerController_Mobile::updateAirborneState() {
    const float verticalVelocity = body_->velocity().y;
    // The 0.1 margin ignores tiny speeds: in the air, -3 is falling and 3 is going up, while 0.05
    // is neither. onContactEnter uses both flags to recognise a landing.
    falling = verticalVelocity < -0.1f && !isGrounded;
    if (verticalVelocity > 0.1f && !isGrounded) {
        goUp = true;
        fireSkinTrigger("GoUp");
    } else {
        goUp = false;
    }
}

void PlayerController_Mobile::fireRunOrStandTrigger(const SteeringInput& input) {
    // Fired every frame, not only when the state changes.
    fireSkinTrigger(isGrounded && input.pushed(kWalkThreshold) ? "Run" : "Stand");
}

void PlayerController_Mobile::updateGroundedState() {
    // Landing clears the double jump; after a double jump the character counts as airborne until
    // the next ground test.
    if (isGrounded) doubleJumped = false;
    myAnim->setBool("Grounded", isGrounded);
    if (doubleJumped) isGrounded = false;
}

void PlayerController_Mobile::holdOnSlope() {
    // A slope holds the character in place until the player pushes off (leaveSlopeOnPush).
    if (inSlope) {
        // Repeated each frame while inSlope holds. Off the slope, the body is released only once
        // the character walks.
        FreezeConstraints();
    } else if (walking) {
        UnfreezeConstraints();
    }
}

void PlayerController_Mobile::leaveSlopeOnPush(const SteeringInput& input) {
    if (inSlope && input.pushed(kSlopeReleaseThreshold)) {
        UnfreezeConstraints();
        inSlope = false;
        // Set at once so that updateRunning can start a run in this same frame; updateWalking then
        // recomputes it.
        walking = true;
    }
}

void PlayerController_Mobile::jumpOrDoubleJump() {
    // Read once for both tests below, so they judge the same press.
    const bool jump = jumpPressed();
    if (jump && isGrounded) {
        Jump();
        JumpParticles->emit(20);
        sound().playOneShot(jumpSfx, jumpSfxVolume);
    }
    // The ground test only runs in the physics step, so a press that just jumped from the ground
    // still sees isGrounded here and cannot double jump in the same frame.
    if (jump && !doubleJumped && !isGrounded) {
        doubleJump();
        doubleJumped = true;
        doubleJumpParticles->emit(10);
    }
}

void PlayerController_Mobile::updateRunning() {
    const bool runHeld = rt::OnScreen::getButton("Run") || rt::Input::getKey(rt::Key::LeftShift);
    // Walking is needed to start a run but not to keep it: stopping with the button held leaves
    // running true until a release.
    if (runHeld && walking) {
        running = true;
    } else if (rt::OnScreen::getButtonUp("Run") || rt::Input::getKeyUp(rt::Key::LeftShift)) {
        running = false;
    }
}

void PlayerController_Mobile::steer(const SteeringInput& input) {
    // The axis scales the speed: moveSpeed 6 at axis 0.5 gives 3. Within 0.1 of the centre the
    // character still moves by that share but keeps its facing.
    moveVelocity = moveSpeed * input.axis;
    if (input.axis > kWalkThreshold) playerGraphics->setLocalScale(kFaceRight);
    if (input.axis < -kWalkThreshold) playerGraphics->setLocalScale(kFaceLeft);
    // The arrow keys override the axis at full speed; Left comes last, so holding both moves left.
    if (input.rightHeld) {
        moveVelocity = moveSpeed;
        playerGraphics->setLocalScale(kFaceRight);
    }
    if (input.leftHeld) {
        moveVelocity = -moveSpeed;
        playerGraphics->setLocalScale(kFaceLeft);
    }
}

void PlayerController_Mobile::updateWalking(const SteeringInput& input) {
    // Only the axis makes the character count as walking, not the arrow keys. The ground dust's
    // rate follows walking while its continuous emission stays off, so it never emits by itself.
    walking = controllerActive && isGrounded && input.axisBeyond(kWalkThreshold);
    groundParticles->emissionEnabled = false;
    groundParticles->rate = walking ? kGroundDustRate : 0.0f;
}

// The keyboard shot is handled per frame, the on-screen one in the physics step. Both wait for the
// same timeToFire, so using them together does not raise the fire rate. Letting go of F ends
// weapon0Shooting before ShootCounter would.
void PlayerController_Mobile::fireBasicShotOnKey() {
    if (rt::Input::getKeyUp(rt::Key::F) && canShot) weapon0Shooting = false;
    if (rt::Input::getKeyDown(rt::Key::F) && canShot && rt::Time::time() > timeToFire) fireBasicShot();
}

void PlayerController_Mobile::applyVelocity() {
    // Knockback overrides the chosen velocity while it lasts; a hit from above always pushes right
    // and down.
    if (knockbackCounter > 0.0f) {
        // With knockback 5, a hit from the right gives (-5, 5) and one from the left (5, 5). The
        // velocity is written anew each frame, so gravity does not bend the push while the counter
        // runs.
        rt::Vec2 velocity = knockFromRight ? rt::Vec2(-knockback, knockback) : rt::Vec2(knockback, knockback);
        // Whoever causes the hit sets the counter to knockbackLength; at 0.2 s and 0.02 s frames
        // the push lasts about ten frames.
        knockbackCounter -= rt::Time::deltaTime();
        myAnim->setTrigger("Hit");
        if (knockFromUp) velocity = rt::Vec2(knockback, -knockback);
        body_->setVelocity(velocity);
    } else {
        // Only x is replaced; keeping y preserves gravity and a jump made earlier in this frame.
        body_->setVelocity({moveVelocity, body_->velocity().y});
    }
}

void PlayerController_Mobile::onContactEnter(rt::GameObject& other) {
    // The flags date from the last update, so they describe the movement before this contact
    // stopped it.
    const bool landing = !walking && !goUp && falling;
    if (other.compareTag("Ground") && landing) {
        // The child has to be active before it emits. Any contact that is not a landing on ground,
        // a wall included, switches it off again; the slope and wall effects below work the same
        // way.
        setChildActive(gameObject(), "GroundedParticles", true);
        groundedparticles->emit(10);
        sound().playOneShot(groundingSfx, groundingSfxVolume);
    } else {
        setChildActive(gameObject(), "GroundedParticles", false);
    }
    if (other.compareTag("Slope") && landing) {
        setChildActive(gameObject(), "LandedParticles", true);
        landedParticles->emit(10);
        sound().playOneShot(landedSfx, landedSfxVolume);
    } else {
        setChildActive(gameObject(), "LandedParticles", false);
    }
    if (other.compareTag("Wall")) {
        // Unlike the two landing effects, this child hangs under the graphics object, and no
        // landing is needed.
        setChildActive(*playerGraphics, "WalledParticles", true);
        walledParticles->emit(10);
        sound().playOneShot(walledSfx, walledSfxVolume);
    } else {
        setChildActive(*playerGraphics, "WalledParticles", false);
    }
    if (other.compareTag("Enemy") || other.compareTag("Arrow")) {
        rt::instantiate(hitParticle, gameObject().position(), gameObject().rotation());
    }
}

void PlayerController_Mobile::onContactExit(rt::GameObject& other) {
    // A platform may be met as a solid contact or as a zone; leaving either kind lets go of it.
    if (other.compareTag("MovingPlatform")) leaveMovingPlatform();
}

void PlayerController_Mobile::onZoneEnter(rt::Collider& other) {
    rt::GameObject& zone = other.gameObject();
    if (zone.compareTag("Door")) {
        door->playerInZone = true;
    } else if (zone.compareTag("HealthItem")) {
        healthParticle->play();
    } else if (zone.compareTag("Token")) {
        tokenParticles->play();
    } else if (zone.compareTag("MovingPlatform")) {
        rideMovingPlatform(zone);
    }
}

void PlayerController_Mobile::onZoneStay(rt::Collider& other) {
    rt::GameObject& zone = other.gameObject();
    if (zone.compareTag("Door")) {
        door->playerInZone = true;
    } else if (zone.compareTag("Slope")) {
        // Set again for as long as the character stays in the zone, so after a push-off the hold
        // returns unless the push continues or the zone is left.
        inSlope = true;
    } else if (zone.compareTag("MovingPlatform")) {
        rideMovingPlatform(zone);
    }
}

void PlayerController_Mobile::onZoneExit(rt::Collider& other) {
    rt::GameObject& zone = other.gameObject();
    if (zone.compareTag("Door")) {
        door->playerInZone = false;
    } else if (zone.compareTag("Slope")) {
        inSlope = false;
        // Released here directly because holdOnSlope, with inSlope now false, would wait until the
        // character walks.
        UnfreezeConstraints();
        if (!walking) setChildActive(gameObject(), "LandedParticles", false);
    } else if (zone.compareTag("Ground")) {
        if (!walking) setChildActive(gameObject(), "GroundedParticles", false);
    } else if (zone.compareTag("MovingPlatform")) {
        leaveMovingPlatform();
    }
}

// Sets the vertical speed instead of adding to it, so the jump is equally strong whatever the
// speed before.
void PlayerController_Mobile::Jump() {
    body_->setVelocity({body_->velocity().x, jumpHeight});
}

// Falling at -6 with DoublejumpHeight 8 gives 8, not 2, so a late press still lifts fully.
void PlayerController_Mobile::doubleJump() {
    body_->setVelocity({body_->velocity().x, DoublejumpHeight});
}

// Checks neither canShot nor timeToFire; the callers of fireBasicShot do that before it gets here.
void PlayerController_Mobile::Shoot() {
    rt::instantiate(wp0FireBall, weapon0FirePoint->position(), weapon0FirePoint->rotation());
}

rt::Routine PlayerController_Mobile::ShootCounter() {
    weapon0Shooting = true;
    co_await rt::waitSeconds(0.1f);
    weapon0Shooting = false;
}

void PlayerController_Mobile::FreezeConstraints() {
    // Holds x alone: y stays free, so the character can still fall or jump on the slope. The
    // rotation is locked again by the next physics step.
    body_->setConstraints({.freezeX = true, .freezeY = false, .freezeRotation = false});
}

void PlayerController_Mobile::UnfreezeConstraints() {
    rt::BodyConstraints constraints = originalRigidboyContraints;
    // Rotation stays locked even if the saved constraints left it free.
    constraints.freezeRotation = true;
    body_->setConstraints(constraints);
}

// Each copy sets the target after 0.1 s, then gives control and full size after 0.2 s. Since
// copies start as long as the vortex is open, clearing controllerActive during that time, or up to
// 0.2 s after, is overridden by the next copy to finish.
rt::Routine PlayerController_Mobile::VortexIntro() {
    co_await rt::waitSeconds(0.1f);
    targetScale = rt::Vec3(maxScale);
    co_await rt::waitSeconds(0.1f);
    controllerActive = true;
    gameObject().setLocalScale(rt::Vec3(1.0f));
}

void PlayerController_Mobile::ResetColor() {
    rt::require(playerGraphics->getComponent<rt::SpriteRenderer>(), "PlayerGraphics SpriteRenderer")->color =
        rt::Color(1.0f);
}

// Skin 0 uses the plain name, skins 2 and 3 a suffix: "Run" becomes "Run_2" for skin 2. Other
// values fire no trigger, so a new skin needs its own case here and matching triggers in the
// controller.
void PlayerController_Mobile::fireSkinTrigger(std::string_view baseName) {
    switch (SkinsSelektor) {
    case 0: myAnim->setTrigger(baseName); break;
    case 2: myAnim->setTrigger(std::string(baseName) + "_2"); break;
    case 3: myAnim->setTrigger(std::string(baseName) + "_3"); break;
    default: break;
    }
}

void PlayerController_Mobile::fireBasicShot() {
    Shoot();
    // fireRate is in shots per second and must be above zero: 4 means a wait of 0.25 s. Setting
    // the time here is what makes the checks in both callers hold back the next shot.
    timeToFire = rt::Time::time() + 1.0f / fireRate;
    startRoutine(ShootCounter(), "ShootCounter");
    sound().playOneShot(shotSfx, shotSfxVolume);
    if (shootShake) {
        ShakeController->shakeTimer = 0.1f;
        ShakeController->shakeAmount = 0.4f;
    }
    // Left and right have separate particle effects, chosen by the sign of the graphics' x scale.
    const float facing = playerGraphics->localScale().x;
    if (facing < -0.1f) flipShotParticle->play();
    if (facing > 0.1f) shotParticle->play();
}

void PlayerController_Mobile::approachTargetScale() {
    // Moves by a share of the remaining distance: from 0 toward 1 with k 0.1 the scale goes 0.1,
    // then 0.19. The clamp stops a long frame from passing the target.
    const float k = rt::clamp01(rt::Time::deltaTime() * scaleSpeed);
    const rt::Vec3 s = gameObject().localScale();
    gameObject().setLocalScale(s + (targetScale - s) * k);
}

// Parenting makes the character move along with the platform. It is called on entry and again
// during the stay, and repeating it leaves the same state. leaveMovingPlatform undoes both
// settings, so a change to one method needs its counterpart in the other.
void PlayerController_Mobile::rideMovingPlatform(rt::GameObject& platform) {
    body_->setInterpolation(rt::Interpolation::None);
    gameObject().setParent(&platform);
}

void PlayerController_Mobile::leaveMovingPlatform() {
    body_->setInterpolation(rt::Interpolation::Interpolate);
    // Clears the parent altogether; one the character had before the ride is not restored.
    gameObject().setParent(nullptr);
}

void PlayerController_Mobile::setChildActive(rt::GameObject& parent, std::string_view name, bool active) {
    // name.data() passes no length, so name must be null-terminated, as the literals used here
    // are. The child has to exist under the given parent.
    rt::require(parent.findChild(name), name.data())->setActive(active);
}

// Looks the sound source up on each call, so the character must carry one whenever a sound is
// played.
rt::SoundSource& PlayerController_Mobile::sound() const {
    return *rt::require(gameObject().getComponent<rt::SoundSource>(), "SoundSource");
}

void PlayerController_Mobile::reflect(rt::Reflect<PlayerController_Mobile>& r) {
    using P = PlayerController_Mobile;
    // Private step bookkeeping such as fireHeldOver_ and lastStepFrame_ is left out, as is body_,
    // which awake fetches itself. The registered names repeat the members' spelling exactly, odd
    // ones included.
    r.field("isInGame", &P::isInGame).field("controllerActive", &P::controllerActive)
     .field("playerGraphics", &P::playerGraphics).field("jumpHeight", &P::jumpHeight)
     .field("DoublejumpHeight", &P::DoublejumpHeight).field("moveSpeed", &P::moveSpeed)
     .field("moveVelocity", &P::moveVelocity).field("groundCheck", &P::groundCheck)
     .field("groundCheckRadius", &P::groundCheckRadius).field("whatIsGround", &P::whatIsGround)
     .field("isGrounded", &P::isGrounded).field("doubleJumped", &P::doubleJumped).field("myAnim", &P::myAnim)
     .field("jumpPushForce", &P::jumpPushForce).field("jumpForce", &P::jumpForce)
     .field("weapon0FirePoint", &P::weapon0FirePoint).field("wp0FireBall", &P::wp0FireBall)
     .field("fireRate", &P::fireRate).field("timeToFire", &P::timeToFire).field("shootShake", &P::shootShake)
     .field("shotSfx", &P::shotSfx).field("shotSfxVolume", &P::shotSfxVolume)
     .field("shotParticle", &P::shotParticle).field("flipShotParticle", &P::flipShotParticle)
     .field("weapon0Shooting", &P::weapon0Shooting).field("canShot", &P::canShot)
     .field("reloadSfx", &P::reloadSfx).field("reloadSfxVolume", &P::reloadSfxVolume)
     .field("knockback", &P::knockback).field("knockbackLength", &P::knockbackLength)
     .field("knockbackCounter", &P::knockbackCounter).field("knockFromRight", &P::knockFromRight)
     .field("knockFromUp", &P::knockFromUp).field("jumpSfx", &P::jumpSfx).field("jumpSfxVolume", &P::jumpSfxVolume)
     .field("doubleJumpSfx", &P::doubleJumpSfx).field("doubleJumpSfxVolume", &P::doubleJumpSfxVolume)
     .field("groundingSfx", &P::groundingSfx).field("groundingSfxVolume", &P::groundingSfxVolume)
     .field("landedSfx", &P::landedSfx).field("landedSfxVolume", &P::landedSfxVolume)
     .field("walledSfx", &P::walledSfx).field("walledSfxVolume", &P::walledSfxVolume)
     .field("facingRight", &P::facingRight).field("inSlope", &P::inSlope).field("walking", &P::walking)
     .field("running", &P::running).field("falling", &P::falling).field("goUp", &P::goUp)
     .field("health", &P::health).field("ShakeController", &P::ShakeController).field("door", &P::door)
     .field("hitParticle", &P::hitParticle).field("healthParticle", &P::healthParticle)
     .field("groundParticles", &P::groundParticles).field("JumpParticles", &P::JumpParticles)
     .field("doubleJumpParticles", &P::doubleJumpParticles).field("groundedparticles", &P::groundedparticles)
     .field("wallParticles", &P::wallParticles).field("wallJumpParticles", &P::wallJumpParticles)
     .field("walledParticles", &P::walledParticles).field("landedParticles", &P::landedParticles)
     .field("tokenParticles", &P::tokenParticles).field("weapon1", &P::weapon1).field("weapon2", &P::weapon2)
     .field("weapon3", &P::weapon3).field("weapon4", &P::weapon4).field("vortexIntro", &P::vortexIntro)
     .field("vortex", &P::vortex).field("maxScale", &P::maxScale).field("minScale", &P::minScale)
     .field("scaleSpeed", &P::scaleSpeed).field("targetScale", &P::targetScale)
     .field("travelCharacter", &P::travelCharacter)
     .field("originalRigidboyContraints", &P::originalRigidboyContraints).field("OnSpawn", &P::OnSpawn)
     .field("Skin_1", &P::Skin_1).field("Skin_2", &P::Skin_2).field("sprites", &P::sprites)
     .field("SkinsSelektor", &P::SkinsSelektor).field("Weapon_00", &P::Weapon_00)
     .field("capsuleCollider", &P::capsuleCollider)
     .op("Jump", &P::Jump).op("doubleJump", &P::doubleJump).op("Shoot", &P::Shoot)
     .op("ShootCounter", &P::ShootCounter).op("FreezeConstraints", &P::FreezeConstraints)
     .op("UnfreezeConstraints", &P::UnfreezeConstraints).op("VortexIntro", &P::VortexIntro)
     .op("ResetColor", &P::ResetColor);
}

} // namespace Quillmoor
