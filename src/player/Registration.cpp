/*
 * Fills the registry passed in with the player subsystem's component types, each keyed by a string
 * that spells out its namespace, plus one static value.
 */
#include "player/Registration.hpp"

#include "player/EnergyAnim_Mobile.hpp"
#include "player/GlitchedCharacter_Mobile.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "player/HealthPickUp_Mobile.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"
#include "player/KillPlayer_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "player/Water_Mobile.hpp"

namespace Quillmoor {

void registerPlayer(rt::Registry& registry) {
    registry.add<PlayerController_Mobile>("Quillmoor::PlayerController_Mobile");
    registry.add<GlitchedCharacter_Mobile>("Quillmoor::GlitchedCharacter_Mobile");
    registry.add<HealthManager_Mobile>("Quillmoor::HealthManager_Mobile");
    registry.add<HurtPlayerOnContact_Mobile>("Quillmoor::HurtPlayerOnContact_Mobile");
    registry.add<KillPlayer_Mobile>("Quillmoor::KillPlayer_Mobile");
    registry.add<Water_Mobile>("Quillmoor::Water_Mobile");
    registry.add<HealthPickUp_Mobile>("Quillmoor::HealthPickUp_Mobile");
    // This type lives in another namespace than its neighbours, and its key says so.
    registry.add<Corvane::Ledgeworks::EnergyAnim_Mobile>("Corvane::Ledgeworks::EnergyAnim_Mobile");
    // currentHealth belongs to the class, not to an instance, so it is registered by address, and
    // its key leaves out the namespace.
    registry.addStatic("HealthManager_Mobile.currentHealth", &HealthManager_Mobile::currentHealth);
}

} // namespace Quillmoor
