#include "enemies/Registration.hpp"

#include "enemies/Arrow_Mobile.hpp"
#include "enemies/Dron_Move.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyPatrol_Mobile.hpp"
#include "enemies/TikiDead_Mobile.hpp"
#include "enemies/TikiEnemy_Mobile.hpp"
#include "enemies/FlyingEnemiesGroup_Mobile.hpp"
#include "enemies/FlyingEnemyMove_Mobile.hpp"
#include "enemies/Fish_Mobile.hpp"
#include "enemies/RandomFlight_Mobile.hpp"
#include "enemies/RangeTrue.hpp"
#include "enemies/RespEnemu.hpp"
#include "enemies/RotateGun.hpp"
#include "enemies/ShotEnemu.hpp"
#include "enemies/ShotEnemuBullet.hpp"
#include "enemies/TikiTurret_Mobile.hpp"
#include "enemies/Turret.hpp"
#include "enemies/TurretBull.hpp"
#include "enemies/Wasp.hpp"

namespace Quillmoor {

void registerEnemies(rt::Registry& registry) {
    registry.add<Enemy>("Quillmoor::Enemy");
    registry.add<Corvane::Ledgeworks::EnemyPatrol_Mobile>("Corvane::Ledgeworks::EnemyPatrol_Mobile");
    registry.add<TikiEnemy_Mobile>("Quillmoor::TikiEnemy_Mobile");
    registry.add<Corvane::Ledgeworks::TikiDead_Mobile>("Corvane::Ledgeworks::TikiDead_Mobile");
    registry.add<Dron_Move>("Quillmoor::Dron_Move");
    registry.add<Arrow_Mobile>("Quillmoor::Arrow_Mobile");
    registry.add<Wasp>("Quillmoor::Wasp");
    registry.add<FlyingEnemyMove_Mobile>("Quillmoor::FlyingEnemyMove_Mobile");
    registry.add<FlyingEnemiesGroup_Mobile>("Quillmoor::FlyingEnemiesGroup_Mobile");
    registry.add<Corvane::Ledgeworks::RandomFlight_Mobile>("Corvane::Ledgeworks::RandomFlight_Mobile");
    registry.add<Corvane::Ledgeworks::Fish_Mobile>("Corvane::Ledgeworks::Fish_Mobile");
    registry.add<Turret>("Quillmoor::Turret");
    registry.add<TurretBull>("Quillmoor::TurretBull");
    registry.add<TikiTurret_Mobile>("Quillmoor::TikiTurret_Mobile");
    registry.add<ShotEnemu>("Quillmoor::ShotEnemu");
    registry.add<ShotEnemuBullet>("Quillmoor::ShotEnemuBullet");
    registry.add<RotateGun>("Quillmoor::RotateGun");
    registry.add<RangeTrue>("Quillmoor::RangeTrue");
    registry.add<RespEnemu>("Quillmoor::RespEnemu");
}

} // namespace Quillmoor
