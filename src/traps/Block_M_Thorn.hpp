#pragma once
/// A block whose thorn pokes out of each of its four sides in turn (up, right, down, left),
/// turning a quarter turn clockwise between pokes, for as long as the block lives.
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"

class Block_M_Thorn : public rt::Component {
public:
    /// The thorn, a child of the block; it moves in the block's own axes.
    rt::Ref<rt::GameObject> Thorn;
    /// Seconds the thorn stays out, and seconds it stays in between pokes.
    float blinkTime = 0.0f;
    /// Seconds before the first cycle when Delay is set.
    float TemerDelay = 0.0f;
    /// Start the cycle after TemerDelay instead of at once.
    bool Delay = false;

    void start() override;

    /// Starts the thorn cycle.
    void OnDelay();

    static void reflect(rt::Reflect<Block_M_Thorn>& r);

private:
    /// The endless cycle of four pokes.
    rt::Routine thornCycle();
    void nudge(float dx, float dy);
};
