#include "enemies/Dron_Move.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {
namespace {
// A drone under a parent object is placed through a matrix inverse and may miss its waypoint by
// rounding; closer than this counts as arrived.
constexpr float kArrived = 1e-4f;

rt::Ref<rt::GameObject> waypoint(const std::vector<rt::Ref<rt::GameObject>>& points, int index) {
    // An index outside the loop leaves no target: the next step stops at the missing reference.
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<size_t>(index)];
}
}

void Dron_Move::awake() {
    currentPoint = waypoint(points, pointSelection);
    rb = gameObject().getComponent<rt::Body>();
    anim = gameObject().getComponent<rt::AnimationController>();
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
}

void Dron_Move::start() { DronViev->color = enemies::viewTint(false); }

void Dron_Move::update() {
    rt::GameObject& self = gameObject();
    const rt::Vec3 at = self.position();
    const rt::Vec3 target = player->gameObject().position();
    playerInRange = enemies::probe(at, playerRange, playerLayer);
    EnadleTop = target.y < at.y + TopRange;

    // MoveStart was decided in the previous step, so a drone stops one step after it sights.
    moveSpeed = MoveStart ? SpeedPlatform : 0.0f;
    flyTowardsCurrentPoint();

    const bool sighted = playerInRange && EnadleTop;
    if (sighted) {
        aimAt(target, at.x);
        DronViev->color = enemies::viewTint(true);
        MoveStart = false;
        anim->setTrigger("Walk");
    } else {
        // Facing follows the waypoint index, not the flight direction: left while the target is
        // index 0, right towards any other.
        self.setLocalScale(pointSelection != 0 ? enemies::kFaceRight : enemies::kFaceLeft);
        DronViev->color = enemies::viewTint(false);
        MoveStart = true;
        anim->setTrigger("Run");
    }

    const float now = rt::Time::time();
    if (sighted && now >= timestamp) {
        rt::instantiate(arrow, firePoint->position(), firePoint->rotation());
        timestamp = now + timeBetweenShots;
    }
}

void Dron_Move::flyTowardsCurrentPoint() {
    rt::GameObject& self = gameObject();
    // The object is placed directly; the kinematic body follows it at the next physics step.
    const rt::Vec3 goal = currentPoint->position();
    self.moveTowards(goal, rt::Time::deltaTime() * moveSpeed);
    if (rt::length(self.position() - goal) >= kArrived) return;
    const int next = pointSelection + 1;
    pointSelection = next < static_cast<int>(points.size()) ? next : 0;
    currentPoint = waypoint(points, pointSelection);
}

void Dron_Move::aimAt(const rt::Vec3& target, float droneX) {
    rt::GameObject& gun = *DronGun;
    enemies::aimRightAxisAt(gun, target);
    // Drone and gun are mirrored opposite ways, which keeps the barrel on the character's side.
    if (target.x < droneX) {
        gameObject().setLocalScale(enemies::kFaceLeft);
        gun.setLocalScale(enemies::kFaceRight);
    } else if (target.x > droneX) {
        gameObject().setLocalScale(enemies::kFaceRight);
        gun.setLocalScale(enemies::kFaceLeft);
    }
}

void Dron_Move::reflect(rt::Reflect<Dron_Move>& r) {
    using D = Dron_Move;
    r.field("SpeedPlatform", &D::SpeedPlatform).field("moveSpeed", &D::moveSpeed)
     .field("currentPoint", &D::currentPoint).field("points", &D::points).field("pointSelection", &D::pointSelection)
     .field("rb", &D::rb).field("MoveStart", &D::MoveStart).field("targetScale", &D::targetScale)
     .field("anim", &D::anim).field("facingRight", &D::facingRight).field("playerRange", &D::playerRange)
     .field("playerLayer", &D::playerLayer).field("playerInRange", &D::playerInRange).field("player", &D::player)
     .field("DronViev", &D::DronViev).field("DronGun", &D::DronGun).field("firePoint", &D::firePoint)
     .field("timeBetweenShots", &D::timeBetweenShots).field("timestamp", &D::timestamp).field("arrow", &D::arrow)
     .field("TopRange", &D::TopRange).field("EnadleTop", &D::EnadleTop);
}

} // namespace Quillmoor
