#pragma once
/// The coin counter on the HUD: the stored balance at level start plus this level's coins.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

namespace Quillmoor {

class NumberOfCoins_Mobile : public rt::Component {
public:
    /// Class-wide coin counter (balance including this level's coins).
    static int score;
    /// Class-wide: the stored balance read at counter start.
    static int coinAmount;

private:
    rt::Ref<rt::Text> text;

public:
    void start() override;
    void update() override;

    /// Adds coins and hands the new balance to the level result.
    static void AddPoints(int coinsToAdd);
    void Reset();

    static void reflect(rt::Reflect<NumberOfCoins_Mobile>& r);
};

} // namespace Quillmoor
