#pragma once
/// A level button's loader: shows a cover, then loads the level by build index in the
/// background while a loading image spins.
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"

class Loader : public rt::Component {
public:
    /// Cover shown when a load starts.
    rt::Ref<rt::GameObject> GoFader;
    /// Spins while the level loads.
    rt::Ref<rt::GameObject> LoadingImg;

    /// Starts loading the scene at this build index; a level not in the build list is not
    /// started (the cover stays down).
    void loadScene(int sceneIndex);

    static void reflect(rt::Reflect<Loader>& r);

private:
    rt::Routine spinningLoad(int sceneIndex);
};
