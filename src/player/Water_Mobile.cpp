/*
 * Chooses between two sounds by the falling flag that the player's controller holds at the moment
 * of entry; start() must have found that controller first.
 */
#include "player/Water_Mobile.hpp"

#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void Water_Mobile::start() {
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
}

void Water_Mobile::onZoneEnter(rt::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The source is looked up at each entry and has to sit on the water's own object.
    rt::SoundSource& source = *rt::require(gameObject().getComponent<rt::SoundSource>(), "SoundSource");
    if (player->falling) {
        source.playOneShot(waterInSfx, waterInSfxVolume);
    } else {
        // Still an entry, not an exit: walking or rising into the zone ends up here.
        source.playOneShot(waterOutSfx, waterOutSfxVolume);
    }
}

void Water_Mobile::reflect(rt::Reflect<Water_Mobile>& r) {
    using W = Water_Mobile;
    r.field("waterInSfx", &W::waterInSfx).field("waterInSfxVolume", &W::waterInSfxVolume)
     .field("waterOutSfx", &W::waterOutSfx).field("waterOutSfxVolume", &W::waterOutSfxVolume)
     .field("player", &W::player).field("waterParticles", &W::waterParticles);
}

} // namespace Quillmoor
