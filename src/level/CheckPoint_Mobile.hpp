#pragma once
/// A checkpoint zone: the character entering it makes it the respawn point.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class LevelManager_Mobile;

class CheckPoint_Mobile : public rt::Component {
public:
    rt::Ref<LevelManager_Mobile> levelManager;
    /// The checkpoint's look before it is reached, hidden when reached.
    rt::Ref<rt::GameObject> desactivatedCheck;

    void awake() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<CheckPoint_Mobile>& r);
};

} // namespace Quillmoor
