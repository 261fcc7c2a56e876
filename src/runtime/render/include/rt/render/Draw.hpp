#pragma once
/// The frame's draw list: what world renderers (sprites, particles), canvases and the GUI pass
/// submit, and what the renderer turns into pixels. Components never see SDL: they submit here.
///
/// World items are sorted by sorting layer, then order in layer, then depth (larger z further
/// back); canvas items follow in canvas order; GUI items come last, lower GUI depth on top.
/// The list is cleared at the start of every frame's render step; its storage is kept, so a
/// steady frame does not allocate.
#include "rt/core/GameObject.hpp"
#include "rt/core/Math.hpp"
#include "rt/core/RenderPlacement.hpp"
#include "rt/render/Sprite.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct Vertex {
    Vec2 position; ///< world units for world items, canvas pixels (y down) for canvas/GUI items
    Color color{1.0f};
    Vec2 uv{0.0f};  ///< texture pixels (y down) in the item's atlas page or image
};

enum class DrawSpace : uint8_t { World, Canvas, Gui };

/// A textured (or, without a texture, plain-coloured) triangle list.
struct DrawItem {
    DrawSpace space = DrawSpace::World;
    int sortingLayer = 0;   ///< index into the project's sorting layers
    int order = 0;          ///< order in layer (canvas: canvas order)
    float depth = 0.0f;     ///< world z, or GUI depth
    uint32_t sequence = 0;  ///< submission order, the final tie-break
    std::string_view texture; ///< atlas or font page name; empty for plain colour
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0; ///< a multiple of 3
    bool opaque = false;      ///< replaces what it covers: drawn without blending
};

class DrawList {
public:
    static DrawList& frame();

    void clear();
    /// Adds a triangle list; vertices are copied.
    void add(DrawItem item, const Vertex* vertices, uint32_t count);
    /// Whether quads may be cut: a sprite drawn over its visible box only, what opaque tiles hide
    /// left out. On unless the renderer picks each pixel's texel by its triangle's own corners
    /// (SDL's software rasteriser), where a cut moves a sharp edge by a texel; the render service
    /// sets it every frame.
    bool quadCuts() const { return quadCuts_; }
    void setQuadCuts(bool on) { quadCuts_ = on; }
    /// Adds a sprite as a quad: position is where its pivot lands, scale may be negative to flip.
    /// With the savings on it is drawn without blending when it is opaque in a colour of full
    /// alpha, and (with quad cuts) over its visible box only.
    void addSprite(const Sprite& sprite, DrawSpace space, const Vec3& position, const Quat& rotation,
                   const Vec2& scale, const Color& color, int sortingLayer, int order);

    /// Marks what opaque world items about to be added hide of everything drawn before them: over
    /// each column between edgesX[i] and edgesX[i + 1] (world x, ascending), all that the view
    /// shows from its bottom edge up to tops[i] (world y). Call it just before adding those items.
    void addCover(const float* edgesX, const float* tops, int columns);
    /// With the savings and quad cuts on, drops the parts of axis-aligned world quads (sprites, tiles) that a
    /// cover drawn after them hides, cutting a quad into the strips left above the cover; call
    /// it after sort(). Other triangles are left as they are.
    void cutCovered();

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    /// Items in drawing order (back to front), stable for equal keys.
    void sort();

private:
    struct Cover {
        uint32_t sequence = 0; ///< of the first item drawn over what it hides
        uint32_t firstColumn = 0;
        uint32_t columns = 0;
    };
    void cutItem(DrawItem& item, const float* edgesX, const float* tops, uint32_t columns);

    std::vector<DrawItem> items_;
    std::vector<Vertex> vertices_;
    uint32_t sequence_ = 0;
    std::vector<Cover> covers_;
    std::vector<float> coverEdges_; ///< columns + 1 edges per cover
    std::vector<float> coverTops_;  ///< one top per column
    bool quadCuts_ = true;
};

/// Drawing less where the picture cannot change: items whose every vertex is fully transparent
/// (a cleared fader, a zero-alpha image) are left out, opaque quads (plain colour, or opaque
/// sprites and tiles in a colour of full alpha) replace what they cover instead of blending,
/// sprites are drawn over their visible box and what opaque tiles hide is not drawn (both with
/// DrawList::quadCuts).
/// On unless switched off (tests compare the picture both ways).
namespace DrawSavings {
bool enabled();
void setEnabled(bool on);
}

/// In-memory RGBA images the renderer can draw from beside the atlas files (font pages,
/// generated pictures). Draw items name them in DrawItem::texture; UVs are in image pixels.
namespace Textures {
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< width * height * 4 bytes, rows top to bottom
    uint32_t version = 0;      ///< grows on every replacement, so the renderer re-uploads
};
void addImage(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
/// The image of this name, or nullptr (the renderer then looks for an atlas file).
const Image* image(std::string_view name);
}

namespace SortingLayers {
/// Index of a sorting layer name from project.json ("" and unknown names give 0, the default).
int byName(std::string_view name);
const std::string& name(int index);
void setNames(std::vector<std::string> names);
}

} // namespace rt
