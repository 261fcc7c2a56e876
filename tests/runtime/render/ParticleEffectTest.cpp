// Particle effects: emission counts, the fixed pool, stopping, motion and drawing.
#include "rt/core/Engine.hpp"
#include "rt/core/Random.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Particles.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Fixed step for the whole file: 30 steps are half a second and 60 are one second.
constexpr float kFrame = 1.0f / 60.0f;

// The scene is built in two stages. build() leaves it in pending so that a test can still set
// fields, and start() hands it to the engine. The emitter and effect pointers stay valid across
// the move because only ownership changes. As start() empties pending, a second start() needs
// another build() first.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Engine::instance().reset();
        rt::Random::seed(1);
        build();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    /// A scene with one stopped effect, not yet started.
    void build() {
        pending = std::make_unique<rt::Scene>("particles", -1);
        emitter = pending->createObject("Emitter");
        effect = emitter->addComponent<rt::ParticleEffect>();
        // With automatic playing off, particles come only from the emit() and play() calls a test
        // makes. The lifetime of 5 s outlasts most tests, so counts are not reduced by particles
        // dying.
        effect->playOnAwake = false;
        effect->lifetime = 5.0f;
    }

    /// Starts the scene once the test has set the effect's fields (the pool is made on waking).
    void start() { rt::Engine::instance().setScene(std::move(pending)); }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) rt::Engine::instance().frame(kFrame);
    }

    /// Centres of the drawn particles, from the effect's one draw item.
    std::vector<rt::Vec2> drawnCentres() const {
        rt::DrawList list;
        effect->submit(list);
        std::vector<rt::Vec2> centres;
        if (list.items().empty()) return centres;
        const auto& vertices = list.vertices();
        // A particle is six vertices, two triangles forming a square. Vertices 0 and 2 of each
        // group are opposite corners, so their mean is the centre.
        for (size_t i = 0; i + 5 < vertices.size(); i += 6) {
            centres.push_back((vertices[i].position + vertices[i + 2].position) * 0.5f);
        }
        return centres;
    }

    std::unique_ptr<rt::Scene> pending;
    rt::GameObject* emitter = nullptr;
    rt::ParticleEffect* effect = nullptr;
};

TEST_F(ParticleTest, EmitAddsParticlesAtOnceWhetherOrNotPlaying) {
    start();
    effect->emit(20);
    EXPECT_EQ(effect->particleCount(), 20);
    EXPECT_FALSE(effect->isPlaying());
    frames(30);
    EXPECT_EQ(effect->particleCount(), 20) << "nothing emits continuously while stopped";
}

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRate) {
    struct Case {
        float rate;
        bool enabled;
        int expected;
    };
    // The lifetime of 5 s means nothing dies within the 60 steps, so the count after one second
    // equals the rate, give or take one for a fraction still building up.
    const Case cases[] = {{10.0f, true, 10}, {45.0f, true, 45}, {0.0f, true, 0}, {10.0f, false, 0}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " per second, emission " << (c.enabled ? "on" : "off"));
        effect->clear();
        effect->rate = c.rate;
        effect->emissionEnabled = c.enabled;
        effect->play();
        frames(60);
        EXPECT_NEAR(effect->particleCount(), c.expected, 1);
        // isEmitting() follows the emission switch, not the rate: it is true for the case with
        // rate 0 although no particle appears.
        EXPECT_EQ(effect->isEmitting(), c.enabled);
    }
}

TEST_F(ParticleTest, PoolNeverHoldsMoreThanMaxParticles) {
    effect->maxParticles = 16;
    effect->lifetime = 0.2f;
    start();
    effect->emit(20);
    EXPECT_EQ(effect->particleCount(), 16);
    effect->rate = 1000.0f;
    effect->play();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_LE(effect->particleCount(), 16);
    }
    EXPECT_EQ(effect->particleCount(), 16) << "dead particles free their places for new ones";
    // A rate past any whole count (a float cast to int would be undefined) fills the pool.
    for (const float rate : {1e30f, std::numeric_limits<float>::max()}) {
        effect->clear();
        effect->rate = rate;
        frames(2);
        EXPECT_EQ(effect->particleCount(), 16) << rate;
    }
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesDieAtTheEndOfTheirLifetime) {
    effect->lifetime = 0.5f;
    effect->rate = 20.0f;
    start();
    effect->play();
    frames(30);
    const int out = effect->particleCount();
    EXPECT_GT(out, 0);
    effect->stop();
    EXPECT_FALSE(effect->isPlaying());
    frames(1);
    EXPECT_LE(effect->particleCount(), out) << "no new particles after stop";
    EXPECT_GT(effect->particleCount(), 0) << "particles already out live on";
    // With the step above this makes 31 steps, or 0.517 s, since stop(). Even a particle born just
    // before it has passed its lifetime of 0.5 s.
    frames(30);
    EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleTest, NonLoopingEffectEmitsForItsDurationThenEndsWithItsLastParticle) {
    effect->looping = false;
    effect->duration = 0.5f;
    effect->lifetime = 0.25f;
    effect->rate = 40.0f;
    start();
    effect->play();
    // 31 steps are 0.517 s, just past the duration. Only particles from the last 0.25 s are alive:
    // 40 * 0.25 = 10.
    frames(31);
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_NEAR(effect->particleCount(), 10, 2) << "a quarter second's worth is still out";
    EXPECT_TRUE(effect->isPlaying());
    // The last particles are born at about 0.5 s and die by 0.75 s. After 51 steps, or 0.85 s,
    // none is left and the effect stops counting as playing.
    frames(20);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleTest, PlayOnAwakePlaysWhenActivatedAndDeactivationClears) {
    effect->playOnAwake = true;
    start();
    EXPECT_TRUE(effect->isPlaying());
    frames(30);
    EXPECT_GT(effect->particleCount(), 0);
    emitter->setActive(false);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying());
    // Playing on awake applies to each activation, not only to the first one.
    emitter->setActive(true);
    EXPECT_TRUE(effect->isPlaying());
}

TEST_F(ParticleTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesFollowIt) {
    for (const auto space : {rt::SimulationSpace::World, rt::SimulationSpace::Local}) {
        SCOPED_TRACE(space == rt::SimulationSpace::World ? "world" : "local");
        build();
        effect->startSpeed = 0.0f;
        effect->simulationSpace = space;
        effect->gravity = 10.0f;
        start();
        // The particle is emitted at the origin before the emitter moves, so the two spaces give
        // different x values: 0 in world space and 5 in local space.
        effect->emit(1);
        emitter->setPosition(rt::Vec3(5.0f, 0.0f, 0.0f));
        frames(30);
        const auto centres = drawnCentres();
        ASSERT_EQ(centres.size(), 1u);
        // Both expectations are in world units, so local particles must have the emitter's
        // position applied when they are drawn.
        EXPECT_NEAR(centres[0].x, space == rt::SimulationSpace::World ? 0.0f : 5.0f, 1e-4f);
        // Half a second of falling at 10 units/s², stepped once per frame.
        EXPECT_NEAR(centres[0].y, -1.25f, 0.1f);
    }
}

TEST_F(ParticleTest, ConeEmitsAlongTheEmittersUpDirection) {
    effect->startSpeed = 1.0f;
    effect->coneAngle = 0.0f;
    start();
    // The rotation comes before emit(), so the particles set off along the turned axis. A cone
    // angle of 0 leaves no spread, and one second at speed 1 ends at x = -1.
    emitter->setEulerAngles(rt::Vec3(0.0f, 0.0f, 90.0f)); // up now points to -x
    effect->emit(3);
    frames(60);
    for (const rt::Vec2& c : drawnCentres()) {
        EXPECT_NEAR(c.x, -1.0f, 1e-3f);
        EXPECT_NEAR(c.y, 0.0f, 1e-3f);
    }
}

TEST_F(ParticleTest, CircleStartsInsideItsRadiusAndRunsRepeatWithTheSeed) {
    effect->shape = rt::ParticleShape::Circle;
    effect->shapeRadius = 2.0f;
    effect->startSpeed = 0.0f;
    start();
    // Seeding directly before each emit() makes both runs draw the same random numbers. No steps
    // run and the speed is 0, so the centres are the starting positions and can be compared
    // exactly.
    rt::Random::seed(7);
    effect->emit(50);
    const auto first = drawnCentres();
    ASSERT_EQ(first.size(), 50u);
    for (const rt::Vec2& c : first) EXPECT_LE(rt::length(c), 2.0f + 1e-4f);
    effect->clear();
    rt::Random::seed(7);
    effect->emit(50);
    EXPECT_EQ(drawnCentres(), first);
}

TEST_F(ParticleTest, DrawsOneWorldItemWithColourAndSizeOverLife) {
    effect->startSpeed = 0.0f;
    effect->lifetime = 1.0f;
    effect->startSize = 1.0f;
    effect->endSizeScale = 0.0f;
    effect->startColor = rt::Color(1.0f, 0.0f, 0.0f, 1.0f);
    effect->endColor = rt::Color(0.0f, 0.0f, 1.0f, 0.0f);
    effect->sortingLayer = "Effects";
    effect->order = 4;
    // The layer names are shared by the process, so the test clears them again at its end.
    rt::SortingLayers::setNames({"Default", "Effects"});
    start();
    emitter->setPosition(rt::Vec3(0.0f, 0.0f, 3.0f));
    effect->emit(2);
    // Half of the 1 s lifetime: red and blue meet at 0.5, alpha is 0.5, and the size is half way
    // from 1 to 0.
    frames(30);
    rt::DrawList list;
    effect->submit(list);
    ASSERT_EQ(list.items().size(), 1u);
    const rt::DrawItem& item = list.items()[0];
    EXPECT_EQ(item.space, rt::DrawSpace::World);
    EXPECT_EQ(rt::SortingLayers::name(item.sortingLayer), "Effects");
    EXPECT_EQ(item.order, 4);
    EXPECT_EQ(item.depth, 3.0f);
    EXPECT_TRUE(item.texture.empty()) << "without a sprite, plain squares";
    ASSERT_EQ(item.vertexCount, 12u);
    const rt::Vertex& v = list.vertices()[0];
    EXPECT_NEAR(v.color.r, 0.5f, 0.01f);
    EXPECT_NEAR(v.color.b, 0.5f, 0.01f);
    EXPECT_NEAR(v.color.a, 0.5f, 0.01f);
    const float width = list.vertices()[1].position.x - list.vertices()[0].position.x;
    EXPECT_NEAR(width, 0.5f, 0.01f) << "half way to endSizeScale 0";
    rt::SortingLayers::setNames({});
}

TEST_F(ParticleTest, RegisteredEffectsReachTheFrameThroughTheWorldRenderHook) {
    rt::registerParticles(rt::Registry::global());
    rt::GameObject* view = pending->createObject("View");
    auto* camera = view->addComponent<rt::Camera>();
    auto* hidden = pending->createObject("Hidden")->addComponent<rt::ParticleEffect>();
    start();
    effect->emit(3);
    hidden->emit(3);
    // Deactivated after the scene has started and the particles are out, so the hook must leave
    // out an effect that was active a moment ago.
    hidden->gameObject().setActive(false);
    rt::DrawList list;
    rt::RenderHooks::submitWorld(list, *camera);
    ASSERT_EQ(list.items().size(), 1u) << "only the effect on an active object draws";
    EXPECT_EQ(list.items()[0].vertexCount, 18u);
}

TEST_F(ParticleTest, RangesReadAsANumberOrAPair) {
    struct NoContext : rt::LoadContext {
        rt::GameObject* resolvePath(std::string_view) override { return nullptr; }
    } context;
    rt::FloatRange range;
    EXPECT_TRUE(rt::FieldCodec<rt::FloatRange>::read(rt::Json(2.5), range, context).empty());
    EXPECT_EQ(range.min, 2.5f);
    EXPECT_EQ(range.max, 2.5f);
    EXPECT_TRUE(rt::FieldCodec<rt::FloatRange>::read(rt::Json::parse("[1, 3]"), range, context).empty());
    EXPECT_EQ(range.min, 1.0f);
    EXPECT_EQ(range.max, 3.0f);
    EXPECT_EQ(rt::FieldCodec<rt::FloatRange>::write(range), rt::Json::parse("[1.0, 3.0]"));
    EXPECT_FALSE(rt::FieldCodec<rt::FloatRange>::read(rt::Json::parse("[1, 2, 3]"), range, context).empty());
    // Past a float: refused, not an infinite lifetime or size.
    EXPECT_FALSE(rt::FieldCodec<rt::FloatRange>::read(rt::Json(1e300), range, context).empty());
    EXPECT_FALSE(rt::FieldCodec<rt::FloatRange>::read(rt::Json::parse("[0, 1e39]"), range, context).empty());
    for (int i = 0; i < 20; ++i) {
        const float v = range.pick();
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 3.0f);
    }
}

} // namespace
