#pragma once
/// What the enemies that hurt by touching share: the enemy projectiles and the diving wasp take
/// health from the character, shake the camera, play their hit sound and set the character's
/// knockback sides (without arming a knockback), then burst where they are.
#include "rt/audio/Audio.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {
class PlayerController_Mobile;
class Shake_Mobile;
}

namespace Quillmoor::enemies {

/// The hit on the character by hitter: damage off the class-wide health, a shake of power 0.5
/// for 0.5 s, the sound at the main camera, and the knock sides from where hitter is.
void hurtCharacter(rt::GameObject& hitter, PlayerController_Mobile& character, Shake_Mobile& shake, int damage,
                   const rt::SoundClip& sound, float volume);

/// Spawns effect (none when empty) at object's position and rotation and destroys object.
void burst(rt::GameObject& object, const rt::Template& effect);

/// What an enemy projectile does when it hits.
struct ProjectileHit {
    int damage;
    const rt::SoundClip& sound;
    float volume;
    /// Spawned where it hits the character.
    const rt::Template& blood;
    /// Spawned where it bursts on "Ground" or "Rocks"; an empty one spawns nothing.
    const rt::Template& impact;
};

/// A contact of an enemy projectile: the character is hurt and the projectile bursts with blood;
/// "Ground" or "Rocks" burst it with its impact; anything else it passes. A projectile already on
/// its way out (two contacts in one physics step) does nothing more.
void projectileContact(rt::GameObject& projectile, rt::GameObject& other, PlayerController_Mobile& character,
                       Shake_Mobile& shake, const ProjectileHit& hit);

} // namespace Quillmoor::enemies
