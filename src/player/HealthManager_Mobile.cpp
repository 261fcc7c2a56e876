/*
 * Keeps the class-wide health between frames and turns its end into a death. Hits, pickups and the
 * methods here merely change the number; the next update moves the bar, detects the death and
 * applies the cap. isDead makes the respawn and the lost life happen once, and start clears it.
 */
#include "player/HealthManager_Mobile.hpp"

#include "level/LevelManager_Mobile.hpp"
#include "level/LifeManager_Mobile.hpp"
#include "rt/core/Math.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {
namespace {
/// Health the character comes back with after a death, held for as long as the death lasts.
constexpr int kHealthWhileDead = 5;
}

int HealthManager_Mobile::currentHealth = 0;

void HealthManager_Mobile::start() {
    visualHealth = gameObject().getComponent<rt::Image>();
    currentHealth = maxPlayerHealth;
    rt::Scene& scene = gameObject().scene();
    levelManager = scene.findObjectOfType<LevelManager_Mobile>();
    lifeSystem = scene.findObjectOfType<LifeManager_Mobile>();
    isDead = false;
}

void HealthManager_Mobile::update() {
    HandleHealthBar();
    // Health 2 hit for 3 arrives here as -1, so the test has to include negative values.
    if (currentHealth <= 0 && !isDead) {
        currentHealth = 0;
        levelManager->RespawnPlayer();
        lifeSystem->TakeLife();
        isDead = true;
    }
    if (currentHealth > maxPlayerHealth) currentHealth = maxPlayerHealth;
    // Comes after the cap and so wins over it; damage taken while isDead is set is undone here.
    if (isDead) currentHealth = kHealthWhileDead;
}

void HealthManager_Mobile::HandleHealthBar() {
    // Without a full health the bar has nothing to show a share of; it empties rather than
    // taking a division by zero.
    const float share = maxPlayerHealth > 0 ? static_cast<float>(currentHealth) / static_cast<float>(maxPlayerHealth) : 0.0f;
    // Both operands of share are floats because 3 of 4 as integers would give 0, not 0.75.
    visualHealth->fillAmount = rt::lerp(visualHealth->fillAmount, share, rt::Time::deltaTime() * healthBarSpeed);
}

void HealthManager_Mobile::HurtPlayer(int damageToGive) { currentHealth -= damageToGive; }

void HealthManager_Mobile::AddHealth(int healthToAdd) { currentHealth += healthToAdd; }

void HealthManager_Mobile::FullHealth() { currentHealth = maxPlayerHealth; }

// Takes effect in the next update, which sees 0 and runs the death.
void HealthManager_Mobile::KillPlayer() { currentHealth = 0; }

// MapValues(5, 0, 10, 0, 1) gives 0.5; inMin and inMax must differ, since their difference is the
// divisor.
float HealthManager_Mobile::MapValues(float x, float inMin, float inMax, float outMin, float outMax) {
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

void HealthManager_Mobile::reflect(rt::Reflect<HealthManager_Mobile>& r) {
    using H = HealthManager_Mobile;
    r.field("maxPlayerHealth", &H::maxPlayerHealth).field("healthBarSpeed", &H::healthBarSpeed)
     .field("levelManager", &H::levelManager).field("isDead", &H::isDead).field("lifeSystem", &H::lifeSystem)
     .field("visualHealth", &H::visualHealth)
     .op("HurtPlayer", &H::HurtPlayer).op("AddHealth", &H::AddHealth).op("FullHealth", &H::FullHealth)
     .op("KillPlayer", &H::KillPlayer).op("HandleHealthBar", &H::HandleHealthBar);
}

} // namespace Quillmoor
