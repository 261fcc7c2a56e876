#pragma once
/// A carrier that takes the character along as its child while they touch and keeps the
/// character upright however the carrier turns.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class ConvMove : public rt::Component {
private:
    /// The character, found by type on creation.
    rt::Ref<PlayerController_Mobile> player;

public:
    void awake() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;
    void onContactExit(rt::GameObject& other) override;

    /// Lets the character go: it becomes a top-level object.
    void DeletP();

    static void reflect(rt::Reflect<ConvMove>& r);
};

} // namespace Quillmoor
