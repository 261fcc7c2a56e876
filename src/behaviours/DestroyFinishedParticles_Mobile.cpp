#include "behaviours/DestroyFinishedParticles_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/render/Particles.hpp"

namespace Corvane::Ledgeworks {

void DestroyFinishedParticles_Mobile::start() {
    thisParticleSystem = gameObject().getComponent<rt::ParticleEffect>();
}

void DestroyFinishedParticles_Mobile::update() {
    if (!thisParticleSystem->isPlaying()) rt::destroy(&gameObject());
}

void DestroyFinishedParticles_Mobile::onBecameInvisible() { rt::destroy(&gameObject()); }

void DestroyFinishedParticles_Mobile::reflect(rt::Reflect<DestroyFinishedParticles_Mobile>& r) {
    r.field("thisParticleSystem", &DestroyFinishedParticles_Mobile::thisParticleSystem);
}

} // namespace Corvane::Ledgeworks
