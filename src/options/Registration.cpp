#include "options/Registration.hpp"

#include "options/BestTimeBoard.hpp"
#include "options/ControlBinding.hpp"
#include "options/ControlsPage.hpp"
#include "options/LevelTimer.hpp"
#include "options/OptionChoice.hpp"
#include "options/OptionsScreen.hpp"
#include "options/RunGhost.hpp"
#include "options/TouchLayoutEditor.hpp"

namespace Quillmoor {

void registerOptions(rt::Registry& registry) {
    registry.add<OptionChoice>("Quillmoor::OptionChoice");
    registry.add<ControlBinding>("Quillmoor::ControlBinding");
    registry.add<ControlsPage>("Quillmoor::ControlsPage");
    registry.add<TouchLayoutEditor>("Quillmoor::TouchLayoutEditor");
    registry.add<OptionsScreen>("Quillmoor::OptionsScreen");
    registry.add<LevelTimer>("Quillmoor::LevelTimer");
    registry.add<RunGhost>("Quillmoor::RunGhost");
    registry.add<BestTimeBoard>("Quillmoor::BestTimeBoard");
}

} // namespace Quillmoor
