#pragma once
/// The level timer on the HUD: the current run's time ("1:23.45") and under it, in the chosen
/// language, the level's best time, or that a slowed run sets no record. Spawned by TimeAttack
/// (templates/options/level_timer.json) while the timer option is on.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

#include <string>

namespace Quillmoor {

class LevelTimer : public rt::Component {
public:
    rt::Ref<rt::Text> clock;
    rt::Ref<rt::Text> note;
    /// Words before the best time, and the note of a slowed run, in English and Russian.
    std::string bestEn = "Best";
    std::string bestRu = "Рекорд";
    std::string slowedEn = "Slowed: no record";
    std::string slowedRu = "Замедлено: без рекорда";

    void update() override;

    static void reflect(rt::Reflect<LevelTimer>& r);
};

} // namespace Quillmoor
