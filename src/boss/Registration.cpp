#include "boss/Registration.hpp"

#include "boss/Boss_1.hpp"
#include "boss/Boss_1Cntrol.hpp"
#include "boss/ThornBullet.hpp"

namespace Quillmoor {

void registerBoss(rt::Registry& registry) {
    registry.add<Boss_1>("Quillmoor::Boss_1");
    registry.add<Boss_1Cntrol>("Quillmoor::Boss_1Cntrol");
    registry.addStatic("Boss_1Cntrol.OkThornAttack_1", &Boss_1Cntrol::OkThornAttack_1);
    registry.addStatic("Boss_1Cntrol.OkThornAttack_2", &Boss_1Cntrol::OkThornAttack_2);
    registry.addStatic("Boss_1Cntrol.OkThornAttack_3", &Boss_1Cntrol::OkThornAttack_3);
    registry.add<ThornBullet>("Quillmoor::ThornBullet");
}

} // namespace Quillmoor
