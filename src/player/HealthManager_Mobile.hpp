#pragma once
/// The character's health, one class-wide value for the whole level, shown by the health-bar
/// image this component sits on. When health runs out it asks the level manager for a respawn and
/// takes a life, once per death.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/ui/Graphic.hpp"

namespace Quillmoor {

class LevelManager_Mobile;
class LifeManager_Mobile;

class HealthManager_Mobile : public rt::Component {
public:
    /// The character's health; reset to maxPlayerHealth when a level starts.
    static int currentHealth;

    int maxPlayerHealth = 0;
    float healthBarSpeed = 0.0f;

private:
    rt::Ref<LevelManager_Mobile> levelManager;

public:
    bool isDead = false;

private:
    rt::Ref<LifeManager_Mobile> lifeSystem;

public:
    rt::Ref<rt::Image> visualHealth;

    /// currentHealth -= damageToGive.
    static void HurtPlayer(int damageToGive);
    /// currentHealth += healthToAdd (the frame step caps it).
    static void AddHealth(int healthToAdd);
    void FullHealth();
    void KillPlayer();
    /// Maps x from [inMin, inMax] onto [outMin, outMax], linearly and without clamping.
    static float MapValues(float x, float inMin, float inMax, float outMin, float outMax);
    /// Eases the bar's fill toward the health share.
    void HandleHealthBar();

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<HealthManager_Mobile>& r);
};

} // namespace Quillmoor
