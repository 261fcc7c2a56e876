#pragma once
/// An enemy's health: takes damage with a sound and a blinking flash, loses 10 on solid contact
/// with a hazard, and once its health is gone raises its death event, spawns its death effect,
/// adds score points and removes the enemy, in the next physics step.
#include "rt/audio/Audio.hpp"
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class EnemyHealthManager_Mobile : public rt::Component {
public:
    /// Remaining health; the enemy dies at 0 or below.
    int enemyHealth = 4;
    /// Spawned at the enemy's position and rotation when it dies.
    rt::Template deathEffect;
    int pointsOnDeath = 100;
    /// Played at the main camera on every hit.
    rt::SoundClip knockBackSfx;
    float knockBackSfxVolume = 1.0f;

private:
    /// Handed to the flash as its duration (the blink timing does not depend on it).
    float _flashSpeed = 0.15f;
    /// Wait between two blink steps, seconds.
    float _lengthOfTimeToFlash = 0.1f;

public:
    /// When set, Body blinks together with the enemy.
    bool Floor = false;
    rt::Ref<rt::GameObject> Body;
    /// Raised once when the enemy dies.
    rt::DesignerEvent OnExit;

    /// Takes damageToGive off the health, with the hit sound and a flash.
    void giveDamage(int damageToGive);

    void fixedUpdate() override;
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<EnemyHealthManager_Mobile>& r);

private:
    /// Three off and three on phases of the sprites, blinkTime apart (scaled time).
    rt::Routine Flash(float duration, float blinkTime);
    void setSpritesDrawn(bool drawn);
};

} // namespace Quillmoor
