#pragma once
/// A switch: a floor button held down by the character or by an object tagged "ActionButton"
/// standing on it, or a target pressed once by the character's shot that may spring back after
/// a time. It swaps its sprite and raises its events; what it starts is wired to them.
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/render/Sprite.hpp"

#include <vector>

class ActionButton : public rt::Component {
public:
    /// 0: the pressed look; 1: the released look.
    std::vector<rt::Sprite> sprites = std::vector<rt::Sprite>(2);
    /// Set: a floor button worked by solid contact; clear: a target worked by the shot.
    bool ButoonBottom = false;
    /// A target springs back by itself Timer seconds after a hit.
    bool OnDisable = false;
    float Timer = 0.0f;
    /// Raised when pressed; a floor button raises it on every physics step while held.
    rt::DesignerEvent OnEnter;
    /// Raised when released.
    rt::DesignerEvent OnExit;

private:
    /// A target can be hit: false from a hit until it springs back.
    bool Active = true;

public:
    void onContactStay(rt::GameObject& other) override;
    void onContactExit(rt::GameObject& other) override;
    void onZoneEnter(rt::Collider& other) override;

    /// Springs a target back.
    void Disable();

    static void reflect(rt::Reflect<ActionButton>& r);

private:
    void show(size_t look);
};
