#pragma once
/// Draws a sprite at its object's place in the world, and tells the object's components when it
/// has left every camera's view.
///
/// Visibility: the component is hidden while disabled. A negative scale on the object (or an
/// ancestor) flips the picture. Draw order is the sorting layer (by name, from project.json's
/// "sortingLayers"; empty means the layer named "Default", or the first layer when none is),
/// then order in layer, then depth (larger z further back). Once a renderer has been seen by a camera and then is seen by none, every
/// enabled component on its object gets onBecameInvisible, once per such exit.
#include "rt/render/Camera.hpp"
#include "rt/render/Sprite.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rt {

class DrawList;
class Registry;
class Service;

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    /// Tint multiplied into the picture.
    Color color{1.0f};
    /// Sorting layer name; empty is the default layer; unknown names draw on the first layer.
    std::string sortingLayer;
    /// Order within the sorting layer; higher draws in front.
    int order = 0;

    /// Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& all();

    /// World rectangle the sprite covers (with rotation, scale and interpolation offset);
    /// an empty sprite covers a zero-size rectangle at the object's position.
    WorldBounds bounds() const;
    /// Whether a camera saw the renderer in the last visibility pass.
    bool isVisible() const { return visible_; }
    int sortingLayerIndex() const;

    /// Adds this sprite to a draw list.
    void submit(DrawList& list) const;
    /// Adds every renderer the camera can see.
    static void submitVisible(DrawList& list, const Camera& camera);
    /// Updates every renderer's visibility against all cameras and delivers onBecameInvisible;
    /// then does the same for particle effects.
    static void updateVisibility();

    void onEnable() override;
    void onDisable() override;
    ~SpriteRenderer() override;

    static void reflect(Reflect<SpriteRenderer>& r);

private:
    /// Where the sprite was last drawn and what it covered, kept while the sprite, the object's
    /// placement and the drawing offsets stay as they were: the visibility pass and the draw
    /// list both ask each frame.
    struct Placement {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec2 scale{1.0f};
        WorldBounds bounds;
        Sprite sprite; ///< held, so its data cannot give way to another at the same address
        uint32_t placementVersion = 0;
        uint64_t offsetsVersion = 0;
        bool known = false;
    };
    const Placement& placement() const;

    bool visible_ = false;
    mutable Placement placement_;
};

/// Runs the visibility pass each frame in runs that have no renderer (headless), so
/// onBecameInvisible behaves the same there as on screen. The window's renderer does this itself.
std::shared_ptr<Service> makeVisibilityService();

/// Registers "rt::Camera" and "rt::SpriteRenderer" and reads the sorting layer names from the
/// engine's project settings.
void registerPresentation(Registry& registry);

/// Applies project.json's "sortingLayers" (a list of names, first is the default) to
/// SortingLayers; a malformed list is logged and leaves the names unchanged.
void applySortingLayers(const Json& project);

} // namespace rt
