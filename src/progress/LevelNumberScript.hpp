#pragma once
/// The HUD's level label: shows "LEVEL " and the build index of the level it is in (level n sits
/// at build index n).
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

class LevelNumberScript : public rt::Component {
private:
    /// The text on the same object.
    rt::Ref<rt::Text> text;
    /// Build index of the active scene.
    int sceneIndex = 0;

public:
    void start() override;

    static void reflect(rt::Reflect<LevelNumberScript>& r);
};
