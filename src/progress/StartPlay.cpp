/*
 * Derives the texts, markers and language buttons from the stored language, which update reads
 * again every frame. English and Russia switch no object themselves; they pass the choice to
 * ProgressKeys, and the view follows whatever update reads next. The remaining operations open a
 * scene, a panel or a URL and keep no state.
 */
#include "progress/StartPlay.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/platform/Ads.hpp"
#include "rt/platform/Application.hpp"

using namespace Quillmoor;

namespace {
constexpr size_t kMenuTexts = 8;
constexpr size_t kFirstEnglishText = 4;
} // namespace

void StartPlay::update() {
    Lang = ProgressKeys::Lang.read();
    // Any nonzero value counts as English here, -1 included.
    const bool english = Lang != 0;
    EnObj->setActive(english);
    RuObj->setActive(!english);
    EnButton->interactable = !english;
    RuButton->interactable = english;
    // An entry is shown when its half matches the language: in English, entry 5 gives true == true
    // and shows, entry 2 gives false == true and hides. at throws if the list has fewer than 8
    // entries.
    for (size_t i = 0; i < kMenuTexts; ++i) TextMenu.at(i)->setActive((i >= kFirstEnglishText) == english);
}

void StartPlay::ExitLevel() { rt::SceneManager::loadScene("LevelSelect"); }

void StartPlay::ShopScene() { rt::SceneManager::loadScene("ShopScene"); }

void StartPlay::AudioSettingsOn() { AudioPanel->setActive(true); }

void StartPlay::AudioSettingsOf() { AudioPanel->setActive(false); }

void StartPlay::RateUs() { rt::Application::openUrl(rt::AdService::instance().storeUrl()); }

void StartPlay::English() { ProgressKeys::chooseLanguage(1); }

void StartPlay::Russia() { ProgressKeys::chooseLanguage(0); }

void StartPlay::reflect(rt::Reflect<StartPlay>& r) {
    r.field("AudioPanel", &StartPlay::AudioPanel)
        .field("EnObj", &StartPlay::EnObj)
        .field("RuObj", &StartPlay::RuObj)
        .field("EnButton", &StartPlay::EnButton)
        .field("RuButton", &StartPlay::RuButton)
        .field("Lang", &StartPlay::Lang)
        .field("TextMenu", &StartPlay::TextMenu)
        .op("ExitLevel", &StartPlay::ExitLevel)
        .op("ShopScene", &StartPlay::ShopScene)
        .op("AudioSettingsOn", &StartPlay::AudioSettingsOn)
        .op("AudioSettingsOf", &StartPlay::AudioSettingsOf)
        .op("RateUs", &StartPlay::RateUs)
        .op("English", &StartPlay::English)
        .op("Russia", &StartPlay::Russia);
}
