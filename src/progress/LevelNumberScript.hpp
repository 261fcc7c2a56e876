#pragma once
/// The HUD's level label: shows the word for "level" in the interface language and the build
/// index of the level it is in (level n sits at build index n). It follows the language key in
/// every frame, so a change made in the pause menu shows at once.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

#include <string>

class LevelNumberScript : public rt::Component {
private:
    /// The text on the same object.
    rt::Ref<rt::Text> text;
    /// Build index of the active scene.
    int sceneIndex = 0;

public:
    std::string englishLabel = "LEVEL ";
    std::string russianLabel = "УРОВЕНЬ ";

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<LevelNumberScript>& r);

private:
    void showLabel();
};
