#include "weapons/EnemyHealthManager_Mobile.hpp"

#include "level/PickupEffects.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "options/Options.hpp"
#include "rt/core/Scene.hpp"
#include "rt/render/SpriteRenderer.hpp"

namespace Quillmoor {
namespace {
constexpr int kHazardDamage = 10;
}

void EnemyHealthManager_Mobile::giveDamage(int damageToGive) {
    enemyHealth -= damageToGive;
    playAtMainCamera(knockBackSfx, knockBackSfxVolume);
    startRoutine(Flash(_flashSpeed, _lengthOfTimeToFlash), "Flash");
}

rt::Routine EnemyHealthManager_Mobile::Flash(float duration, float blinkTime) {
    (void)duration;
    setSpritesDrawn(false);
    for (int phase = 0; phase < 5; ++phase) {
        co_await rt::waitSeconds(blinkTime);
        // Phases alternate on, off, on, off, on: the routine always ends with the sprites drawn.
        setSpritesDrawn(phase % 2 == 0);
    }
}

void EnemyHealthManager_Mobile::setSpritesDrawn(bool drawn) {
    // A blink due in the frame the enemy died finds its sprite already on its way out.
    if (gameObject().destroying()) return;
    // The blink is a strobe: players who asked for fewer flashes see the enemy steady.
    if (!drawn && Options::flashScale() < 1.0f) return;
    rt::require(gameObject().getComponent<rt::SpriteRenderer>(), "SpriteRenderer")->setEnabled(drawn);
    if (Floor) rt::require(Body->getComponent<rt::SpriteRenderer>(), "Body SpriteRenderer")->setEnabled(drawn);
}

void EnemyHealthManager_Mobile::fixedUpdate() {
    rt::GameObject& enemy = gameObject();
    // Up to five physics steps can run in one frame before the destruction is applied; the
    // enemy dies, scores and raises its event only once.
    if (enemyHealth > 0 || enemy.destroying()) return;
    OnExit.raise();
    rt::instantiate(deathEffect, enemy.position(), enemy.rotation());
    ScoreManager_Mobile::AddPoints(pointsOnDeath);
    enemy.scene().destroy(&enemy);
}

void EnemyHealthManager_Mobile::onContactEnter(rt::GameObject& other) {
    if (other.compareTag("Dangers")) enemyHealth -= kHazardDamage;
}

void EnemyHealthManager_Mobile::reflect(rt::Reflect<EnemyHealthManager_Mobile>& r) {
    using E = EnemyHealthManager_Mobile;
    r.field("enemyHealth", &E::enemyHealth).field("deathEffect", &E::deathEffect)
     .field("pointsOnDeath", &E::pointsOnDeath).field("knockBackSfx", &E::knockBackSfx)
     .field("knockBackSfxVolume", &E::knockBackSfxVolume).field("_flashSpeed", &E::_flashSpeed)
     .field("_lengthOfTimeToFlash", &E::_lengthOfTimeToFlash).field("Floor", &E::Floor)
     .field("Body", &E::Body).field("OnExit", &E::OnExit)
     .op("giveDamage", &E::giveDamage);
}

} // namespace Quillmoor
