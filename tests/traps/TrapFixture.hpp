#pragma once
// What the trap and object tests share: the shipped level frame (so the score counter, the
// camera and the character are there), stand-in objects that touch or enter a trap with a given
// tag, and a recorder that turns a value sampled every frame into stretches of equal values.
#include "support/LevelTestSupport.hpp"

#include "rt/core/Time.hpp"

#include <functional>
#include <string>
#include <vector>

namespace traptest {

using namespace leveltest;
using test::kFrame;

/// A stretch of frames over which a sampled value stayed the same.
template <class V>
struct Stretch {
    V value;
    float start;
    float length;
};

class TrapFixture : public LevelFixture {
protected:
    /// An object with a box collider and a tag, as the other side of a contact or a zone.
    rt::GameObject& visitor(const std::string& tag) {
        rt::GameObject& object = *scene().createObject(tag + "Visitor");
        object.setTag(tag);
        object.addComponent<rt::BoxCollider>();
        return object;
    }
    rt::Collider& visitorCollider(const std::string& tag) { return *visitor(tag).getComponent<rt::BoxCollider>(); }

    /// A scene object used as the original of template fields, made on first use; copies carry
    /// its name.
    rt::Template original(const std::string& name) {
        for (const auto& o : scene().objects()) {
            if (o->name() == name) return rt::Template(o.get());
        }
        return rt::Template(scene().createObject(name));
    }
    /// Copies made of an original (the original itself is not counted).
    int copiesOf(const std::string& name) { return countLive(name) - 1; }

    /// Samples value after every frame for seconds of game time (at whatever time scale) and
    /// returns its stretches, the first one starting at the current time.
    template <class V>
    std::vector<Stretch<V>> stretchesFor(float seconds, const std::function<V()>& value,
                                         const std::function<bool(const V&, const V&)>& same) {
        std::vector<Stretch<V>> runs;
        float last = rt::Time::time();
        const float end = last + seconds;
        runs.push_back({value(), last, 0.0f});
        const int limit = static_cast<int>(seconds / (kFrame * rt::Time::timeScale())) + 2;
        for (int i = 0; i < limit && rt::Time::time() < end - 1e-6f; ++i) {
            frames(1);
            const float now = rt::Time::time();
            runs.back().length += now - last;
            last = now;
            const V v = value();
            if (!same(v, runs.back().value)) runs.push_back({v, now, 0.0f});
        }
        return runs;
    }
};

} // namespace traptest
