#include "rt/render/SpriteRenderer.hpp"

#include "rt/core/CallGuard.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "Visibility.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Particles.hpp"

#include <algorithm>
#include <limits>
#include <set>

namespace rt {
namespace {

std::vector<SpriteRenderer*>& enabledRenderers() {
    static std::vector<SpriteRenderer*> list;
    return list;
}

// Runs the visibility pass and draws nothing.
class VisibilityService : public Service {
public:
    void render(Scene&) override { SpriteRenderer::updateVisibility(); }
};

}

void notifyBecameInvisible(GameObject& object) {
    if (object.destroying()) return;
    // By index: a callback may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        // Refers to the component itself and not to its slot in the list, so the reference holds
        // if a callback makes the list grow.
        Component& c = *object.components()[i];
        if (!c.overrides(CallPoint::OnBecameInvisible) || !c.isActiveAndEnabled()) continue;
        detail::guarded(&c, callPointName(CallPoint::OnBecameInvisible), [&c] { c.onBecameInvisible(); });
    }
}

const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return enabledRenderers(); }

void SpriteRenderer::onEnable() {
    auto& list = enabledRenderers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void SpriteRenderer::onDisable() {
    std::erase(enabledRenderers(), this);
    // A renderer coming back starts unseen, so only a fresh exit from view counts.
    visible_ = false;
}

SpriteRenderer::~SpriteRenderer() { std::erase(enabledRenderers(), this); }

const SpriteRenderer::Placement& SpriteRenderer::placement() const {
    const GameObject& object = gameObject();
    Placement& p = placement_;
    const SpriteData* s = sprite.data();
    if (p.known && p.sprite.data() == s && p.placementVersion == object.placementVersion() &&
        p.offsetsVersion == RenderPlacement::version()) {
        return p;
    }
    p.known = true;
    p.sprite = sprite;
    p.placementVersion = object.placementVersion();
    p.offsetsVersion = RenderPlacement::version();
    const Vec3 scale = object.lossyScale();
    p.position = object.position() + RenderPlacement::offset(object);
    p.rotation = object.rotation();
    p.scale = Vec2(scale.x, scale.y);
    if (!s) {
        p.bounds = {Vec2(p.position), Vec2(p.position)};
        return p;
    }
    const Vec2 size = s->size();
    const Vec2 origin = -s->pivot * size;
    const Vec2 corners[4] = {origin, origin + Vec2(size.x, 0.0f), origin + size, origin + Vec2(0.0f, size.y)};
    WorldBounds& b = p.bounds;
    b = {Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
    for (const Vec2& corner : corners) {
        const Vec3 world = p.rotation * Vec3(corner * p.scale, 0.0f) + p.position;
        b.min = glm::min(b.min, Vec2(world));
        b.max = glm::max(b.max, Vec2(world));
    }
    return p;
}

WorldBounds SpriteRenderer::bounds() const { return placement().bounds; }

int SpriteRenderer::sortingLayerIndex() const {
    // byName gives 0 for names it does not know, so "Default" falls back to the first layer.
    if (sortingLayer.empty()) return SortingLayers::byName("Default");
    const int index = SortingLayers::byName(sortingLayer);
    // Index 0 can mean either the first layer or an unknown name, and comparing with that layer's
    // name tells them apart. The set is shared by all renderers, so a wrong name is logged once,
    // for the first object that uses it.
    if (index == 0 && sortingLayer != SortingLayers::name(0)) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(sortingLayer).second) {
            log("SpriteRenderer on '" + gameObject().path() + "': sorting layer '" + sortingLayer +
                "' is not in project.json; drawing it on the default layer");
        }
    }
    return index;
}

void SpriteRenderer::submit(DrawList& list) const {
    if (sprite.empty()) return;
    const Placement& p = placement();
    list.addSprite(sprite, DrawSpace::World, p.position, p.rotation, p.scale, color, sortingLayerIndex(), order);
}

void SpriteRenderer::submitVisible(DrawList& list, const Camera& camera) {
    const WorldBounds view = camera.viewBounds();
    for (const SpriteRenderer* renderer : enabledRenderers()) {
        if (!renderer->sprite.empty() && view.overlaps(renderer->bounds())) renderer->submit(list);
    }
}

void SpriteRenderer::updateVisibility() {
    // Callbacks may enable, disable or destroy renderers, so collect first and call after.
    static std::vector<Ref<SpriteRenderer>> leaving;
    leaving.clear();
    const auto& cameras = Camera::all();
    for (SpriteRenderer* renderer : enabledRenderers()) {
        bool seen = false;
        if (!renderer->sprite.empty()) {
            const WorldBounds b = renderer->bounds();
            seen = std::any_of(cameras.begin(), cameras.end(), [&b](const Camera* c) { return c->isVisible(b); });
        }
        if (renderer->visible_ && !seen) leaving.emplace_back(renderer);
        renderer->visible_ = seen;
    }
    for (const auto& ref : leaving) {
        if (SpriteRenderer* renderer = ref.get()) notifyBecameInvisible(renderer->gameObject());
    }
    leaving.clear();
    ParticleEffect::updateVisibility();
}

void SpriteRenderer::reflect(Reflect<SpriteRenderer>& r) {
    r.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("order", &SpriteRenderer::order);
}

std::shared_ptr<Service> makeVisibilityService() { return std::make_shared<VisibilityService>(); }

// Replaces the layer names only when the whole list is valid. A missing field is silently
// accepted, a malformed one is logged, and both leave the current names in place.
void applySortingLayers(const Json& project) {
    if (!project.is_object() || !project.contains("sortingLayers")) return;
    const Json& layers = project["sortingLayers"];
    std::vector<std::string> names;
    const bool wellFormed = layers.is_array() && !layers.empty() &&
                            std::all_of(layers.begin(), layers.end(), [](const Json& j) { return j.is_string(); });
    if (!wellFormed) {
        log("project.json: field 'sortingLayers': expected a non-empty list of sorting layer names");
        return;
    }
    for (const Json& name : layers) names.push_back(name.get<std::string>());
    SortingLayers::setNames(std::move(names));
}

void registerPresentation(Registry& registry) {
    registry.add<Camera>("rt::Camera");
    registry.add<SpriteRenderer>("rt::SpriteRenderer");
    // Applies the layers at registration, so names resolve even before a scene is loaded or when
    // no render service runs.
    applySortingLayers(Engine::instance().project());
}

} // namespace rt
