#pragma once
/// The screen after the last level of the last world: on start it adds up the player's stars
/// (the best record of every level), the extra stages passed and the coin balance from the store
/// and shows them; its button goes on to the world menu.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

#include <string>

namespace Quillmoor {

class EndingScreen : public rt::Component {
public:
    /// Shows "stars / stars there are", "extra stages passed / 4" and the coin balance.
    rt::Ref<rt::Text> starsText;
    rt::Ref<rt::Text> extraStagesText;
    rt::Ref<rt::Text> coinsText;
    /// The scene the button leads to.
    std::string sceneToLoad = "LevelSelect";

    void start() override;

    void Continue();

    static void reflect(rt::Reflect<EndingScreen>& r);
};

/// What the ending screen shows, read from the store.
struct GameTotals {
    int stars = 0;
    int starsThereAre = 0;
    int extraStages = 0;
    int extraStagesThereAre = 0;
    int coins = 0;
};

/// The totals of the store as it stands: a record outside 0..3 counts as its nearest bound and a
/// negative balance as 0, so a damaged key never shows a total no game could reach.
GameTotals readGameTotals();

} // namespace Quillmoor
