#pragma once
/// A spawner: the first time the character comes within range it spawns its enemy (and a second
/// copy at Point2 when TwoEnemu is set) and removes itself.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class RespEnemu : public rt::Component {
public:
    /// The enemy to spawn.
    rt::Template Objekt;
    /// Where the second copy spawns.
    rt::Ref<rt::GameObject> Point2;
    /// Spawn a second copy at Point2.
    bool TwoEnemu = false;

private:
    /// Found on creation; kept for the level data.
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;

private:
    bool playerInRange = false;

public:
    /// Range at which the character sets the spawner off.
    float playerRange = 10.0f;

    /// Spawns the enemy copies.
    void Respaun();

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<RespEnemu>& r);
};

} // namespace Quillmoor
