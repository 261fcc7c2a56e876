#pragma once
/// UI layout: canvases, rectangle transforms and the coordinate spaces between them.
///
/// A Canvas is a screen-space overlay whose units are pixels of a reference resolution (1280x720)
/// scaled with the screen. The scale factor blends the width and height ratios geometrically
/// (matchWidthOrHeight 0 follows the width, 1 the height, 0.5 both equally), so a 4:3 or 19.5:9
/// screen gives the canvas extra room along one side instead of stretching it.
///
/// A RectTransform places an object's rectangle inside its parent's. Anchors are fractions of the
/// parent rectangle (0,0 is bottom-left); the pivot is a fraction of the own rectangle; the anchored
/// position is the pivot's offset from its anchor point; the size delta is what the rectangle adds
/// to the span between the anchors. Canvas units run y up. The object's local scale scales it and
/// its children about the pivot. An object under a canvas without a RectTransform fills its parent.
///
/// Spaces: "screen" is the picture the UI lays out on, in its pixels, y down. In the game that is
/// the 1280x720 design frame the window letterboxes (UI::screenSize() keeps that default), so screen
/// points are design pixels and pointer positions convert with Window::toCanvas. A different
/// screen size (tests, a renderer that fills a phone's whole screen) lays the canvases out for it;
/// draw items are still given in the 1280x720 design space, y down, stretched over that screen.
#include "rt/core/Component.hpp"
#include "rt/core/Math.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/render/Window.hpp"

namespace rt {

class GameObject;

/// An axis-aligned rectangle: x, y is the minimum corner (bottom-left in canvas units, top-left in
/// screen and GUI space).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Minimum edges inclusive, maximum edges exclusive.
    bool contains(const Vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// A screen-space overlay that draws the UI graphics below it, in sort order then hierarchy order.
/// Disabling the component hides the whole canvas.
class Canvas : public Component {
public:
    static void reflect(Reflect<Canvas>& r);

    void onEnable() override;
    void onDisable() override;

    int sortOrder = 0; ///< higher draws on top
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per canvas unit at the current screen size.
    float scaleFactor() const;
    /// Size of the canvas in canvas units.
    Vec2 size() const;
};

/// Places a UI object's rectangle relative to its parent's.
class RectTransform : public Component {
public:
    static void reflect(Reflect<RectTransform>& r);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    /// Sets both anchors.
    void setAnchors(const Vec2& min, const Vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// The own rectangle in the object's frame: canvas units, y up, origin at the pivot.
    Rect rect() const;
    /// The rectangle in screen points (y down), local scales included.
    Rect screenRect() const;
};

/// Where an object's UI rectangle lies: the rectangle in the object's own frame (origin at its
/// pivot) and the mapping from that frame to canvas units.
struct UIFrame {
    Rect rect;
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    const Canvas* canvas = nullptr; ///< the canvas the object draws on; null outside any canvas

    Vec2 toCanvas(const Vec2& local) const { return origin + scale * local; }
    /// The inverse mapping; an axis scaled to zero maps to 0.
    Vec2 fromCanvas(const Vec2& canvasPoint) const;
};

/// The frame of an object, found through its parents up to its canvas.
UIFrame uiFrame(const GameObject& object);
/// The frame of child, given its parent's frame (walking down a canvas).
UIFrame uiChildFrame(const UIFrame& parent, const GameObject& child);

namespace UI {
/// The size of the screen the UI lays out on (the 1280x720 design frame until told otherwise).
void setScreenSize(const Vec2& pixels);
Vec2 screenSize();

/// Screen pixels per canvas unit of a canvas (of a default 1280x720 canvas for null).
float scaleFactor(const Canvas* canvas);
/// Canvas units (y up) of a frame's canvas to screen pixels (y down), and back.
Vec2 canvasToScreen(const Canvas* canvas, const Vec2& canvasPoint);
Vec2 screenToCanvas(const Canvas* canvas, const Vec2& screenPoint);
/// Screen pixels to the 1280x720 design space of draw items.
Vec2 screenToDesign(const Vec2& screenPoint);
/// A frame's rectangle on screen.
Rect screenRect(const UIFrame& frame);

/// Enabled canvases on active objects, sorted by sort order (stable). The list is reused.
const std::vector<Canvas*>& canvasesInOrder();
} // namespace UI

} // namespace rt
