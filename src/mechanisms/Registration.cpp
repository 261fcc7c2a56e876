/*
 * Adds the crumbling block and its class-wide switch to the registry it is given.
 */
#include "mechanisms/Registration.hpp"

#include "mechanisms/GDES.hpp"

namespace Quillmoor {

void registerMechanisms(rt::Registry& registry) {
    registry.add<GDES>("GDES");
    registry.addStatic("GDES.Active", &GDES::Active);
}

} // namespace Quillmoor
