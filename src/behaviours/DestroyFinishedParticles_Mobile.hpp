#pragma once
/// Removes a one-shot particle effect's object once the effect has played out, or as soon as it
/// leaves the view of every camera, so spawned effects never pile up in a scene.
#include "rt/core/Reflect.hpp"

namespace rt {
class ParticleEffect;
}

namespace Corvane::Ledgeworks {

class DestroyFinishedParticles_Mobile : public rt::Component {
private:
    rt::Ref<rt::ParticleEffect> thisParticleSystem;

public:
    void start() override;
    void update() override;
    void onBecameInvisible() override;

    static void reflect(rt::Reflect<DestroyFinishedParticles_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
