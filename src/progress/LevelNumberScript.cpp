#include "progress/LevelNumberScript.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/SceneManager.hpp"

#include <string>

void LevelNumberScript::start() {
    text = gameObject().getComponent<rt::Text>();
    sceneIndex = rt::SceneManager::activeBuildIndex();
    text->text = "LEVEL " + std::to_string(sceneIndex);
}

void LevelNumberScript::reflect(rt::Reflect<LevelNumberScript>& r) {
    r.field("text", &LevelNumberScript::text).field("sceneIndex", &LevelNumberScript::sceneIndex);
}
