#pragma once
/// Particle effects: short-lived sprites emitted from an object for dust, sparks, smoke and
/// pickup flashes.
///
/// An effect plays for `duration` seconds (forever when looping), emitting `rate` particles per
/// second while continuous emission is on; emit(count) adds particles at once whether or not it
/// plays. Each particle starts at the emitter's shape with a speed, size and lifetime drawn from
/// their ranges, falls with `gravity`, fades from startColor to endColor, and dies at the end of
/// its lifetime. Particles live in a fixed pool of maxParticles made when the effect wakes, so
/// emitting never allocates; particles beyond the pool are dropped. Randomness comes from
/// rt::Random, so headless runs repeat. Time is the scaled frame time.
///
/// Every enabled effect draws its live particles as one world draw item with its sorting layer and
/// order, at the emitter's depth. Like a sprite renderer, an effect that a camera has seen and then
/// no camera sees tells the components on its object through onBecameInvisible.
#include "rt/core/Reflect.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Sprite.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

/// A value drawn uniformly between min and max for each particle. Written as a number (both
/// ends the same) or as [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float pick() const;
};

template <>
struct FieldCodec<FloatRange> {
    static std::string read(const Json& j, FloatRange& out, LoadContext&);
    static Json write(const FloatRange& v);
    static void copy(FloatRange& dst, const FloatRange& src, LoadContext&) { dst = src; }
};

/// Where particles start and which way they fly. The emitter's up direction is the cone's axis.
enum class ParticleShape : uint8_t {
    Point,  ///< at the emitter, in any direction
    Circle, ///< anywhere inside shapeRadius, away from the centre
    Cone    ///< within coneAngle degrees either side of up, from a base line 2 * shapeRadius wide
};
template <>
struct EnumNames<ParticleShape> {
    static constexpr const char* names[] = {"point", "circle", "cone"};
};

/// World: particles stay where they were emitted when the emitter moves. Local: they move with it.
enum class SimulationSpace : uint8_t { Local, World };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr const char* names[] = {"local", "world"};
};

class ParticleEffect : public Component {
public:
    bool playOnAwake = true;     ///< plays whenever the effect is enabled on an active object
    float duration = 5.0f;       ///< seconds of emission per play
    bool looping = true;         ///< emission starts over at the end of duration
    FloatRange lifetime{1.0f};   ///< seconds each particle lives
    FloatRange startSpeed{2.0f}; ///< world units per second
    FloatRange startSize{0.25f}; ///< width in world units
    float endSizeScale = 1.0f;   ///< size multiplier reached at the end of a particle's life
    Color startColor{1.0f};
    Color endColor{1.0f};        ///< colour at the end of a particle's life (alpha 0 fades out)
    float gravity = 0.0f;        ///< downward acceleration, world units per second squared
    bool emissionEnabled = true; ///< continuous emission while playing
    float rate = 10.0f;          ///< particles per second of continuous emission
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 100;
    Sprite sprite;               ///< drawn for each particle; without one, a plain square
    std::string sortingLayer;    ///< sorting layer name; empty is the default layer
    int order = 0;

    /// Starts (or restarts) emission from the beginning of the duration.
    void play();
    /// Ends emission; particles already out live to the end of their lifetime.
    void stop();
    /// Removes every live particle at once.
    void clear();
    /// From play until stop, or until a non-looping effect's duration ended and its last particle died.
    bool isPlaying() const { return playing_; }
    /// Whether continuous emission is running now.
    bool isEmitting() const { return playing_ && !finished_ && emissionEnabled; }
    /// Emits count particles now, as far as the pool has room.
    void emit(int count);
    /// Number of live particles.
    int particleCount() const { return alive_; }
    /// Seconds of the current play so far.
    float playTime() const { return time_; }

    /// World rectangle of the emitter and its live particles.
    WorldBounds bounds() const;
    /// Whether a camera saw the effect in the last visibility pass.
    bool isVisible() const { return visible_; }
    /// Updates every effect's visibility against all cameras and delivers onBecameInvisible; part
    /// of SpriteRenderer::updateVisibility.
    static void updateVisibility();

    /// Adds the live particles to a draw list as one world item.
    void submit(DrawList& list) const;
    /// Adds every enabled effect on an active object, in the order they were enabled.
    static void submitAll(DrawList& list);
    static const std::vector<ParticleEffect*>& all();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    ~ParticleEffect() override;

    static void reflect(Reflect<ParticleEffect>& r);

private:
    struct Particle {
        Vec2 position; ///< world, or relative to the emitter in local simulation
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
    };

    void ensurePool();
    void spawn();
    void simulate(float dt);

    std::vector<Particle> particles_; ///< the pool; the first alive_ entries live
    int alive_ = 0;
    bool playing_ = false;
    bool finished_ = false; ///< a non-looping play has used up its duration
    float time_ = 0.0f;
    float emitDebt_ = 0.0f; ///< fractional particles owed by continuous emission
    bool visible_ = false;
    mutable std::vector<Vertex> vertices_; ///< draw scratch, kept between frames
};

/// Registers "rt::ParticleEffect" and adds the world render hook that draws every effect.
void registerParticles(Registry& registry);

} // namespace rt
