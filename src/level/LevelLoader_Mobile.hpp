#pragma once
/// A simple exit zone: pressing up inside it loads a named scene.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class LevelLoader_Mobile : public rt::Component {
public:
    bool PlayerInZone = false;
    /// Name of the scene to load (from the build list).
    std::string levelToLoad;
    int changeSceneDelay = 2;

    void awake() override;
    void update() override;
    void onZoneEnter(rt::Collider& other) override;
    void onZoneExit(rt::Collider& other) override;

    rt::Routine ChangeLevel();

    static void reflect(rt::Reflect<LevelLoader_Mobile>& r);
};

} // namespace Quillmoor
