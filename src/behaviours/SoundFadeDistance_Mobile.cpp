#include "behaviours/SoundFadeDistance_Mobile.hpp"

#include "rt/audio/Audio.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Math.hpp"
#include "rt/core/Time.hpp"
#include "rt/physics/Physics.hpp"

namespace Corvane::Ledgeworks {

void SoundFadeDistance_Mobile::start() { audios = gameObject().getComponent<rt::SoundSource>(); }

void SoundFadeDistance_Mobile::update() {
    rt::SoundSource& source = *audios;
    const float t = smoothSpeed * rt::Time::deltaTime();
    if (playerInRange) {
        source.volume = rt::smoothStep(source.volume, maxVolume, t);
    } else if (source.volume > 0.0f) {
        // A silent source stays silent away from the character, whatever minVolume says.
        source.volume = rt::smoothStep(source.volume, minVolume, t);
    }
    const rt::Vec3 at = gameObject().position();
    playerInRange = rt::Physics::overlapCircle({at.x, at.y}, playerRange, playerLayer) != nullptr;
}

void SoundFadeDistance_Mobile::reflect(rt::Reflect<SoundFadeDistance_Mobile>& r) {
    using S = SoundFadeDistance_Mobile;
    r.field("playerRange", &S::playerRange)
        .field("playerLayer", &S::playerLayer)
        .field("playerInRange", &S::playerInRange)
        .field("audios", &S::audios)
        .field("smoothSpeed", &S::smoothSpeed)
        .field("maxVolume", &S::maxVolume)
        .field("minVolume", &S::minVolume);
}

} // namespace Corvane::Ledgeworks
