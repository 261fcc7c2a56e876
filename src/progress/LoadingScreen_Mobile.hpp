#pragma once
/// A loading scene: on creation it waits a moment, then loads its designer scene in the
/// background; the loaded scene replaces this one when ready.
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"

#include <string>

namespace Corvane::Ledgeworks {

class LoadingScreen_Mobile : public rt::Component {
public:
    /// Name of the scene to load (from the build list).
    std::string sceneToLoad;
    int changeSceneDelay = 1;

    void awake() override;

    rt::Routine DelayedLoad();

    static void reflect(rt::Reflect<LoadingScreen_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
