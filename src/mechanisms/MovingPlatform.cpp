#include "mechanisms/MovingPlatform.hpp"

#include "rt/core/Time.hpp"

namespace {
// A platform under a parent object is placed through a matrix inverse and may miss its point by
// rounding; closer than this counts as arrived.
constexpr float kArrived = 1e-4f;

// An index outside the path leaves no target; the next step stops at the missing reference.
rt::Ref<rt::GameObject> pathPoint(const std::vector<rt::Ref<rt::GameObject>>& points, int index) {
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<size_t>(index)];
}
}

void MovingPlatform::awake() {
    currentPoint = pathPoint(points, pointSelection);
    rb = gameObject().getComponent<rt::Body>();
}

void MovingPlatform::update() {
    if (Delay) invoke("MoveTru", DelayTime);
    moveSpeed = MoveStart ? SpeedPlatform : 0.0f;
    const float dt = rt::Time::deltaTime();

    // The forward axis of an object turned only about the view axis has no x or y, so this
    // holds the body where its object stands.
    const rt::Vec3 self = gameObject().position();
    const rt::Vec3 forward = gameObject().forward();
    rb->movePosition(rt::Vec2(self.x + forward.x * dt, self.y + forward.y * dt));

    rt::GameObject& moved = *platform;
    const rt::Vec3 target = currentPoint->position();
    moved.setPosition(rt::moveTowards(moved.position(), target, moveSpeed * dt));
    if (rt::length(moved.position() - target) < kArrived) {
        moved.setPosition(target);
        pointSelection += 1;
        if (pointSelection == static_cast<int>(points.size())) pointSelection = 0;
        currentPoint = pathPoint(points, pointSelection);
    }

    if (pointSelection != 0) OnEnter.raise();
    else OnExit.raise();
}

void MovingPlatform::onContactEnter(rt::GameObject& other) {
    if (other.compareTag("ActionButton")) other.setParent(&gameObject());
}

void MovingPlatform::onContactExit(rt::GameObject& other) {
    if (other.compareTag("ActionButton")) other.setParent(nullptr);
}

void MovingPlatform::MoveTru() { MoveStart = true; }

void MovingPlatform::MoveFals() { MoveStart = false; }

void MovingPlatform::MoveSpedRes() { SpeedPlatform = 8.0f; }

void MovingPlatform::reflect(rt::Reflect<MovingPlatform>& r) {
    r.field("platform", &MovingPlatform::platform)
        .field("SpeedPlatform", &MovingPlatform::SpeedPlatform)
        .field("moveSpeed", &MovingPlatform::moveSpeed)
        .field("currentPoint", &MovingPlatform::currentPoint)
        .field("points", &MovingPlatform::points)
        .field("pointSelection", &MovingPlatform::pointSelection)
        .field("rb", &MovingPlatform::rb)
        .field("MoveStart", &MovingPlatform::MoveStart)
        .field("Delay", &MovingPlatform::Delay)
        .field("DelayTime", &MovingPlatform::DelayTime)
        .field("OnEnter", &MovingPlatform::OnEnter)
        .field("OnExit", &MovingPlatform::OnExit)
        .op("MoveTru", &MovingPlatform::MoveTru)
        .op("MoveFals", &MovingPlatform::MoveFals)
        .op("MoveSpedRes", &MovingPlatform::MoveSpedRes);
}
