#pragma once
// Shared fixtures for runtime tests: a journal of call points and a probe component.
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Template.hpp"
#include "rt/core/Time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

/// Calls seen by probes, as "object.callPoint" in the order they happened.
std::vector<std::string>& journal();

/// A component that writes every call point to the journal and carries one field of each kind.
class Probe : public rt::Component {
public:
    int counter = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string label;
    rt::Vec3 offset{0.0f};
    rt::Ref<rt::GameObject> target;
    rt::Ref<Probe> partner;
    rt::Template spawn;
    rt::DesignerEvent onHit;
    std::vector<int> numbers;

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Bump() { ++counter; note("Bump"); }
    void Add(int amount) { counter += amount; note("Add" + std::to_string(amount)); }
    void Say(std::string text) { note("Say:" + text); }
    rt::Routine Wait();
    /// A class-wide operation, as level data may bind one.
    static void AddToAll(int amount) { classWideTotal += amount; }
    static inline int classWideTotal = 0;

    static void reflect(rt::Reflect<Probe>& r);

    void note(const std::string& what) const { journal().push_back(gameObject().name() + "." + what); }
};

/// A component that only counts its updates (nothing else is stepped).
class Counter : public rt::Component {
public:
    int updates = 0;
    void update() override { ++updates; }
    static void reflect(rt::Reflect<Counter>& r) { r.field("updates", &Counter::updates); }
};

/// A component whose update dereferences a missing reference.
class Careless : public rt::Component {
public:
    rt::Ref<rt::GameObject> missing;
    int reached = 0;
    void update() override {
        (void)missing->name();
        ++reached;
    }
    static void reflect(rt::Reflect<Careless>& r) {
        r.field("missing", &Careless::missing).field("reached", &Careless::reached);
    }
};

/// Moves by random steps, by the Right key and by the on-screen axis, and counts Jump presses,
/// so a dump shows randomness and scripted input.
class Wanderer : public rt::Component {
public:
    int jumps = 0;
    void update() override;
    static void reflect(rt::Reflect<Wanderer>& r) { r.field("jumps", &Wanderer::jumps); }
};

/// Registers the test components once.
void registerTestTypes();

/// A probe on a new object of scene whose Bump the event calls, as a level designer would wire
/// an operation; its counter tells how often the event was raised.
inline Probe& counterOn(rt::Scene& scene, rt::DesignerEvent& event, const std::string& name) {
    Probe& probe = *scene.createObject(name)->addComponent<Probe>();
    rt::DesignerEvent::Binding binding;
    binding.target = &probe.gameObject();
    binding.type = probe.type();
    binding.op = probe.type()->op("Bump");
    event.add(std::move(binding));
    return probe;
}

/// Resets engine, time, journal and log; installs a fresh empty awake scene and returns it.
rt::Scene& freshScene(const std::string& name = "test");

/// Journal entries that start with the given object name.
std::vector<std::string> journalFor(const std::string& objectName);

/// Writes text to a file under a per-test temporary directory and returns its path.
std::string writeTempFile(const std::string& name, const std::string& text);
std::string tempDir();

} // namespace test
