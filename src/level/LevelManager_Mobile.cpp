#include "level/LevelManager_Mobile.hpp"

#include "level/CameraController_Mobile.hpp"
#include "level/CheckPoint_Mobile.hpp"
#include "level/Fading_Mobile.hpp"
#include "mechanisms/GDES.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/ui/Layout.hpp"


#include <memory>

namespace Quillmoor {

// One reference shared by the class, holding whichever checkpoint the scene search returns. The
// respawn does not use it; it goes by currentCheckPoint.
rt::Ref<CheckPoint_Mobile> LevelManager_Mobile::checkpoints;

namespace {

const rt::Vec3 kHeldAboveVortex{0.0f, 0.4f, 0.0f};
// A map's bottom edge is y = 0 and nothing of a level lies below it: a character this far under
// it has left the level.
constexpr float kBelowTheLevel = -20.0f;

/// The fader every level holds on the object named "Fader".
Fading_Mobile& fader(rt::Scene& scene) {
    // Looked up by name on each call rather than kept. The result is dereferenced at once, so the
    // object and its component have to exist.
    rt::Ref<rt::GameObject> faderObject = scene.find("Fader");
    rt::Ref<Fading_Mobile> fading = faderObject->getComponent<Fading_Mobile>();
    return *fading;
}

/// The character's child that carries its sprite.
rt::GameObject& graphicsOf(rt::GameObject& character) {
    rt::Ref<rt::GameObject> graphics = character.findChild("PlayerGraphics");
    return *graphics;
}

rt::SpriteRenderer& spriteOf(rt::GameObject& graphics) {
    rt::Ref<rt::SpriteRenderer> sprite = graphics.getComponent<rt::SpriteRenderer>();
    return *sprite;
}

// Moves the scale by a share of what is left, fast at first and slower near the target. At rate 2
// and a frame of 0.1 s, k is 0.2, so a scale of 0 heading for 1 becomes 0.2 and then 0.36. The
// clamp makes a very long frame land on the target instead of passing it.
void approach(rt::GameObject& object, const rt::Vec3& target, float rate) {
    const float k = rt::clamp01(rt::Time::deltaTime() * rate);
    const rt::Vec3 scale = object.localScale();
    object.setLocalScale(scale + (target - scale) * k);
}

} // namespace

void LevelManager_Mobile::awake() {
    rt::Scene& scene = gameObject().scene();
    GDES = scene.findObjectOfType<::GDES>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    cameraMain = scene.findObjectOfType<CameraController_Mobile>();
    healthMnager = scene.findObjectOfType<HealthManager_Mobile>();
    checkpoints = scene.findObjectOfType<CheckPoint_Mobile>();
    // Has to follow the search for the player, whose vortexIntro decides whether the level begins
    // with the opening vortex.
    if (player->vortexIntro) openTheVortex = true;
}

void LevelManager_Mobile::update() {
    PlayerController_Mobile& character = *player;
    rt::GameObject& vortex = gameObject();
    const float dt = rt::Time::deltaTime();

    if (!character.vortexIntro && character.isInGame) openTheVortex = false;

    if (character.vortexIntro) {
        approach(vortex, targetScale, scaleSpeed);
        if (openTheVortex) {
            startRoutine(OpenVortex(), "OpenVortex");
            character.controllerActive = false;
            rt::Ref<rt::Body> body = character.gameObject().getComponent<rt::Body>();
            body->setConstraints(rt::BodyConstraints{false, true, false});
            // Held just above the vortex wherever the level puts it (scaling the vortex's
            // position by 1.4 only worked for a vortex near the world origin).
            character.gameObject().setPosition(vortex.position() + kHeldAboveVortex);
        } else {
            stopRoutines("OpenVortex");
        }
        if (closeTheVortex) {
            openTheVortex = false;
            startRoutine(CloseVortex(), "CloseVortex");
            character.UnfreezeConstraints();
        } else {
            stopRoutines("CloseVortex");
        }
        if (openTheVortex || closeTheVortex) {
            vortex.rotate(rt::Vec3(0.0f, 0.0f, -rotationSpeed * dt));
        } else {
            vortex.setLocalScale(rt::Vec3(1.0f));
        }
    }

    // Every frame, so control also comes back after a door or weapon cleared it.
    if (!character.vortexIntro) character.controllerActive = true;

    // The respawn takes the character out of the scene at once, so this starts it only once.
    if (character.gameObject().activeInHierarchy() && character.gameObject().position().y < kBelowTheLevel) RespawnPlayer();

    if (OnDamage) invoke("ExitNonDamage", 0.4f);
}

void LevelManager_Mobile::RespawnPlayer() { startRoutine(RespawnPlayerCo(), "RespawnPlayerCo"); }

void LevelManager_Mobile::ExitNonDamage() { OnDamage = false; }

rt::Routine LevelManager_Mobile::OpenVortex() {
    co_await rt::waitSeconds(0.0f);
    targetScale = rt::Vec3(maxScale);
    co_await rt::waitSeconds(0.0f);
    closeTheVortex = true;
}

rt::Routine LevelManager_Mobile::CloseVortex() {
    co_await rt::waitSeconds(0.0f);
    targetScale = rt::Vec3(minScale);
    co_await rt::waitSeconds(0.0f);
    gameObject().setLocalScale(rt::Vec3(1.0f));
    co_await rt::waitSeconds(0.2f);
    // Put no wait after this line. While vortexIntro holds, the next update stops all CloseVortex
    // routines once the flag is down, and the door sprite and canvas steps would be cut off.
    closeTheVortex = false;
    rt::Ref<rt::SpriteRenderer> doorSprite = DorStart->getComponent<rt::SpriteRenderer>();
    doorSprite->sortingLayer.clear();
    rt::Ref<rt::Canvas> canvas = UiCanvas->getComponent<rt::Canvas>();
    canvas->setEnabled(true);
}

// Hides the character, waits respawnDelay, restores it, and 0.3 s later clears the screen and the
// dead state. With a respawnDelay of 2, isDead falls about 2.3 s after the call. The routine is
// started on the level manager, not on the character it deactivates.
rt::Routine LevelManager_Mobile::RespawnPlayerCo() {
    rt::Scene& scene = gameObject().scene();
    fader(scene).BeginFade(1);

    PlayerController_Mobile& character = *player;
    rt::GameObject& characterObject = character.gameObject();
    character.setEnabled(false);
    characterObject.setActive(false);
    // Placed before the character is moved, so the effect appears where it died.
    rt::instantiate(deathParticle, characterObject.position(), characterObject.rotation());
    character.weapon0Shooting = false;
    spriteOf(graphicsOf(characterObject)).setEnabled(false);
    // Keeps the camera at the place of death during the wait. Following resumes only after the
    // character has been moved, and the camera then glides to the checkpoint.
    cameraMain->isFollowing = false;
    rt::log("Player Respawn");

    co_await rt::waitSeconds(respawnDelay);

    // The character may have been destroyed while this routine waited.
    PlayerController_Mobile& back = *player;
    rt::GameObject& object = back.gameObject();
    // Needs a current checkpoint by now, from a zone or from the level data. The move comes before
    // the character is made active, so it does not reappear where it died.
    object.setPosition(currentCheckPoint->position());
    // Knockback and tint left from the fatal hit would otherwise carry over into the new life.
    back.knockbackCounter = 0.0f;
    back.ResetColor();
    back.setEnabled(true);
    object.setActive(true);
    rt::GameObject& graphics = graphicsOf(object);
    spriteOf(graphics).setEnabled(true);
    graphics.setLocalScale(rt::Vec3(1.0f));
    object.setLocalScale(rt::Vec3(1.0f));
    rt::Ref<rt::CapsuleCollider> capsule = object.getComponent<rt::CapsuleCollider>();
    if (capsule->material()) {
        capsule->material()->friction = 0.0f;
    } else {
        // Without a shared material there is nothing to change; a frictionless one of its own
        // gives the same result instead of ending the respawn here.
        auto frictionless = std::make_shared<rt::PhysicsMaterial>();
        frictionless->friction = 0.0f;
        capsule->setMaterial(std::move(frictionless));
    }
    cameraMain->isFollowing = true;
    // Detaches the character from any parent it had when it died, so that parent's motion no
    // longer carries it.
    object.setParent(nullptr);
    ::GDES::Active = 1;

    co_await rt::waitSeconds(0.3f);
    fader(scene).BeginFade(-1);
    // Cleared last, so code that reads isDead treats the character as dead until the screen starts
    // to clear.
    healthMnager->isDead = false;
}

void LevelManager_Mobile::reflect(rt::Reflect<LevelManager_Mobile>& r) {
    r.field("currentCheckPoint", &LevelManager_Mobile::currentCheckPoint)
        .field("player", &LevelManager_Mobile::player)
        .field("GDES", &LevelManager_Mobile::GDES)
        .field("deathParticle", &LevelManager_Mobile::deathParticle)
        .field("pointsPenaltyOnDeath", &LevelManager_Mobile::pointsPenaltyOnDeath)
        .field("respawnDelay", &LevelManager_Mobile::respawnDelay)
        .field("cameraMain", &LevelManager_Mobile::cameraMain)
        .field("healthMnager", &LevelManager_Mobile::healthMnager)
        .field("deadSfx", &LevelManager_Mobile::deadSfx)
        .field("deadSfxVolume", &LevelManager_Mobile::deadSfxVolume)
        .field("rotationSpeed", &LevelManager_Mobile::rotationSpeed)
        .field("maxScale", &LevelManager_Mobile::maxScale)
        .field("minScale", &LevelManager_Mobile::minScale)
        .field("scaleSpeed", &LevelManager_Mobile::scaleSpeed)
        .field("targetScale", &LevelManager_Mobile::targetScale)
        .field("openTheVortex", &LevelManager_Mobile::openTheVortex)
        .field("closeTheVortex", &LevelManager_Mobile::closeTheVortex)
        .field("DorStart", &LevelManager_Mobile::DorStart)
        .field("OnDamage", &LevelManager_Mobile::OnDamage)
        .field("UiCanvas", &LevelManager_Mobile::UiCanvas)
        .op("RespawnPlayer", &LevelManager_Mobile::RespawnPlayer)
        .op("ExitNonDamage", &LevelManager_Mobile::ExitNonDamage)
        .op("OpenVortex", &LevelManager_Mobile::OpenVortex)
        .op("CloseVortex", &LevelManager_Mobile::CloseVortex)
        .op("RespawnPlayerCo", &LevelManager_Mobile::RespawnPlayerCo);
}

} // namespace Quillmoor
