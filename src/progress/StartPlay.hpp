#pragma once
/// The start screen: shows its texts and language buttons in the stored language every frame,
/// and leads on to the level selection, the shop, the audio panel and the store page.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"

#include <vector>

class StartPlay : public rt::Component {
public:
    /// The audio settings panel.
    rt::Ref<rt::GameObject> AudioPanel;
    /// Language markers, shown for English and for Russian.
    rt::Ref<rt::GameObject> EnObj;
    rt::Ref<rt::GameObject> RuObj;
    /// Choose English / Russian; the button of the language in use is not interactable.
    rt::Ref<rt::Button> EnButton;
    rt::Ref<rt::Button> RuButton;
    /// The language read this frame (1 English, 0 Russian).
    int Lang = 0;
    /// The menu's 8 texts: entries 0..3 Russian, 4..7 English.
    std::vector<rt::Ref<rt::GameObject>> TextMenu;

    void update() override;

    void ExitLevel();
    void ShopScene();
    void AudioSettingsOn();
    void AudioSettingsOf();
    /// Opens the game's page in the application store (the ads configuration's storeUrl).
    void RateUs();
    void English();
    void Russia();

    static void reflect(rt::Reflect<StartPlay>& r);
};
