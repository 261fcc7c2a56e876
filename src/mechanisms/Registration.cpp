#include "mechanisms/Registration.hpp"

#include "mechanisms/ActionButton.hpp"
#include "mechanisms/BottmDor.hpp"
#include "mechanisms/ConvMove.hpp"
#include "mechanisms/Delay.hpp"
#include "mechanisms/Distroy.hpp"
#include "mechanisms/Doorway.hpp"
#include "mechanisms/ExtendableGround.hpp"
#include "mechanisms/False.hpp"
#include "mechanisms/GDES.hpp"
#include "mechanisms/MovingPlatform.hpp"
#include "mechanisms/MvPlatformVisiblePoints_Mobile.hpp"
#include "mechanisms/PlatformPath.hpp"
#include "mechanisms/PlatformRotate.hpp"
#include "mechanisms/Platform_I.hpp"
#include "mechanisms/Rotate.hpp"
#include "mechanisms/SwitchLink.hpp"
#include "mechanisms/WheelController.hpp"

namespace Quillmoor {

void registerMechanisms(rt::Registry& registry) {
    registry.add<GDES>("GDES");
    registry.addStatic("GDES.Active", &GDES::Active);

    registry.add<MovingPlatform>("MovingPlatform");
    registry.add<Corvane::Ledgeworks::MvPlatformVisiblePoints_Mobile>("Corvane::Ledgeworks::MvPlatformVisiblePoints_Mobile");
    registry.add<PlatformRotate>("PlatformRotate");
    registry.add<Platform_I>("Platform_I");
    registry.add<Rotate>("Rotate");
    registry.add<WheelController>("WheelController");
    registry.add<ConvMove>("Quillmoor::ConvMove");
    registry.add<ExtendableGround>("Quillmoor::ExtendableGround");
    registry.addStatic("ExtendableGround.Off", &ExtendableGround::Off);
    registry.add<PlatformPath>("PlatformPath");

    registry.add<ActionButton>("ActionButton");
    registry.add<Doorway>("Doorway");
    registry.addStatic("Doorway.PrClose", &Doorway::PrClose);
    registry.add<BottmDor>("BottmDor");
    registry.add<Delay>("Delay");
    registry.add<False>("False");
    registry.add<Distroy>("Distroy");
    registry.add<SwitchLink>("SwitchLink");
}

} // namespace Quillmoor
