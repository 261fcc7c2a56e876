#include "progress/Registration.hpp"

#include "progress/AudioControl_Mobile.hpp"
#include "progress/Help.hpp"
#include "progress/LevelNumberScript.hpp"
#include "progress/LoadingScreen_Mobile.hpp"
#include "progress/MusicVolume.hpp"
#include "progress/NoADS.hpp"
#include "progress/Pause.hpp"
#include "progress/PauseMenu_Mobile.hpp"
#include "progress/Position.hpp"
#include "progress/ShopControl.hpp"
#include "progress/VolumeMusic.hpp"
#include "progress/VolumeSound.hpp"

namespace Quillmoor {

void registerProgress(rt::Registry& registry) {
    registry.add<PauseMenu_Mobile>("Quillmoor::PauseMenu_Mobile");
    registry.add<VolumeMusic>("VolumeMusic");
    registry.add<VolumeSound>("VolumeSound");
    registry.add<MusicVolume>("MusicVolume");
    registry.add<AudioControl_Mobile>("Quillmoor::AudioControl_Mobile");
    registry.add<Help>("Help");
    registry.add<LevelNumberScript>("LevelNumberScript");
    registry.add<NoADS>("NoADS");
    registry.add<Pause>("Pause");
    registry.add<Corvane::Ledgeworks::LoadingScreen_Mobile>("Corvane::Ledgeworks::LoadingScreen_Mobile");
    registry.add<ShopControl>("ShopControl");
    registry.add<Position>("Position");

    registry.addStatic("ShopControl.moneyAmount", &ShopControl::moneyAmount);
}

} // namespace Quillmoor
