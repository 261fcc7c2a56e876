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

private:
    /// What the note shows, so it is written anew only when that changes: -1 nothing, -2 the
    /// slowed run's note, else the best time in milliseconds; the language it is written in.
    int noted = -1;
    bool notedEnglish = false;

public:
    void update() override;

    static void reflect(rt::Reflect<LevelTimer>& r);
};

} // namespace Quillmoor
