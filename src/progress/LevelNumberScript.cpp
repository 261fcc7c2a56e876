#include "progress/LevelNumberScript.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/SceneManager.hpp"

void LevelNumberScript::start() {
    // Both the text and the index must be set before showLabel() uses them.
    text = gameObject().getComponent<rt::Text>();
    sceneIndex = rt::SceneManager::activeBuildIndex();
    showLabel();
}

void LevelNumberScript::update() { showLabel(); }

void LevelNumberScript::showLabel() {
    const bool english = Quillmoor::ProgressKeys::Lang.read() != 0;
    // Written in place every frame: the label's storage is reused rather than built anew.
    std::string& label = text->text;
    label.assign(english ? englishLabel : russianLabel);
    label += std::to_string(sceneIndex);
}

void LevelNumberScript::reflect(rt::Reflect<LevelNumberScript>& r) {
    r.field("text", &LevelNumberScript::text)
        .field("sceneIndex", &LevelNumberScript::sceneIndex)
        .field("englishLabel", &LevelNumberScript::englishLabel)
        .field("russianLabel", &LevelNumberScript::russianLabel);
}
