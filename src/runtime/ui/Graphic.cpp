#include "rt/ui/Graphic.hpp"

#include "rt/core/CallGuard.hpp"
#include "rt/core/GameObject.hpp"

#include <cmath>

namespace rt {

// ---- Graphic ------------------------------------------------------------------------------------

const std::vector<Vertex>& Graphic::mesh() { return mesh(uiFrame(gameObject()).rect); }

const std::vector<Vertex>& Graphic::mesh(const Rect& rect) {
    const uint64_t effects = effectsKey();
    if (!dirty_ && rect == builtRect_ && effects == builtEffectsKey_ && !sourceChanged()) return mesh_;
    mesh_.clear();
    populateMesh(rect, mesh_);
    rememberSource();
    builtRect_ = rect;
    builtEffectsKey_ = effects;
    // Cleared before the effects run, so an effect that asks for a rebuild while it works does not
    // cause one every frame.
    dirty_ = false;
    for (const auto& c : gameObject().components()) {
        auto* effect = dynamic_cast<MeshEffect*>(c.get());
        if (!effect || !effect->isActive()) continue;
        detail::guarded(effect, "modifyMesh", [&] { effect->modifyMesh(mesh_); });
    }
    return mesh_;
}

uint64_t Graphic::effectsKey() const {
    // Which effects sit on the object and which of them are active: adding, removing, enabling or
    // disabling one changes the key and so rebuilds the mesh.
    uint64_t key = 1469598103934665603ull;
    for (const auto& c : gameObject().components()) {
        const auto* effect = dynamic_cast<const MeshEffect*>(c.get());
        if (!effect) continue;
        key = (key ^ reinterpret_cast<uintptr_t>(effect)) * 1099511628211ull;
        key = (key ^ (effect->isActive() ? 1u : 2u)) * 1099511628211ull;
    }
    return key;
}

// ---- MeshEffect and Shadow ----------------------------------------------------------------------

Graphic* MeshEffect::graphic() const { return gameObject().getComponent<Graphic>(); }

void Shadow::modifyMesh(std::vector<Vertex>& vertices) {
    if (!isActive()) return;
    applyShadow(vertices, effectColor_, 0, vertices.size(), effectDistance_.x, effectDistance_.y);
}

void Shadow::applyShadow(std::vector<Vertex>& vertices, const Color& colour, size_t start, size_t end, float x,
                         float y) const {
    end = std::min(end, vertices.size());
    if (start >= end) return;
    vertices.reserve(vertices.size() + (end - start));
    for (size_t i = start; i < end; ++i) {
        vertices.push_back(vertices[i]);
        Vertex& v = vertices[i];
        v.position += Vec2(x, y);
        const float alpha = useGraphicAlpha_ ? colour.a * v.color.a : colour.a;
        v.color = Color(colour.r, colour.g, colour.b, alpha);
    }
}

void Shadow::refreshGraphic() const {
    if (Graphic* g = graphic()) g->setVerticesDirty();
}

void Shadow::setEffectColor(const Color& color) {
    effectColor_ = color;
    refreshGraphic();
}

void Shadow::setEffectDistance(const Vec2& distance) {
    effectDistance_ = distance;
    refreshGraphic();
}

void Shadow::setUseGraphicAlpha(bool use) {
    useGraphicAlpha_ = use;
    refreshGraphic();
}

// ---- Image --------------------------------------------------------------------------------------

namespace {

// Maps points of the normalised square [-1, 1]^2 onto the rectangle and onto the sprite's pixels.
struct QuadMapping {
    Rect rect;
    Vec2 uvMin{0.0f}; ///< texture pixels at the rectangle's bottom-left
    Vec2 uvMax{0.0f}; ///< texture pixels at its top-right
    Color color;

    Vertex at(const Vec2& unit) const {
        const Vec2 t = (unit + Vec2(1.0f)) * 0.5f;
        Vertex v;
        v.position = rect.min() + t * rect.size();
        v.uv = uvMin + t * (uvMax - uvMin);
        v.color = color;
        return v;
    }
    void quad(const Vec2& lo, const Vec2& hi, std::vector<Vertex>& out) const {
        const Vertex a = at(lo), b = at(Vec2(hi.x, lo.y)), c = at(hi), d = at(Vec2(lo.x, hi.y));
        out.insert(out.end(), {a, b, c, a, c, d});
    }
};

// Point where a ray from the centre at this angle leaves the square.
Vec2 onSquare(float radians) {
    const Vec2 d(std::cos(radians), std::sin(radians));
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

void radialFill(const QuadMapping& map, float amount, int origin, bool clockwise, std::vector<Vertex>& out) {
    constexpr float kEpsilon = 1e-5f;
    static constexpr float kStartAngles[] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi}; // bottom, right, top, left
    const float start = kStartAngles[((origin % 4) + 4) % 4];
    const float sweep = amount * 2.0f * kPi;
    const float sign = clockwise ? -1.0f : 1.0f;
    // The sweep starts mid-edge, so it meets a corner every quarter turn, the first after an eighth;
    // the fan around the centre bends at each corner it passes.
    Vec2 previous = onSquare(start);
    for (float t = 0.25f * kPi; t < sweep - kEpsilon; t += 0.5f * kPi) {
        const Vec2 corner = onSquare(start + sign * t);
        out.insert(out.end(), {map.at(Vec2(0.0f)), map.at(previous), map.at(corner)});
        previous = corner;
    }
    out.insert(out.end(), {map.at(Vec2(0.0f)), map.at(previous), map.at(onSquare(start + sign * sweep))});
}

} // namespace

void Image::reflect(Reflect<Image>& r) {
    reflectGraphic(r);
    r.field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
}

std::string_view Image::texture() const {
    const SpriteData* data = sprite.data();
    return data ? std::string_view(data->atlas) : std::string_view();
}

void Image::populateMesh(const Rect& rect, std::vector<Vertex>& out) {
    QuadMapping map;
    map.rect = rect;
    map.color = color;
    if (const SpriteData* s = sprite.data()) {
        // Atlas pixels run y down, the rectangle y up.
        map.uvMin = Vec2(s->x, s->y + s->h);
        map.uvMax = Vec2(s->x + s->w, s->y);
    }
    const float amount = clamp01(fillAmount);
    if (fillMethod != FillMethod::None && amount <= 0.0f) return;
    const float cut = 2.0f * amount - 1.0f; // the fill edge in the normalised square
    switch (fillMethod) {
    case FillMethod::None:
        map.quad(Vec2(-1.0f), Vec2(1.0f), out);
        break;
    case FillMethod::Horizontal:
        if (fillOrigin == 1) map.quad(Vec2(-cut, -1.0f), Vec2(1.0f), out);
        else map.quad(Vec2(-1.0f), Vec2(cut, 1.0f), out);
        break;
    case FillMethod::Vertical:
        if (fillOrigin == 1) map.quad(Vec2(-1.0f, -cut), Vec2(1.0f), out);
        else map.quad(Vec2(-1.0f), Vec2(1.0f, cut), out);
        break;
    case FillMethod::Radial360:
        radialFill(map, amount, fillOrigin, fillClockwise, out);
        break;
    }
}

bool Image::sourceChanged() const {
    return !(sprite == built_.sprite) || color != built_.color || fillMethod != built_.fillMethod ||
           fillAmount != built_.fillAmount || fillOrigin != built_.fillOrigin || fillClockwise != built_.fillClockwise;
}

void Image::rememberSource() { built_ = Source{sprite, color, fillMethod, fillAmount, fillOrigin, fillClockwise}; }

} // namespace rt
