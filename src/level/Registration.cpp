/*
 * Makes the level components known to the registry by name, then adds the class-wide values under
 * "Class.member" names. Components come in through add(), one line per class, and static members
 * through addStatic() by address. A new component or shared value of the level needs its own line
 * here.
 */
#include "level/Registration.hpp"

#include "level/CameraController_Mobile.hpp"
#include "level/CheckPoint_Mobile.hpp"
#include "level/CoinPickup_Mobile.hpp"
#include "level/Door_Mobile.hpp"
#include "level/Fading_Mobile.hpp"
#include "level/Foreground_Parallax.hpp"
#include "level/LevelControlScript.hpp"
#include "level/LevelLoader_Mobile.hpp"
#include "level/LevelManager_Mobile.hpp"
#include "level/LifeManager_Mobile.hpp"
#include "level/LifePickUp_Mobile.hpp"
#include "level/NumberOfCoins_Mobile.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "level/Shake_Mobile.hpp"
#include "level/TravellingCharacter_Mobile.hpp"

namespace Quillmoor {

void registerLevel(rt::Registry& registry) {
    // The names are string literals, so renaming or moving a C++ class does not change them;
    // whatever looks a component up by name depends on the exact text.
    registry.add<LevelManager_Mobile>("Quillmoor::LevelManager_Mobile");
    registry.add<CheckPoint_Mobile>("Quillmoor::CheckPoint_Mobile");
    registry.add<Fading_Mobile>("Quillmoor::Fading_Mobile");
    registry.add<CameraController_Mobile>("Quillmoor::CameraController_Mobile");
    registry.add<Shake_Mobile>("Quillmoor::Shake_Mobile");
    registry.add<Corvane::Ledgeworks::Foreground_Parallax>("Corvane::Ledgeworks::Foreground_Parallax");
    registry.add<ScoreManager_Mobile>("Quillmoor::ScoreManager_Mobile");
    registry.add<NumberOfCoins_Mobile>("Quillmoor::NumberOfCoins_Mobile");
    registry.add<CoinPickup_Mobile>("Quillmoor::CoinPickup_Mobile");
    // Registered without a namespace prefix, unlike the other components here.
    registry.add<LevelControlScript>("LevelControlScript");
    registry.add<Door_Mobile>("Quillmoor::Door_Mobile");
    registry.add<LevelLoader_Mobile>("Quillmoor::LevelLoader_Mobile");
    registry.add<LifeManager_Mobile>("Quillmoor::LifeManager_Mobile");
    registry.add<LifePickUp_Mobile>("Quillmoor::LifePickUp_Mobile");
    registry.add<Corvane::Ledgeworks::TravellingCharacter_Mobile>("Corvane::Ledgeworks::TravellingCharacter_Mobile");

    // Statics belong to no single object, so they are added here by address instead of in a
    // component's reflect(). A static member lives for the whole program, so the address stays
    // valid.
    registry.addStatic("LevelManager_Mobile.checkpoints", &LevelManager_Mobile::checkpoints);
    registry.addStatic("LevelControlScript.instance", &LevelControlScript::instance);
    registry.addStatic("LevelControlScript.ScopeAmount", &LevelControlScript::ScopeAmount);
    registry.addStatic("LevelControlScript.coinAmount", &LevelControlScript::coinAmount);
    registry.addStatic("LevelControlScript.wp1Ammo", &LevelControlScript::wp1Ammo);
    registry.addStatic("LevelControlScript.wp2Ammo", &LevelControlScript::wp2Ammo);
    registry.addStatic("LevelControlScript.wp3Ammo", &LevelControlScript::wp3Ammo);
    registry.addStatic("LevelControlScript.wp4Ammo", &LevelControlScript::wp4Ammo);
    // Two classes have a static called score; the class prefix keeps their entries apart.
    registry.addStatic("ScoreManager_Mobile.score", &ScoreManager_Mobile::score);
    registry.addStatic("NumberOfCoins_Mobile.score", &NumberOfCoins_Mobile::score);
    registry.addStatic("NumberOfCoins_Mobile.coinAmount", &NumberOfCoins_Mobile::coinAmount);
}

} // namespace Quillmoor
