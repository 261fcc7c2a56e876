#include "traps/BombRes.hpp"

#include "rt/core/GameObject.hpp"
#include "traps/Spawning.hpp"

namespace {
constexpr float kBombDelay = 1.0f;
}

void BombRes::start() { invoke("Bomb_t", Bt); }

void BombRes::Bomb_t() {
    Door->setActive(true);
    Door2->setActive(false);
    invoke("Bomb_r", kBombDelay);
    invoke("Bomb_f", Bf);
}

void BombRes::Bomb_f() {
    Door->setActive(false);
    Door2->setActive(true);
    invoke("Bomb_t", Bt);
}

void BombRes::Bomb_r() { Quillmoor::spawnAt(BombPref, gameObject()); }

void BombRes::reflect(rt::Reflect<BombRes>& r) {
    r.field("Door", &BombRes::Door)
     .field("Door2", &BombRes::Door2)
     .field("BombPref", &BombRes::BombPref)
     .field("Bf", &BombRes::Bf)
     .field("Bt", &BombRes::Bt)
     .op("Bomb_t", &BombRes::Bomb_t)
     .op("Bomb_f", &BombRes::Bomb_f)
     .op("Bomb_r", &BombRes::Bomb_r);
}
