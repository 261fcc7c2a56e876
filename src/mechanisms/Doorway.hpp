#pragma once
/// A gate with one or two locks: its door slides to the open point while the locks are
/// unlocked and back home (the Doorway's own position) when locked, and each lock's lamp turns
/// green or red. A door that reached the open point with no closing flag set stays open for
/// good. The class-wide PrClose, set once the boss fight has begun, turns every door into one
/// that closes again.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

class Doorway : public rt::Component {
private:
    /// Lock 1 is unlocked.
    bool Open_1 = false;
    /// Lock 2 is unlocked.
    bool Open_2 = false;

public:
    /// Door speed, world units per second.
    float moveSpeed = 0.0f;
    /// The door that moves.
    rt::Ref<rt::GameObject> Dor;
    /// The door's open position; its y is the open height.
    rt::Ref<rt::GameObject> currentPoint;
    /// Lamp of lock 1.
    rt::Ref<rt::GameObject> indicator_1;
    /// Lamp of lock 2; hidden on single-lock doors.
    rt::Ref<rt::GameObject> indicator_2;
    /// Set: a single-lock door; clear: both locks must be unlocked.
    bool One = false;
    /// The door has reached its open point for good; the lamps no longer turn red.
    bool FinallyOpen = false;
    /// A single-lock door that closes again from any height when lock 1 is locked.
    bool Time_Close = false;
    /// Class-wide: every door behaves as Time_Close and never counts as finally open.
    static bool PrClose;

    void update() override;

    void Unlock1();
    void Unlock2();
    void Lock1();
    void Lock2();

    static void reflect(rt::Reflect<Doorway>& r);

private:
    bool belowOpenHeight(const rt::Vec3& open) const;
    void slideTowards(const rt::Vec3& target);
    void closeStep();
};
