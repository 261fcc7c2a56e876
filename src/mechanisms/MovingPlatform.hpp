#pragma once
/// A platform that travels a loop of points at a steady speed. The start, stop and speed
/// operations are there for switches and other designer events to call; the two events report
/// on every frame step whether the platform is heading for its first point.
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/physics/Physics.hpp"

#include <vector>

class MovingPlatform : public rt::Component {
public:
    /// The object that is moved; its position is set directly.
    rt::Ref<rt::GameObject> platform;
    /// Travel speed while running, world units per second.
    float SpeedPlatform = 3.0f;

private:
    /// Speed of this frame step: SpeedPlatform while MoveStart is set, else 0.
    float moveSpeed = 0.0f;

public:
    /// The point the platform is heading for.
    rt::Ref<rt::GameObject> currentPoint;
    /// The path; read on every frame step, so the points may move themselves.
    std::vector<rt::Ref<rt::GameObject>> points;
    /// Index of currentPoint in points; the designer's value is the first target.
    int pointSelection = 0;
    /// The own object's body, held where its object stands.
    rt::Ref<rt::Body> rb;
    /// The platform travels while set.
    bool MoveStart = false;
    /// While set, every frame step schedules MoveTru after DelayTime.
    bool Delay = false;
    float DelayTime = 0.0f;
    /// Raised on every frame step that ends heading for a point other than the first.
    rt::DesignerEvent OnEnter;
    /// Raised on every frame step that ends heading for the first point.
    rt::DesignerEvent OnExit;

    void awake() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;
    void onContactExit(rt::GameObject& other) override;

    void MoveTru();
    void MoveFals();
    void MoveSpedRes();

    static void reflect(rt::Reflect<MovingPlatform>& r);
};
