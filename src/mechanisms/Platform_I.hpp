#pragma once
/// A sprite indicator of its own enabled state: the on look while the component is enabled,
/// the off look while it is disabled.
#include "rt/core/Reflect.hpp"
#include "rt/render/Sprite.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <vector>

class Platform_I : public rt::Component {
public:
    /// Index 0: the off look; index 1: the on look.
    std::vector<rt::Sprite> sprite;
    /// The renderer whose sprite is swapped.
    rt::Ref<rt::SpriteRenderer> render;
    /// The look shown on start: set shows the on look, clear the off look.
    bool NoFalse = false;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    /// Enables the component (the designer's wiring: a switch turns the indicator on).
    void TurnOn();
    /// Disables it.
    void TurnOff();

    static void reflect(rt::Reflect<Platform_I>& r);

private:
    void show(size_t look);
};
