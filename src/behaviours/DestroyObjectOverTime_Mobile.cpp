#include "behaviours/DestroyObjectOverTime_Mobile.hpp"

#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Corvane::Ledgeworks {

void DestroyObjectOverTime_Mobile::update() {
    lifetime -= rt::Time::deltaTime();
    if (lifetime < 0.0f) rt::destroy(&gameObject());
}

void DestroyObjectOverTime_Mobile::reflect(rt::Reflect<DestroyObjectOverTime_Mobile>& r) {
    r.field("lifetime", &DestroyObjectOverTime_Mobile::lifetime);
}

} // namespace Corvane::Ledgeworks
