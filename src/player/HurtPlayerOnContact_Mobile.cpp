/*
 * Turns a contact with the tagged player into damage, camera shake, sound and knockback. The
 * contact handler only fills in the player's knockback fields; the player controller turns them
 * into velocity. The level manager's OnDamage flag, raised here, is read back by update to switch
 * the layer collisions.
 */
#include "player/HurtPlayerOnContact_Mobile.hpp"

#include "level/LevelManager_Mobile.hpp"
#include "level/PickupEffects.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {
namespace {
// Physics layers of the level data: enemies (10) and ground (8) against the hurt layer (15).
constexpr int kEnemyLayer = 10;
constexpr int kGroundLayer = 8;
constexpr int kHurtLayer = 15;
constexpr float kShakePower = 0.5f;
constexpr float kShakeDuration = 0.5f;
}

void HurtPlayerOnContact_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    shakeController = scene.findObjectOfType<Shake_Mobile>();
    levelManager = scene.findObjectOfType<LevelManager_Mobile>();
}

void HurtPlayerOnContact_Mobile::update() {
    const bool hurt = levelManager->OnDamage;
    // The setting applies to whole layers, not to this hazard alone, and is renewed each frame so
    // that it ends when OnDamage does.
    rt::Physics::ignoreLayerCollision(kEnemyLayer, kHurtLayer, hurt);
    rt::Physics::ignoreLayerCollision(kGroundLayer, kHurtLayer, hurt);
}

void HurtPlayerOnContact_Mobile::onContactEnter(rt::GameObject& other) {
    if (!other.compareTag("Player")) return;
    shakeController->ShakeCamera(kShakePower, kShakeDuration);
    HealthManager_Mobile::currentHealth -= damageToGive;
    if (DeadObstacle) levelManager->RespawnPlayer();
    playAtMainCamera(knockBackSfx, knockBackSfxVolume);

    // An object tagged "Player" must carry the controller itself, not on a child.
    PlayerController_Mobile& player = *rt::require(other.getComponent<PlayerController_Mobile>(), "PlayerController_Mobile");
    const rt::Vec3 playerAt = other.position();
    const rt::Vec3 hazardAt = gameObject().position();
    player.knockbackCounter = player.knockbackLength;
    // A player at x 2 touching a hazard at x 3 is knocked from the right, so it flies left.
    player.knockFromRight = playerAt.x < hazardAt.x;
    if (Stop) {
        player.knockFromUp = false;
        // Here the height picks the side: a player below the hazard goes left, otherwise right.
        // knockFromUp stays false because it would replace that push with the downward one.
        player.knockFromRight = playerAt.y < hazardAt.y;
    } else {
        player.knockFromUp = playerAt.y < hazardAt.y;
    }
    levelManager->OnDamage = true;
}

void HurtPlayerOnContact_Mobile::reflect(rt::Reflect<HurtPlayerOnContact_Mobile>& r) {
    using H = HurtPlayerOnContact_Mobile;
    r.field("damageToGive", &H::damageToGive).field("knockBackSfx", &H::knockBackSfx)
     .field("knockBackSfxVolume", &H::knockBackSfxVolume).field("shakeController", &H::shakeController)
     .field("Stop", &H::Stop).field("DeadObstacle", &H::DeadObstacle).field("levelManager", &H::levelManager);
}

} // namespace Quillmoor
