#include "progress/Registration.hpp"

#include "progress/AudioControl_Mobile.hpp"
#include "progress/EndingScreen.hpp"
#include "progress/Help.hpp"
#include "progress/InputSelectHorizontal_Mobile.hpp"
#include "progress/InputSelectVertical_Mobile.hpp"
#include "progress/LevelNumberScript.hpp"
#include "progress/LevelSelectManager.hpp"
#include "progress/LoadingBar.hpp"
#include "progress/MenuBackKey.hpp"
#include "progress/MenuPanel.hpp"
#include "progress/LoadLevelSelection_Mobile.hpp"
#include "progress/Loader.hpp"
#include "progress/LoadingScreen_Mobile.hpp"
#include "progress/MainManuControlScript.hpp"
#include "progress/MainMenu_Mobile.hpp"
#include "progress/MusicVolume.hpp"
#include "progress/NoADS.hpp"
#include "progress/Pause.hpp"
#include "progress/PanelFocus.hpp"
#include "progress/PauseMenu_Mobile.hpp"
#include "progress/StarControl.hpp"
#include "progress/StarControl2.hpp"
#include "progress/StarControl3.hpp"
#include "progress/StarControl4.hpp"
#include "progress/QuitButton_Mobile.hpp"
#include "progress/ScrolMenu.hpp"
#include "progress/StartINTRO.hpp"
#include "progress/StartPlay.hpp"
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
    registry.add<MenuPanel>("Quillmoor::MenuPanel");
    registry.add<PanelFocus>("Quillmoor::PanelFocus");
    registry.add<LoadingBar>("Quillmoor::LoadingBar");
    registry.add<MenuBackKey>("Quillmoor::MenuBackKey");
    registry.add<LevelSelectManager>("LevelSelectManager");
    registry.add<StarControl>("StarControl");
    registry.add<StarControl2>("StarControl2");
    registry.add<StarControl3>("StarControl3");
    registry.add<StarControl4>("StarControl4");
    registry.add<StartINTRO>("StartINTRO");
    registry.add<EndingScreen>("Quillmoor::EndingScreen");
    registry.add<StartPlay>("StartPlay");
    registry.add<MainMenu_Mobile>("Quillmoor::MainMenu_Mobile");
    registry.add<MainManuControlScript>("MainManuControlScript");
    registry.add<Corvane::Ledgeworks::LoadLevelSelection_Mobile>("Corvane::Ledgeworks::LoadLevelSelection_Mobile");
    registry.add<Loader>("Loader");
    registry.add<QuitButton_Mobile>("Quillmoor::QuitButton_Mobile");
    registry.add<ScrolMenu>("ScrolMenu");
    registry.add<Corvane::Ledgeworks::InputSelectHorizontal_Mobile>("Corvane::Ledgeworks::InputSelectHorizontal_Mobile");
    registry.add<Corvane::Ledgeworks::InputSelectVertical_Mobile>("Corvane::Ledgeworks::InputSelectVertical_Mobile");
    registry.add<ShopControl>("ShopControl");
    registry.add<Position>("Position");

    registry.addStatic("ShopControl.moneyAmount", &ShopControl::moneyAmount);
}

} // namespace Quillmoor
