#include "behaviours/Registration.hpp"

#include "behaviours/AnimSpeed.hpp"
#include "behaviours/DamageSounds_Mobile.hpp"
#include "behaviours/DestroyAfterSeconds_Mobile.hpp"
#include "behaviours/DestroyFinishedParticles_Mobile.hpp"
#include "behaviours/DestroyObjectOverTime_Mobile.hpp"
#include "behaviours/DestroyOnMobile_Mobile.hpp"
#include "behaviours/DisableCollider_Mobile.hpp"
#include "behaviours/FPSCounter.hpp"
#include "behaviours/FloatBehavior_Mobile.hpp"
#include "behaviours/SoundFadeDistance_Mobile.hpp"

namespace Quillmoor {

void registerBehaviours(rt::Registry& registry) {
    using namespace Corvane::Ledgeworks;
    registry.add<DestroyAfterSeconds_Mobile>("Corvane::Ledgeworks::DestroyAfterSeconds_Mobile");
    registry.add<DestroyObjectOverTime_Mobile>("Corvane::Ledgeworks::DestroyObjectOverTime_Mobile");
    registry.add<DestroyOnMobile_Mobile>("Corvane::Ledgeworks::DestroyOnMobile_Mobile");
    registry.add<DestroyFinishedParticles_Mobile>("Corvane::Ledgeworks::DestroyFinishedParticles_Mobile");
    registry.add<DisableCollider_Mobile>("Corvane::Ledgeworks::DisableCollider_Mobile");
    registry.add<DamageSounds_Mobile>("Corvane::Ledgeworks::DamageSounds_Mobile");
    registry.add<FloatBehavior_Mobile>("Corvane::Ledgeworks::FloatBehavior_Mobile");
    registry.add<SoundFadeDistance_Mobile>("Corvane::Ledgeworks::SoundFadeDistance_Mobile");
    registry.add<AnimSpeed>("AnimSpeed");
    registry.add<FPSCounter>("FPSCounter");
}

} // namespace Quillmoor
