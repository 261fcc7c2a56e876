#include "level/ScoreManager_Mobile.hpp"

#include "level/LevelControlScript.hpp"

#include <string>

namespace Quillmoor {

int ScoreManager_Mobile::score = 0;
bool ScoreManager_Mobile::isFinal = false;

void ScoreManager_Mobile::start() {
    text = gameObject().getComponent<rt::Text>();
    score = 0;
    isFinal = false;
}

void ScoreManager_Mobile::update() {
    if (score < 0) score = 0;
    text->text = std::to_string(score);
}

void ScoreManager_Mobile::AddPoints(int pointsToAdd) {
    if (isFinal) return;
    score += pointsToAdd;
    LevelControlScript::ScopeAmount = score;
}

void ScoreManager_Mobile::MakeFinal() { isFinal = true; }

void ScoreManager_Mobile::Reset() { score = 0; }

void ScoreManager_Mobile::reflect(rt::Reflect<ScoreManager_Mobile>& r) {
    r.field("text", &ScoreManager_Mobile::text)
        .op("AddPoints", &ScoreManager_Mobile::AddPoints)
        .op("MakeFinal", &ScoreManager_Mobile::MakeFinal)
        .op("Reset", &ScoreManager_Mobile::Reset);
}

} // namespace Quillmoor
