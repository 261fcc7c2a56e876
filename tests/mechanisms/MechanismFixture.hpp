#pragma once
// What the mechanism tests share: the level fixture, plain objects placed by code, and a
// counter wired to a designer event, as a level designer would wire an operation.
#include "support/LevelTestSupport.hpp"
#include "support/TestSupport.hpp"

#include "rt/core/DesignerEvent.hpp"
#include "rt/render/Sprite.hpp"

#include <memory>

namespace mechtest {

class MechanismFixture : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        leveltest::LevelFixture::SetUp();
        test::registerTestTypes();
    }

    rt::GameObject& place(const std::string& name, rt::Vec3 at = rt::Vec3(0.0f), rt::GameObject* parent = nullptr) {
        rt::GameObject& object = *scene().createObject(name);
        if (parent) object.setParent(parent);
        object.setPosition(at);
        return object;
    }

    /// A counter whose Bump the event calls; counter tells how often it was raised.
    test::Probe& counterOn(rt::DesignerEvent& event, const std::string& name) {
        return test::counterOn(scene(), event, name);
    }
};

/// A look of its own, told apart from every other without the art being loaded.
inline rt::Sprite look(const std::string& name) {
    rt::SpriteData data;
    data.name = name;
    return rt::Sprite(std::make_shared<const rt::SpriteData>(data));
}

/// The turn about z of an object, 0 <= angle < 360.
inline float zTurn(const rt::GameObject& object) {
    const rt::Vec3 x = object.rotation() * rt::Vec3(1.0f, 0.0f, 0.0f);
    float degrees = std::atan2(x.y, x.x) * rt::kRadToDeg;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

} // namespace mechtest
