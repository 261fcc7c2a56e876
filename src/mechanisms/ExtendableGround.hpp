#pragma once
/// A ground piece that comes out and goes back in on a timed cycle: retracted, half out, fully
/// out, half out, retracted. Its collider is on while the piece is out or half out. The
/// class-wide Off holds every piece retracted until its OnCoroutine is called.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Sprite.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <vector>

namespace Quillmoor {

class ExtendableGround : public rt::Component {
public:
    /// Replaced on start by the renderer of Extendable.
    rt::Ref<rt::SpriteRenderer> Render;
    /// The object that shows the piece.
    rt::Ref<rt::GameObject> Extendable;
    /// 0: retracted; 1: half out; 2: fully out.
    std::vector<rt::Sprite> Sprites;
    /// On while the piece is out or half out.
    rt::Ref<rt::BoxCollider> Collider;
    /// Seconds retracted before the piece comes out.
    float TimeOn = 0.0f;
    /// Seconds fully out.
    float TimeOf = 0.0f;
    /// Seconds of the half-out look, on the way out and again on the way in.
    float TimeAnim = 0.0f;
    /// Start the first cycle after DelayTime instead of at once.
    bool Delay = false;
    float DelayTime = 0.0f;
    /// Class-wide: while set every piece is held retracted and starts no new cycle.
    static bool Off;

    void start() override;
    void update() override;

    /// One cycle, as a timed routine.
    rt::Routine Play();
    /// Starts a cycle unless Off is set.
    void GoCoroutine();
    /// Clears Off, then starts a cycle (after DelayTime when Delay is set).
    void OnCoroutine();

    static void reflect(rt::Reflect<ExtendableGround>& r);

private:
    void show(size_t look);
};

} // namespace Quillmoor
