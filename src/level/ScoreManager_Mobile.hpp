#pragma once
/// The level's score counter on the HUD; the score is class-wide. Once the character has entered
/// the exit the score is final: points that come after (an enemy walking into a hazard, a shot
/// still flying) no longer count.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

namespace Quillmoor {

class ScoreManager_Mobile : public rt::Component {
public:
    /// Class-wide score of the level being played.
    static int score;
    /// Class-wide: the character has entered the exit; cleared when a level starts.
    static bool isFinal;

private:
    rt::Ref<rt::Text> text;

public:
    void start() override;
    void update() override;

    /// Adds to the score and hands it to the level result as its ScopeAmount.
    static void AddPoints(int pointsToAdd);
    static void MakeFinal();
    void Reset();

    static void reflect(rt::Reflect<ScoreManager_Mobile>& r);
};

} // namespace Quillmoor
