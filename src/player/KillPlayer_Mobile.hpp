#pragma once
/// A kill zone: a character entering it goes straight to the respawn; health and lives stay.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class LevelManager_Mobile;

class KillPlayer_Mobile : public rt::Component {
public:
    rt::Ref<LevelManager_Mobile> levelManager;

    void start() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<KillPlayer_Mobile>& r);
};

} // namespace Quillmoor
