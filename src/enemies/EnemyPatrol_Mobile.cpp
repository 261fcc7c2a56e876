#include "enemies/EnemyPatrol_Mobile.hpp"

#include "enemies/EnemySenses.hpp"

namespace Corvane::Ledgeworks {

namespace senses = Quillmoor::enemies;

void EnemyPatrol_Mobile::awake() { body_ = rt::require(gameObject().getComponent<rt::Body>(), "Body"); }

void EnemyPatrol_Mobile::update() {
    hittinWall = senses::probe(wallCheck, wallCheckRadius, whatIsWall);
    notAtEdge = senses::probe(edgeCheck, wallCheckRadius, whatIsWall);
    if (hittinWall || !notAtEdge) moveRight = !moveRight;
    senses::travel(gameObject(), *body_, moveRight, moveSpeed);
}

void EnemyPatrol_Mobile::reflect(rt::Reflect<EnemyPatrol_Mobile>& r) {
    using P = EnemyPatrol_Mobile;
    r.field("moveSpeed", &P::moveSpeed).field("moveVelocity", &P::moveVelocity).field("moveRight", &P::moveRight)
     .field("wallCheck", &P::wallCheck).field("wallCheckRadius", &P::wallCheckRadius)
     .field("whatIsWall", &P::whatIsWall).field("hittinWall", &P::hittinWall).field("notAtEdge", &P::notAtEdge)
     .field("edgeCheck", &P::edgeCheck);
}

} // namespace Corvane::Ledgeworks
