#include "behaviours/DestroyAfterSeconds_Mobile.hpp"

#include "rt/core/Scene.hpp"

namespace Corvane::Ledgeworks {

void DestroyAfterSeconds_Mobile::start() { rt::destroy(&gameObject(), lifetime); }

void DestroyAfterSeconds_Mobile::reflect(rt::Reflect<DestroyAfterSeconds_Mobile>& r) {
    r.field("lifetime", &DestroyAfterSeconds_Mobile::lifetime);
}

} // namespace Corvane::Ledgeworks
