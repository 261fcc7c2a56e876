/*
 * Keeps the running coin balance in a class-wide score, seeded from the stored balance and passed
 * on to the level result and the shop. start() must run before coins are added, since it
 * overwrites the score.
 */
#include "level/NumberOfCoins_Mobile.hpp"

#include "level/LevelControlScript.hpp"
#include "progress/ProgressKeys.hpp"
#include "progress/ShopControl.hpp"

#include <string>

namespace Quillmoor {

int NumberOfCoins_Mobile::score = 0;
int NumberOfCoins_Mobile::coinAmount = 0;

void NumberOfCoins_Mobile::start() {
    coinAmount = ProgressKeys::CoinAmount.read();
    text = gameObject().getComponent<rt::Text>();
    score = coinAmount;
    LevelControlScript::coinAmount = score;
}

void NumberOfCoins_Mobile::update() {
    // Clamped before use, so a score of -3 shows as 0 and reaches the shop as 0.
    if (score < 0) score = 0;
    text->text = std::to_string(score);
    ShopControl::moneyAmount = score;
}

void NumberOfCoins_Mobile::AddPoints(int coinsToAdd) {
    // With a stored balance of 120, picking up 5 coins hands 125 to the level result, not 5.
    score += coinsToAdd;
    LevelControlScript::coinAmount = score;
}

void NumberOfCoins_Mobile::Reset() { score = 0; }

void NumberOfCoins_Mobile::reflect(rt::Reflect<NumberOfCoins_Mobile>& r) {
    r.field("text", &NumberOfCoins_Mobile::text)
        .op("AddPoints", &NumberOfCoins_Mobile::AddPoints)
        .op("Reset", &NumberOfCoins_Mobile::Reset);
}

} // namespace Quillmoor
