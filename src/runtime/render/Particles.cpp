#include "rt/render/Particles.hpp"

#include "rt/core/Random.hpp"
#include "rt/core/Time.hpp"
#include "Visibility.hpp"
#include "rt/render/Camera.hpp"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Far more than any effect needs; keeps a typo in data from reserving gigabytes.
constexpr int kPoolLimit = 10000;
// Continuous emission adds up fractions of particles; this keeps 60 steps of 1/6 at 10, not 9.
constexpr float kEmitEpsilon = 1e-4f;
constexpr float kMostDue = 1e6f;

std::vector<ParticleEffect*>& enabledEffects() {
    // Never destroyed: effects still alive at exit unregister from it in their destructors.
    static auto* effects = new std::vector<ParticleEffect*>();
    return *effects;
}

// Does nothing for an effect that is not listed. That matters because onDisable and the destructor
// both call it, so the second call usually finds nothing.
void unregister(ParticleEffect* effect) {
    auto& effects = enabledEffects();
    if (auto it = std::find(effects.begin(), effects.end(), effect); it != effects.end()) effects.erase(it);
}

// Turns a 2D vector by a full 3D rotation and drops z, so a tilt out of the plane shortens the
// result.
Vec2 rotated(const Quat& rotation, const Vec2& v) {
    const Vec3 r = rotation * Vec3(v, 0.0f);
    return Vec2(r.x, r.y);
}

Vec2 direction(float degrees) {
    const float radians = degrees * kDegToRad;
    return Vec2(std::cos(radians), std::sin(radians));
}

} // namespace

float FloatRange::pick() const {
    // A fixed value draws nothing, so constant effects leave the game's random sequence alone.
    return min == max ? min : Random::range(min, max);
}

std::string FieldCodec<FloatRange>::read(const Json& j, FloatRange& out, LoadContext&) {
    // Read as floats are read everywhere: a value a float cannot hold is refused, not infinite.
    if (const auto value = detail::finiteFloat(j)) {
        out = FloatRange(*value);
        return {};
    }
    float range[2] = {0.0f, 0.0f};
    if (detail::readFloats(j, range, 2, 2).empty()) {
        out = FloatRange(range[0], range[1]);
        return {};
    }
    return "a number or [min, max] from -3.4e38 to 3.4e38, got " + detail::describe(j);
}

// Writes the shortest form that read accepts, so a fixed value of 2 comes back as 2 and not as [2,
// 2].
Json FieldCodec<FloatRange>::write(const FloatRange& v) {
    if (v.min == v.max) return v.min;
    return Json::array({v.min, v.max});
}

// Runs again on each emit, so a changed maxParticles takes effect at the next emission. Shrinking
// cuts off the tail, and alive_ must follow or later loops would index past the end: 50 alive with
// a new size of 20 leaves the first 20.
void ParticleEffect::ensurePool() {
    const size_t size = static_cast<size_t>(clamp(maxParticles, 0, kPoolLimit));
    if (particles_.size() == size) return;
    particles_.resize(size);
    alive_ = std::min(alive_, static_cast<int>(size));
}

// Restarts the clock and drops any owed fraction of a particle, but particles already alive carry
// on.
void ParticleEffect::play() {
    playing_ = true;
    finished_ = false;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
}

// Ends emission only; living particles still age and fade out through simulate.
void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::clear() { alive_ = 0; }

// Emits what fits: with 100 slots and 95 alive, a request for 10 spawns 5. A negative count spawns
// none.
void ParticleEffect::emit(int count) {
    ensurePool();
    const int room = static_cast<int>(particles_.size()) - alive_;
    for (int i = 0, n = std::min(count, room); i < n; ++i) spawn();
}

// Needs a free slot at alive_, which emit guarantees. The slot may hold a dead particle's values,
// so every field in use is set again here.
void ParticleEffect::spawn() {
    Particle& p = particles_[alive_++];
    p.age = 0.0f;
    p.lifetime = lifetime.pick();
    const float speed = startSpeed.pick();
    p.size = startSize.pick();
    // Offset and direction in the emitter's own frame, up being the cone's axis.
    Vec2 offset(0.0f);
    Vec2 heading;
    switch (shape) {
    case ParticleShape::Point:
        heading = direction(Random::range(0.0f, 360.0f));
        break;
    case ParticleShape::Circle:
        offset = Random::insideUnitCircle() * shapeRadius;
        // An offset at the very centre has no direction and normalizing it would divide by zero,
        // so a random heading is used, as with a radius of 0.
        heading = length(offset) > 1e-6f ? normalize(offset) : direction(Random::range(0.0f, 360.0f));
        break;
    case ParticleShape::Cone:
        // coneAngle is the half-angle: 25 gives headings from 65 to 115 degrees, around straight
        // up.
        heading = direction(90.0f + Random::range(-coneAngle, coneAngle));
        if (shapeRadius > 0.0f) offset.x = Random::range(-shapeRadius, shapeRadius);
        break;
    }
    // World particles take the emitter's pose once, at birth, and then move independently of it.
    // Local ones keep emitter coordinates, and submit applies the current pose each time, so they
    // follow the emitter.
    if (simulationSpace == SimulationSpace::World) {
        const GameObject& emitter = gameObject();
        const Quat rotation = emitter.rotation();
        p.position = Vec2(emitter.position()) + rotated(rotation, offset);
        p.velocity = rotated(rotation, heading) * speed;
    } else {
        p.position = offset;
        p.velocity = heading * speed;
    }
}

void ParticleEffect::simulate(float dt) {
    Vec2 fall(0.0f, -gravity);
    if (simulationSpace == SimulationSpace::Local && gravity != 0.0f) {
        // Gravity pulls down in the world, whichever way the emitter is turned.
        fall = rotated(glm::inverse(gameObject().rotation()), fall);
    }
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, and i stays put so that the moved one is
            // also aged this step. This is cheap but does not keep the particles in birth order.
            p = particles_[--alive_];
            continue;
        }
        // Velocity changes before position: from rest with gravity 10 and dt 0.1, velocity becomes
        // -1 and the particle drops 0.1 in the same step.
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleEffect::update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    simulate(dt);
    if (playing_ && !finished_) {
        float emitting = dt;
        if (!looping && duration - time_ < dt) emitting = std::max(0.0f, duration - time_);
        time_ += dt;
        if (emissionEnabled && rate > 0.0f) {
            // A rate past what any buffer holds emits a full buffer; the bound keeps the count an int.
            emitDebt_ = std::min(emitDebt_ + rate * emitting, kMostDue);
            const int due = static_cast<int>(std::floor(emitDebt_ + kEmitEpsilon));
            emitDebt_ -= static_cast<float>(due);
            emit(due);
        }
        if (time_ >= duration) {
            if (!looping) finished_ = true;
            else if (duration > 0.0f) time_ = std::fmod(time_, duration);
        }
    }
    if (finished_ && alive_ == 0) playing_ = false;
}

void ParticleEffect::submit(DrawList& list) const {
    if (alive_ == 0) return;
    const SpriteData* s = sprite.data();
    const bool textured = s && s->w > 0 && s->h > 0;
    // Particle size is the width, and height follows the sprite: a 64 by 32 sprite at size 2 is
    // drawn 2 wide and 1 high.
    const float aspect = textured ? static_cast<float>(s->h) / static_cast<float>(s->w) : 1.0f;
    Vec2 uv[4] = {Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f)};
    if (textured) {
        // Atlas pixels, y down, bottom-left corner first (as DrawList::addSprite lays them).
        const float u0 = static_cast<float>(s->x), u1 = static_cast<float>(s->x + s->w);
        const float v0 = static_cast<float>(s->y + s->h), v1 = static_cast<float>(s->y);
        uv[0] = Vec2(u0, v0);
        uv[1] = Vec2(u1, v0);
        uv[2] = Vec2(u1, v1);
        uv[3] = Vec2(u0, v1);
    }
    const GameObject& emitter = gameObject();
    const Vec3 origin = emitter.position();
    const Quat rotation = emitter.rotation();
    const bool local = simulationSpace == SimulationSpace::Local;
    vertices_.resize(static_cast<size_t>(alive_) * 6);
    Vertex* out = vertices_.data();
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        // A lifetime of 0 would divide by zero; such a particle is shown in its end state.
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        const float half = 0.5f * p.size * rt::lerp(1.0f, endSizeScale, t);
        const Color color = rt::lerp(startColor, endColor, t);
        const Vec2 centre = local ? Vec2(origin) + rotated(rotation, p.position) : p.position;
        // Corners are offset along the world axes, so the quads stay upright however the emitter
        // is turned. Their order must match uv.
        const Vec2 corners[4] = {centre + Vec2(-half, -half * aspect), centre + Vec2(half, -half * aspect),
                                 centre + Vec2(half, half * aspect), centre + Vec2(-half, half * aspect)};
        static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
        for (int k : kTriangles) *out++ = Vertex{corners[k], color, uv[k]};
    }
    DrawItem item;
    item.space = DrawSpace::World;
    item.sortingLayer = SortingLayers::byName(sortingLayer);
    item.order = order;
    item.depth = origin.z;
    if (textured) item.texture = s->atlas;
    list.add(item, vertices_.data(), static_cast<uint32_t>(vertices_.size()));
}

WorldBounds ParticleEffect::bounds() const {
    const GameObject& emitter = gameObject();
    const Vec2 origin(emitter.position());
    WorldBounds b{origin, origin};
    const bool local = simulationSpace == SimulationSpace::Local;
    const Quat rotation = emitter.rotation();
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        const Vec2 centre = local ? origin + rotated(rotation, p.position) : p.position;
        // Half the largest size the particle reaches, ignoring the sprite's aspect: a little
        // generous, never too small.
        const float half = 0.5f * p.size * std::max(1.0f, std::fabs(endSizeScale));
        b.min = glm::min(b.min, centre - Vec2(half));
        b.max = glm::max(b.max, centre + Vec2(half));
    }
    return b;
}

void ParticleEffect::updateVisibility() {
    // Callbacks may enable, disable or destroy effects, so collect first and call after.
    static std::vector<Ref<ParticleEffect>> leaving;
    leaving.clear();
    const auto& cameras = Camera::all();
    for (ParticleEffect* effect : enabledEffects()) {
        const WorldBounds b = effect->bounds();
        const bool seen = std::any_of(cameras.begin(), cameras.end(), [&b](const Camera* c) { return c->isVisible(b); });
        if (effect->visible_ && !seen) leaving.emplace_back(effect);
        effect->visible_ = seen;
    }
    for (const auto& ref : leaving) {
        if (ParticleEffect* effect = ref.get()) notifyBecameInvisible(effect->gameObject());
    }
    leaving.clear();
}

const std::vector<ParticleEffect*>& ParticleEffect::all() { return enabledEffects(); }

void ParticleEffect::submitAll(DrawList& list) {
    for (const ParticleEffect* effect : enabledEffects()) effect->submit(list);
}

void ParticleEffect::awake() { ensurePool(); }

void ParticleEffect::onEnable() {
    enabledEffects().push_back(this);
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
    unregister(this);
    stop();
    clear();
    // An effect coming back starts unseen, so only a fresh exit from view counts.
    visible_ = false;
}

ParticleEffect::~ParticleEffect() { unregister(this); }

void ParticleEffect::reflect(Reflect<ParticleEffect>& r) {
    r.field("playOnAwake", &ParticleEffect::playOnAwake)
        .field("duration", &ParticleEffect::duration)
        .field("looping", &ParticleEffect::looping)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSizeScale", &ParticleEffect::endSizeScale)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("gravity", &ParticleEffect::gravity)
        .field("emissionEnabled", &ParticleEffect::emissionEnabled)
        .field("rate", &ParticleEffect::rate)
        .field("shape", &ParticleEffect::shape)
        .field("shapeRadius", &ParticleEffect::shapeRadius)
        .field("coneAngle", &ParticleEffect::coneAngle)
        .field("simulationSpace", &ParticleEffect::simulationSpace)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("sprite", &ParticleEffect::sprite)
        .field("sortingLayer", &ParticleEffect::sortingLayer)
        .field("order", &ParticleEffect::order)
        .field("playing", &ParticleEffect::playing_)
        .op("play", &ParticleEffect::play)
        .op("stop", &ParticleEffect::stop)
        .op("clear", &ParticleEffect::clear)
        .op("emit", &ParticleEffect::emit);
}

void registerParticles(Registry& registry) {
    registry.add<ParticleEffect>("rt::ParticleEffect");
    // The static initializer runs once, so registering into several registries still adds a single
    // hook; a second one would draw every effect twice.
    static const bool hooked = [] {
        RenderHooks::add([](DrawList& list, const Camera&) { ParticleEffect::submitAll(list); });
        return true;
    }();
    (void)hooked;
}

} // namespace rt
