#pragma once
/// Drawing a grid of tile sprites as one component, and layers that scroll slower or faster than
/// the camera.
///
/// A map's tile layer becomes one object with a TileLayer: cell (0, 0) is the bottom-left cell,
/// its bottom-left corner at the object's position, each cell `cellSize` world units square.
/// Every cell's sprite is stretched over its cell exactly (the sprite's pivot and pixel size do
/// not matter), and neighbouring cells share their edges exactly, so no seam shows between them.
/// Only the object's position counts: its rotation and scale are not applied to tile layers.
/// Only the cells a camera sees are submitted, so a long level costs what the screen shows.
///
/// Parallax shifts how its object and everything below it are drawn (never where they are):
/// by the main camera's position times (1 - factor), measured from `origin`. A factor of 1 moves
/// with the world, 0 stays fixed on the screen, 0.5 scrolls at half speed. The shift is worked
/// out while the frame is rendered, after every update and lateUpdate has moved the camera, and
/// applies to the culling of what lies below as well; runs without a renderer never see it.
/// Parallax layers inside one another add their shifts.
#include "rt/render/Camera.hpp"
#include "rt/render/Sprite.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DrawList;
class Registry;

class TileLayer : public Component {
public:
    struct Cell {
        int16_t sprite = -1; ///< index into the palette; -1 is empty
        bool flipX = false;
        bool flipY = false;
    };

    /// What setGrid installs; never changed afterwards, so copies of a layer share it.
    struct Grid {
        int width = 0;
        int height = 0;
        float cellSize = 1.0f;
        std::vector<Sprite> palette;
        std::vector<Cell> cells;
    };

    /// Tint multiplied into every tile.
    Color color{1.0f};
    /// Sorting layer name, as for SpriteRenderer; empty is the default layer.
    std::string sortingLayer;
    /// Order within the sorting layer; higher draws in front.
    int order = 0;

    /// Replaces the grid: cells has width * height entries, row by row from the bottom row up.
    /// A grid whose sizes do not fit is logged and leaves the layer empty; cells naming a sprite
    /// outside the palette are logged and drawn empty.
    void setGrid(int width, int height, float cellSize, std::vector<Sprite> palette, std::vector<Cell> cells);
    int width() const { return grid_ ? grid_->width : 0; }
    int height() const { return grid_ ? grid_->height : 0; }
    float cellSize() const { return grid_ ? grid_->cellSize : 1.0f; }
    /// The cell at column x, row y (0, 0 bottom-left); an empty cell outside the grid.
    const Cell& cell(int x, int y) const;
    /// World rectangle of the whole grid (with the interpolation/parallax offset).
    WorldBounds bounds() const;

    /// Adds the cells inside the camera's view, as few draw items as the atlas pages allow.
    void submit(DrawList& list, const Camera& camera) const;
    /// Every enabled tile layer on an active object, in the order they were enabled.
    static const std::vector<TileLayer*>& all();
    /// Adds the visible cells of every tile layer.
    static void submitVisible(DrawList& list, const Camera& camera);

    void onEnable() override;
    void onDisable() override;
    ~TileLayer() override;

    static void reflect(Reflect<TileLayer>& r);

private:
    int sortingLayerIndex() const;

    std::shared_ptr<const Grid> grid_;
};

class Parallax : public Component {
public:
    /// How much of the camera's movement the layer follows, per axis.
    Vec2 factor{1.0f};
    /// Camera position at which the layer is drawn where it stands.
    Vec2 origin{0.0f};

    /// How far from its place the layer is drawn while the camera looks at cameraPosition.
    Vec2 shift(const Vec2& cameraPosition) const { return (cameraPosition - origin) * (Vec2(1.0f) - factor); }

    /// Renderer side: draws every enabled layer shifted for the camera the frame goes through,
    /// added to the offsets physics set (RenderPlacement), until removeShifts. A layer holding
    /// that camera is left alone: it would chase itself.
    static void applyShifts(const Camera& camera);
    /// Puts back the offsets as they were before applyShifts.
    static void removeShifts();

    void onEnable() override;
    void onDisable() override;
    ~Parallax() override;

    static void reflect(Reflect<Parallax>& r);
};

/// The grid in dumps: {"width", "height", "cellSize"}, without the cells. Documents cannot set
/// it (the map loader does, through setGrid); copies share it.
template <>
struct FieldCodec<std::shared_ptr<const TileLayer::Grid>> {
    static std::string read(const Json& j, std::shared_ptr<const TileLayer::Grid>& out, LoadContext&);
    static Json write(const std::shared_ptr<const TileLayer::Grid>& v);
    static void copy(std::shared_ptr<const TileLayer::Grid>& dst, const std::shared_ptr<const TileLayer::Grid>& src,
                     LoadContext&) {
        dst = src;
    }
};

/// Registers "rt::TileLayer" and "rt::Parallax".
void registerTileLayers(Registry& registry);

} // namespace rt
