#include "ui_effects/Registration.hpp"

#include "ui_effects/BoxOutline_Mobile.hpp"
#include "ui_effects/CircleOutline_Mobile.hpp"
#include "ui_effects/ModifiedShadow_Mobile.hpp"
#include "ui_effects/Outline8_Mobile.hpp"

namespace Quillmoor {

void registerUIEffects(rt::Registry& registry) {
    registry.add<ModifiedShadow_Mobile>("ModifiedShadow_Mobile");
    registry.add<Outline8_Mobile>("Outline8_Mobile");
    registry.add<BoxOutline_Mobile>("BoxOutline_Mobile");
    registry.add<CircleOutline_Mobile>("CircleOutline_Mobile");
}

} // namespace Quillmoor
