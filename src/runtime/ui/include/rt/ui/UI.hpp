#pragma once
/// The UI toolkit: canvases of widgets (rt/ui/Layout.hpp), graphics and mesh effects
/// (rt/ui/Graphic.hpp, rt/ui/Text.hpp), controls (rt/ui/Selectable.hpp), and here the UI-wide state:
/// the selected object, pointer and touch hit testing, keyboard and pad navigation, clicks by
/// object path, and drawing every canvas into the frame's draw list.
///
/// Pointers: each pointer (the mouse, each finger) reports down, move and up with its own id, in
/// screen points (rt/ui/Layout.hpp). The topmost graphic under the point that takes pointers decides
/// what is hit; the nearest enabled control on it or above it in the hierarchy receives the press.
/// A click is a down and an up of the same pointer on the same interactable button.
///
/// The UI service does this from rt::Input once per frame: fingers the on-screen controls did not
/// claim and, while no finger is down, the mouse become pointers; the raw "Horizontal" and
/// "Vertical" axes (arrow keys, WASD, pad stick and D-pad) move the selection to the nearest
/// interactable control in that direction, repeating while held (a slider or scroll bar takes
/// steps along its own axis); Enter, or the pad's A button while the pad is in use, submits the
/// selected control. The service also draws the canvases and the GUI pass through
/// RenderHooks::addOverlay.
#include "rt/core/Engine.hpp"
#include "rt/ui/Graphic.hpp"
#include "rt/ui/Layout.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

class DrawList;
class Registry;

namespace UI {

/// The UI's currently selected object (null when none or destroyed).
GameObject* selected();
void setSelected(GameObject* object);

void pointerDown(int64_t pointerId, const Vec2& screen);
void pointerMove(int64_t pointerId, const Vec2& screen);
void pointerUp(int64_t pointerId, const Vec2& screen);
/// The object of the topmost pointer-taking graphic at a screen point, or null.
GameObject* hitTest(const Vec2& screen);

/// Presses the button at an object path as a pointer would (selects it, then down and up on its
/// centre). Returns false, with one log line naming the path and the reason, when there is no such
/// object, it has no button, or the button cannot be pressed.
bool clickPath(const std::string& objectPath);

/// Adds every enabled canvas's graphics (DrawSpace::Canvas, design pixels y down): canvases by sort
/// order (equal orders in the order they were enabled), each in hierarchy order. Then uploads new
/// glyphs and adds the GUI pass's items.
void submitAll(DrawList& list);

/// One frame of UI input (pointers, navigation, submit) from rt::Input; the UI service calls it.
void processInput();
/// The UI's per-frame work as an engine service. Add it after the services that feed input
/// (window, input script), so its input step sees this frame's input.
std::shared_ptr<Service> makeService();

/// Forgets the selection and releases every pointer (scene changes, tests).
void reset();

} // namespace UI

/// Registers rt::Canvas, rt::RectTransform, rt::Text, rt::Image, rt::Button, rt::Slider,
/// rt::ScrollBar and rt::Shadow.
void registerUI(Registry& registry);

} // namespace rt
