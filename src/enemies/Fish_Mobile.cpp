#include "enemies/Fish_Mobile.hpp"

#include "enemies/EnemySenses.hpp"

namespace Corvane::Ledgeworks {

void Fish_Mobile::awake() { body_ = gameObject().getComponent<rt::Body>(); }

void Fish_Mobile::fixedUpdate() {
    hittinWall = Quillmoor::enemies::probe(wallCheck, wallCheckRadius, whatIsWall);
    if (hittinWall) moveRight = !moveRight;
    Quillmoor::enemies::travel(gameObject(), *body_, moveRight, moveSpeed);
}

void Fish_Mobile::reflect(rt::Reflect<Fish_Mobile>& r) {
    using F = Fish_Mobile;
    r.field("moveSpeed", &F::moveSpeed).field("moveVelocity", &F::moveVelocity).field("moveRight", &F::moveRight)
     .field("wallCheck", &F::wallCheck).field("wallCheckRadius", &F::wallCheckRadius)
     .field("whatIsWall", &F::whatIsWall).field("hittinWall", &F::hittinWall);
}

} // namespace Corvane::Ledgeworks
