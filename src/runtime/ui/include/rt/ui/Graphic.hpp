#pragma once
/// UI graphics and the mesh-modifier hook.
///
/// A Graphic (Text, Image) builds its vertex list in its own frame (canvas units, y up, origin at
/// the pivot) whenever something it is built from changes, then hands the list to every enabled
/// MeshEffect on the same object, in component order, before it is drawn. Effects may change,
/// grow or replace the list. Shadow is the toolkit's shadow effect; outline effects derive from it
/// and reuse its shadow pass.
#include "rt/render/Draw.hpp"
#include "rt/render/Sprite.hpp"
#include "rt/ui/Layout.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

/// Something a canvas draws: a triangle list in the object's UI rectangle.
class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true; ///< whether pointers hit it (and what lies beneath is blocked)

    /// Asks for the vertex list to be built again before the next draw.
    void setVerticesDirty() { dirty_ = true; }
    /// The vertex list for the object's current rectangle, rebuilt and run through the mesh
    /// effects when anything it depends on changed.
    const std::vector<Vertex>& mesh();
    const std::vector<Vertex>& mesh(const Rect& rect);
    /// Atlas or in-memory image the vertices' UVs refer to; empty for plain colour.
    virtual std::string_view texture() const = 0;

    /// Colour multiplied into every vertex at draw time (a selectable's state tint); it does not
    /// cause a rebuild.
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }

protected:
    /// Appends the graphic's own vertices for rect (in the object's frame).
    virtual void populateMesh(const Rect& rect, std::vector<Vertex>& out) = 0;
    /// Whether a field the vertices are built from changed since rememberSource.
    virtual bool sourceChanged() const = 0;
    virtual void rememberSource() = 0;

    template <class T>
    static void reflectGraphic(Reflect<T>& r) {
        r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    uint64_t effectsKey() const;

    std::vector<Vertex> mesh_;
    Rect builtRect_;
    uint64_t builtEffectsKey_ = 0;
    bool dirty_ = true;
    Color tint_{1.0f};
};

/// Base of the effects that rework a graphic's vertex list before it is drawn.
class MeshEffect : public Component {
public:
    /// Called on every rebuild of the graphic on the same object, with its vertex list (triangle
    /// list, object frame, canvas units, y up).
    virtual void modifyMesh(std::vector<Vertex>& vertices) = 0;
    /// Enabled on an active object.
    bool isActive() const { return isActiveAndEnabled(); }
    /// The graphic on the same object, or nullptr.
    Graphic* graphic() const;
};

/// Draws a tinted, offset copy of the graphic underneath it.
class Shadow : public MeshEffect {
public:
    template <class T>
    static void reflect(Reflect<T>& r) {
        r.field("effectColor", &Shadow::effectColor_)
            .field("effectDistance", &Shadow::effectDistance_)
            .field("useGraphicAlpha", &Shadow::useGraphicAlpha_);
    }

    void modifyMesh(std::vector<Vertex>& vertices) override;

    const Color& effectColor() const { return effectColor_; }
    void setEffectColor(const Color& color);
    const Vec2& effectDistance() const { return effectDistance_; }
    void setEffectDistance(const Vec2& distance);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool use);

protected:
    /// The shadow pass over [start, end): for each index in order, appends an unchanged copy of
    /// the vertex to the end of the list, then moves the vertex at the index by (x, y) and gives it
    /// colour (its alpha times the vertex alpha when useGraphicAlpha). The list grows by
    /// end - start, and the unchanged copies land after the shadow block, so they draw on top.
    void applyShadow(std::vector<Vertex>& vertices, const Color& colour, size_t start, size_t end, float x,
                     float y) const;
    /// Asks the graphic (if any) for a rebuild, after a setting changed.
    void refreshGraphic() const;

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

/// How an Image shows only part of itself.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"None", "Horizontal", "Vertical", "Radial360"};
};

/// A sprite (or, without one, a plain colour) stretched over the rectangle, optionally filled in
/// part: Horizontal from the left (fillOrigin 1: right), Vertical from the bottom (1: top),
/// Radial360 a sweep around the centre starting at the bottom (1 right, 2 top, 3 left), clockwise
/// unless fillClockwise is false. The sweep is measured in the rectangle's normalised square, so a
/// fill of 0.25 covers a quarter of any rectangle.
class Image : public Graphic {
public:
    static void reflect(Reflect<Image>& r);

    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f; ///< 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;

    std::string_view texture() const override;

protected:
    void populateMesh(const Rect& rect, std::vector<Vertex>& out) override;
    bool sourceChanged() const override;
    void rememberSource() override;

private:
    struct Source {
        Sprite sprite;
        Color color{1.0f};
        FillMethod fillMethod = FillMethod::None;
        float fillAmount = 1.0f;
        int fillOrigin = 0;
        bool fillClockwise = true;
    };
    Source built_;
};

} // namespace rt
