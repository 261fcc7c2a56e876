#include "enemies/EnemyHits.hpp"

#include "level/PickupEffects.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor::enemies {
namespace {
constexpr float kShakePower = 0.5f;
constexpr float kShakeDuration = 0.5f;
}

void hurtCharacter(rt::GameObject& hitter, PlayerController_Mobile& character, Shake_Mobile& shake, int damage,
                   const rt::SoundClip& sound, float volume) {
    shake.ShakeCamera(kShakePower, kShakeDuration);
    HealthManager_Mobile::HurtPlayer(damage);
    playAtMainCamera(sound, volume);
    const rt::Vec3 characterAt = character.gameObject().position();
    const rt::Vec3 hitterAt = hitter.position();
    character.knockFromRight = characterAt.x < hitterAt.x;
    character.knockFromUp = characterAt.y < hitterAt.y;
}

void burst(rt::GameObject& object, const rt::Template& effect) {
    if (!effect.empty()) rt::instantiate(effect, object.position(), object.rotation());
    object.scene().destroy(&object);
}

void projectileContact(rt::GameObject& projectile, rt::GameObject& other, PlayerController_Mobile& character,
                       Shake_Mobile& shake, const ProjectileHit& hit) {
    if (projectile.destroying()) return;
    if (other.compareTag("Player")) {
        hurtCharacter(projectile, character, shake, hit.damage, hit.sound, hit.volume);
        burst(projectile, hit.blood);
    } else if (other.compareTag("Ground") || other.compareTag("Rocks")) {
        burst(projectile, hit.impact);
    }
}

} // namespace Quillmoor::enemies
