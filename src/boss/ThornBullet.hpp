#pragma once
/// The boss's thorn, in one of two roles. A flying thorn rises at Speed and is gone three
/// seconds after its first step. A thorn-rain spawner (Resp set) stands still; Respaun shifts
/// its four spawn points sideways by a random step each, drops a falling thorn at every point
/// and raises OnExit 2.5 s later. The shifts add up from one rain to the next.
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

#include <array>

namespace Quillmoor {

class ThornBullet : public rt::Component {
public:
    /// Upward speed of a flying thorn.
    float Speed = 0.0f;
    /// A thorn-rain spawner that does not fly.
    bool Resp = false;
    /// The rain's spawn points, RespBULL_1 to RespBULL_4.
    std::array<rt::Ref<rt::GameObject>, 4> RespBULL;
    /// The falling thorn dropped at each spawn point.
    rt::Template Bull;
    /// Raised 2.5 s after each rain.
    rt::DesignerEvent OnExit;

    void update() override;

    void Respaun();
    void ObjFalse();

    static void reflect(rt::Reflect<ThornBullet>& r);
};

} // namespace Quillmoor
