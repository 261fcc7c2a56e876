#include "options/Registration.hpp"

#include "options/OptionChoice.hpp"
#include "options/OptionsScreen.hpp"

namespace Quillmoor {

void registerOptions(rt::Registry& registry) {
    registry.add<OptionChoice>("Quillmoor::OptionChoice");
    registry.add<OptionsScreen>("Quillmoor::OptionsScreen");
}

} // namespace Quillmoor
