#pragma once
/// The orthographic 2D camera and the hooks through which world and overlay drawing reach the
/// renderer.
///
/// A camera looks at its object's world position (plus any interpolation offset) and shows
/// orthographicSize world units above and below that point; the width follows the aspect of its
/// pixel size, which is the 1280x720 design frame in the game. Screen coordinates are design
/// pixels with y down, the same space canvas draw items use; viewport coordinates run 0..1 from
/// the bottom-left.
#include "rt/core/Component.hpp"
#include "rt/core/Math.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/render/Window.hpp"

#include <functional>
#include <vector>

namespace rt {

class DrawList;

/// An axis-aligned rectangle in world units.
struct WorldBounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    bool overlaps(const WorldBounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    bool contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

class Camera : public Component {
public:
    /// Half the height of the view, in world units.
    float orthographicSize = 5.0f;
    /// What the view is cleared to before anything is drawn.
    Color backgroundColor{0.36f, 0.62f, 0.86f, 1.0f};

    /// The enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();
    /// Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& all();

    /// Pixel size of the picture the camera fills (the design frame unless set).
    const Vec2& pixelSize() const { return pixelSize_; }
    void setPixelSize(const Vec2& pixels) { pixelSize_ = glm::max(pixels, Vec2(1.0f)); }
    /// Width over height of the picture.
    float aspect() const { return pixelSize_.x / pixelSize_.y; }
    /// Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelSize_.y / (2.0f * viewHalfHeight()); }

    /// World point at the centre of the view.
    Vec2 viewCenter() const;
    /// The world rectangle the camera shows.
    WorldBounds viewBounds() const;
    /// Whether any part of bounds lies in the view.
    bool isVisible(const WorldBounds& bounds) const { return viewBounds().overlaps(bounds); }

    /// World to screen pixels (y down); z is the point's depth in front of the camera.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// Screen pixels to world; z is taken as a depth in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    /// World to viewport (0..1, y up); z as for worldToScreenPoint.
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

    static void reflect(Reflect<Camera>& r);

private:
    /// orthographicSize guarded against zero and negative values from data.
    float viewHalfHeight() const { return std::max(orthographicSize, 1e-4f); }

    Vec2 pixelSize_{static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
};

/// Drawing that is not a SpriteRenderer joins each rendered frame through these hooks: the draw
/// list is cleared at the start of the render step, so submissions made earlier in the frame
/// would be lost. Hooks run in the order they were added.
namespace RenderHooks {
using WorldSubmitter = std::function<void(DrawList&, const Camera&)>;
using OverlaySubmitter = std::function<void(DrawList&)>;
using HookId = uint32_t;

/// World submitters run after the sprites, with the camera the frame is drawn through; they do
/// not run while the scene has no camera.
HookId add(WorldSubmitter submitter);
/// Overlay submitters (canvases, the GUI pass) run after the world submitters, camera or not.
HookId addOverlay(OverlaySubmitter submitter);
void remove(HookId id);

/// Renderer side: runs every hook for one frame.
void submitWorld(DrawList& list, const Camera& camera);
void submitOverlay(DrawList& list);
}

} // namespace rt
