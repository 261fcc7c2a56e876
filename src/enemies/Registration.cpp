/*
 * Binds each enemy component class to a string name in the registry passed in.
 */
#include "enemies/Registration.hpp"

#include "enemies/Arrow_Mobile.hpp"
#include "enemies/Dron_Move.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyPatrol_Mobile.hpp"
#include "enemies/TikiDead_Mobile.hpp"
#include "enemies/TikiEnemy_Mobile.hpp"

namespace Quillmoor {

void registerEnemies(rt::Registry& registry) {
    // The names are plain literals: renaming a class or moving it to another namespace leaves its
    // string as it was until that is edited too.
    registry.add<Enemy>("Quillmoor::Enemy");
    registry.add<Corvane::Ledgeworks::EnemyPatrol_Mobile>("Corvane::Ledgeworks::EnemyPatrol_Mobile");
    registry.add<TikiEnemy_Mobile>("Quillmoor::TikiEnemy_Mobile");
    registry.add<Corvane::Ledgeworks::TikiDead_Mobile>("Corvane::Ledgeworks::TikiDead_Mobile");
    registry.add<Dron_Move>("Quillmoor::Dron_Move");
    registry.add<Arrow_Mobile>("Quillmoor::Arrow_Mobile");
}

} // namespace Quillmoor
