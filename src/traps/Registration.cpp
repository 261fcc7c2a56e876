#include "traps/Registration.hpp"

#include "traps/Block_M_Thorn.hpp"
#include "traps/BombRes.hpp"
#include "traps/Bounce_Mobile.hpp"
#include "traps/BoxScript_Mobile.hpp"
#include "traps/BoxStomper_Mobile.hpp"
#include "traps/BridgeTrap_Mobile.hpp"
#include "traps/Destroyer.hpp"
#include "traps/Lightning_Danger.hpp"
#include "traps/MineExplosive_Mobile.hpp"
#include "traps/MovBox.hpp"
#include "traps/RespObjekt.hpp"
#include "traps/RockScript_Mobile.hpp"
#include "traps/logDanger.hpp"

namespace Quillmoor {

void registerTraps(rt::Registry& registry) {
    registry.add<Block_M_Thorn>("Block_M_Thorn");
    registry.add<Lightning_Danger>("Lightning_Danger");
    registry.add<BombRes>("BombRes");
    registry.add<Corvane::Ledgeworks::MineExplosive_Mobile>("Corvane::Ledgeworks::MineExplosive_Mobile");
    registry.add<Corvane::Ledgeworks::BridgeTrap_Mobile>("Corvane::Ledgeworks::BridgeTrap_Mobile");
    registry.add<logDanger>("logDanger");
    registry.add<BoxStomper_Mobile>("Quillmoor::BoxStomper_Mobile");
    registry.add<Corvane::Ledgeworks::Destroyer>("Corvane::Ledgeworks::Destroyer");
    registry.add<RespObjekt>("RespObjekt");
    registry.add<MovBox>("MovBox");
    registry.add<BoxScript_Mobile>("Quillmoor::BoxScript_Mobile");
    registry.add<RockScript_Mobile>("Quillmoor::RockScript_Mobile");
    registry.add<Bounce_Mobile>("Quillmoor::Bounce_Mobile");
}

} // namespace Quillmoor
