#pragma once
// The fixture every game test starts from: the engine booted headless on the game's own content
// (project settings, build list, templates) with physics, every game type registered, an empty
// in-memory store, fresh input, time and class-wide values, and a seeded random generator.
// A boot fault or a scene fault fails the test.
#include "rt/core/Engine.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Template.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    using Adjust = std::function<void(rt::Scene&)>;
    /// Loads a scene file (content-relative or absolute) and makes it active; adjust runs on the
    /// loaded scene before it wakes.
    void loadFile(const std::string& file, int buildIndex = -1, const Adjust& adjust = {});
    /// The same for a document held in memory, shown in faults as file.
    void loadDocument(const rt::Json& document, const std::string& file, int buildIndex = -1,
                      const Adjust& adjust = {});

    void frames(int count, float dt = kFrame);
    /// Runs frames of 1/60 s until the scaled clock has moved on by at least seconds, or (when
    /// time is frozen) as many frames as that would take.
    void runFor(float seconds) { eachFrameFor(seconds, {}); }
    /// runFor, calling afterFrame after each frame.
    void eachFrameFor(float seconds, const std::function<void()>& afterFrame);
    /// Frames until done() holds, at most limit of them; whether it came to hold.
    bool framesUntil(const std::function<bool()>& done, int limit);

    /// The active scene.
    rt::Scene& scene() { return rt::Engine::instance().scene(); }
    /// The object at a path of the active scene; a missing one ends the test with an exception.
    rt::GameObject& object(const std::string& path);
    /// Live (not being destroyed) objects of the active scene with this name.
    std::vector<rt::GameObject*> live(const std::string& name);
    int countLive(const std::string& name) { return static_cast<int>(live(name).size()); }
    /// Spawns a copy of a content template into the active scene.
    rt::GameObject& spawn(const std::string& path, rt::Vec3 position, float angle = 0.0f);
};

/// Class-wide values of the game back to program start, as a fresh run would have them.
void resetClassWide();

/// Every component type of the game, registered once per process.
void registerGameTypes();

} // namespace test
