#include "rt/ui/Layout.hpp"

#include "rt/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

const Vec2 kDesignSize(kDesignWidth, kDesignHeight);
Vec2 screenPixels = kDesignSize;

// Canvases register while enabled on an active object; Refs keep a missed onDisable harmless.
std::vector<Ref<Canvas>>& registeredCanvases() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

// Gives screen pixels per canvas unit; match 0 follows the width, 1 the height. For a 1280x720
// reference on a 2560x720 screen the logarithms are 1 and 0, so a match of 0.5 gives 2^0.5, about
// 1.41. A reference without a positive size falls back to 1.
float scaleFor(const Vec2& reference, float match) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) {
        return 1.0f;
    }
    // Blending the logarithms keeps 2x wider and 2x taller symmetric around 1.
    const float logWidth = std::log2(screenPixels.x / reference.x);
    const float logHeight = std::log2(screenPixels.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * clamp01(match));
}

// The rectangle is centred on its own origin, and that origin lies at the middle of the canvas, so
// canvas point (0, 0) is the bottom-left corner.
UIFrame canvasRootFrame(const Canvas& canvas) {
    const Vec2 size = canvas.size();
    UIFrame frame;
    frame.rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    frame.origin = size * 0.5f;
    frame.canvas = &canvas;
    return frame;
}

// Objects outside every canvas lay out against a default full-screen canvas.
UIFrame screenRootFrame() {
    const Vec2 size = screenPixels / UI::scaleFactor(nullptr);
    UIFrame frame;
    frame.rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    frame.origin = size * 0.5f;
    return frame;
}

} // namespace

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("sortOrder", &Canvas::sortOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::onEnable() {
    auto& list = registeredCanvases();
    // The search keeps a repeated enable from listing the canvas twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void Canvas::onDisable() {
    auto& list = registeredCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float Canvas::scaleFactor() const { return scaleFor(referenceResolution, matchWidthOrHeight); }

// The screen measured in canvas units: 2560x720 pixels at a scale of 1.41 is about 1810x509.
Vec2 Canvas::size() const { return screenPixels / scaleFactor(); }

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::rect() const { return uiFrame(gameObject()).rect; }

Rect RectTransform::screenRect() const { return UI::screenRect(uiFrame(gameObject())); }

Vec2 UIFrame::fromCanvas(const Vec2& canvasPoint) const {
    const Vec2 d = canvasPoint - origin;
    // A zero scale cannot be undone, so that axis yields 0 instead of a division by zero.
    return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

// A canvas starts afresh and ignores the parent frame. An object without a RectTransform passes
// the parent's frame on unchanged, its own local scale included in what is ignored.
UIFrame uiChildFrame(const UIFrame& parent, const GameObject& child) {
    if (const Canvas* canvas = child.getComponent<Canvas>()) return canvasRootFrame(*canvas);
    const RectTransform* rt = child.getComponent<RectTransform>();
    if (!rt) return parent;
    const Rect& p = parent.rect;
    const Vec2 anchorMinPoint = p.min() + rt->anchorMin * p.size();
    const Vec2 anchorMaxPoint = p.min() + rt->anchorMax * p.size();
    // Anchors are fractions of the parent's rectangle and sizeDelta is added to the span between
    // them. In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180;
    // equal anchors make sizeDelta the size itself.
    const Vec2 size = anchorMaxPoint - anchorMinPoint + rt->sizeDelta;
    const Vec2 pivotPoint = anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * rt->pivot + rt->anchoredPosition;
    const Vec3& localScale = child.localScale();
    UIFrame frame;
    // The rectangle is stored relative to the pivot, so scaling happens around it. With a width of
    // 180 and a pivot of 0.5 it runs from -90 to 90.
    frame.rect = Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    frame.origin = parent.toCanvas(pivotPoint);
    frame.scale = parent.scale * Vec2(localScale.x, localScale.y);
    frame.canvas = parent.canvas;
    return frame;
}

// Recurses up the parents until it meets a canvas or a root object, so the cost grows with the
// depth of the object.
UIFrame uiFrame(const GameObject& object) {
    if (const Canvas* canvas = object.getComponent<Canvas>()) return canvasRootFrame(*canvas);
    const UIFrame parent = object.parent() ? uiFrame(*object.parent()) : screenRootFrame();
    return uiChildFrame(parent, object);
}

namespace UI {

void setScreenSize(const Vec2& pixels) {
    // At least one pixel per axis, because screenToDesign divides by this size.
    screenPixels = Vec2(std::max(1.0f, pixels.x), std::max(1.0f, pixels.y));
}

Vec2 screenSize() { return screenPixels; }

float scaleFactor(const Canvas* canvas) {
    return canvas ? canvas->scaleFactor() : scaleFor(kDesignSize, 0.5f);
}

// With a scale of 2 on a screen 1000 pixels high, canvas point (10, 20) lands at (20, 960).
Vec2 canvasToScreen(const Canvas* canvas, const Vec2& canvasPoint) {
    const float k = scaleFactor(canvas);
    return {canvasPoint.x * k, screenPixels.y - canvasPoint.y * k};
}

Vec2 screenToCanvas(const Canvas* canvas, const Vec2& screenPoint) {
    const float k = scaleFactor(canvas);
    return {screenPoint.x / k, (screenPixels.y - screenPoint.y) / k};
}

// Scales each axis on its own, so the design frame is stretched over the whole screen, without
// bars.
Vec2 screenToDesign(const Vec2& screenPoint) {
    return screenPoint * kDesignSize / screenPixels;
}

Rect screenRect(const UIFrame& frame) {
    const Vec2 a = canvasToScreen(frame.canvas, frame.toCanvas(frame.rect.min()));
    const Vec2 b = canvasToScreen(frame.canvas, frame.toCanvas(frame.rect.max()));
    // The y flip swaps the lower and upper corner, and a negative scale can swap either axis, so
    // the corners are sorted again.
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

const std::vector<Canvas*>& canvasesInOrder() {
    static std::vector<Canvas*> ordered;
    auto& list = registeredCanvases();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& c) { return !c; }), list.end());
    ordered.clear();
    for (const auto& c : list) {
        if (c->isActiveAndEnabled()) ordered.push_back(c.get());
    }
    // Insertion sort: stable like the order canvases registered in, and unlike std::stable_sort
    // it needs no buffer, so the frame that asks allocates nothing.
    for (size_t i = 1; i < ordered.size(); ++i) {
        Canvas* canvas = ordered[i];
        size_t j = i;
        for (; j > 0 && ordered[j - 1]->sortOrder > canvas->sortOrder; --j) ordered[j] = ordered[j - 1];
        ordered[j] = canvas;
    }
    return ordered;
}

} // namespace UI
} // namespace rt
