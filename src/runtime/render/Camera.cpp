/*
 * Keeps the list of enabled cameras and converts between world, pixel and viewport coordinates,
 * all from one view centre and scale. RenderHooks holds the callbacks that fill the draw list, and
 * submitWorld and submitOverlay run them in the order they were added. Additions and removals made
 * during a submit call reshape the lists only after the outermost call ends.
 */
#include "rt/render/Camera.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/render/Draw.hpp"

#include <algorithm>

namespace rt {
namespace {

std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}

}

// Among several tagged cameras, the one enabled earliest wins; with none the result is null.
Camera* Camera::main() {
    for (Camera* camera : enabledCameras()) {
        if (camera->gameObject().compareTag("MainCamera")) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::all() { return enabledCameras(); }

void Camera::onEnable() {
    auto& list = enabledCameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::onDisable() { std::erase(enabledCameras(), this); }

// Covers a camera destroyed while still listed, since main() would otherwise follow a dangling
// pointer. Erasing an absent entry does nothing.
Camera::~Camera() { std::erase(enabledCameras(), this); }

Vec2 Camera::viewCenter() const {
    const Vec3 p = gameObject().position() + RenderPlacement::offset(gameObject());
    return Vec2(p.x, p.y);
}

WorldBounds Camera::viewBounds() const {
    const Vec2 center = viewCenter();
    const float halfHeight = viewHalfHeight();
    const Vec2 half(halfHeight * aspect(), halfHeight);
    return {center - half, center + half};
}

// Pixels start at the top left with y down, hence the minus sign. At 800 by 600 pixels, 100 pixels
// per unit and a view centre of (0, 0), the world point (1, 2) lands on (500, 100). The z result
// is the distance from the camera along z, which screenToWorldPoint() adds back.
Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec2 center = viewCenter();
    const float ppu = pixelsPerUnit();
    const float cameraZ = gameObject().position().z;
    return Vec3(pixelSize_.x * 0.5f + (world.x - center.x) * ppu, pixelSize_.y * 0.5f - (world.y - center.y) * ppu,
                world.z - cameraZ);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Vec2 center = viewCenter();
    const float ppu = pixelsPerUnit();
    const float cameraZ = gameObject().position().z;
    return Vec3(center.x + (screen.x - pixelSize_.x * 0.5f) / ppu, center.y - (screen.y - pixelSize_.y * 0.5f) / ppu,
                cameraZ + screen.z);
}

// Viewport y points up, so it is flipped: row 150 of 600 gives 0.75. The pixel size is a divisor
// here and must not be zero.
Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 screen = worldToScreenPoint(world);
    return Vec3(screen.x / pixelSize_.x, 1.0f - screen.y / pixelSize_.y, screen.z);
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    return screenToWorldPoint(Vec3(viewport.x * pixelSize_.x, (1.0f - viewport.y) * pixelSize_.y, viewport.z));
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);
}

namespace RenderHooks {
namespace {

template <class Fn>
struct Hook {
    HookId id;
    Fn fn;
};

struct HookTable {
    std::vector<Hook<WorldSubmitter>> world;
    std::vector<Hook<OverlaySubmitter>> overlay;
    // Hooks added while hooks run wait here, so the running list never reallocates under them.
    std::vector<Hook<WorldSubmitter>> worldAdded;
    std::vector<Hook<OverlaySubmitter>> overlayAdded;
    // World and overlay hooks share this counter, so an id is unique across all four lists and
    // remove() need not know the kind.
    HookId nextId = 1;
    int running = 0; ///< nesting of submit calls in progress
    bool removed = false;
};

HookTable& table() {
    static HookTable t;
    return t;
}

// A removed hook is emptied at once; lists change shape only when no hooks are running.
void settle() {
    HookTable& t = table();
    // In a nested submit the count is still above zero here, so the loops further out keep
    // iterating over unchanged lists.
    if (t.running > 0) return;
    if (t.removed) {
        std::erase_if(t.world, [](const auto& h) { return !h.fn; });
        std::erase_if(t.overlay, [](const auto& h) { return !h.fn; });
        t.removed = false;
    }
    for (auto& h : t.worldAdded) {
        // A hook removed while it was still waiting has an empty function and never joins the
        // list.
        if (h.fn) t.world.push_back(std::move(h));
    }
    for (auto& h : t.overlayAdded) {
        if (h.fn) t.overlay.push_back(std::move(h));
    }
    t.worldAdded.clear();
    t.overlayAdded.clear();
}

template <class List, class... Args>
void runAll(List& list, Args&... args) {
    HookTable& t = table();
    ++t.running;
    for (auto& hook : list) {
        if (hook.fn) hook.fn(args...);
    }
    --t.running;
    settle();
}

template <class List, class Fn>
HookId addTo(List& list, Fn fn) {
    HookTable& t = table();
    const HookId id = t.nextId++;
    // New hooks pass through the waiting list even when nothing runs; settle() then moves them at
    // once.
    list.push_back({id, std::move(fn)});
    settle();
    return id;
}

}

HookId add(WorldSubmitter submitter) { return addTo(table().worldAdded, std::move(submitter)); }

HookId addOverlay(OverlaySubmitter submitter) { return addTo(table().overlayAdded, std::move(submitter)); }

void remove(HookId id) {
    HookTable& t = table();
    auto clearIn = [id](auto& list) {
        for (auto& h : list) {
            if (h.id == id) h.fn = nullptr;
        }
    };
    clearIn(t.world);
    clearIn(t.overlay);
    clearIn(t.worldAdded);
    clearIn(t.overlayAdded);
    t.removed = true;
    settle();
}

void submitWorld(DrawList& list, const Camera& camera) { runAll(table().world, list, camera); }

void submitOverlay(DrawList& list) { runAll(table().overlay, list); }

} // namespace RenderHooks

} // namespace rt
