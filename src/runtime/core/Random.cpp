/*
 * Pseudo-random numbers drawn from one shared four-word state: seed() fills it, next() advances
 * it, and the other draws go through next(). The sequence depends on the seed and on the calls
 * made since, so an extra draw shifts the results that follow.
 */
#include "rt/core/Random.hpp"

namespace rt::Random {
namespace {
// xoshiro128** seeded through splitmix64: small state, good statistics, identical everywhere.
uint32_t state[4];

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t next() {
    const uint32_t result = rotl(state[1] * 5, 7) * 9;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 11);
    return result;
}

// Seeds during static initialisation; from an all-zero state the generator would return zero
// forever.
struct Seeder {
    Seeder() { seed(0); }
} seeder;
}

void seed(uint64_t value) {
    uint64_t x = value;
    for (auto& s : state) s = static_cast<uint32_t>(splitmix(x));
}

int range(int minInclusive, int maxExclusive) {
    // An empty or reversed range consumes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales by the high half: span 10 and a draw of 0x80000000 give 5.
    return static_cast<int>(minInclusive + static_cast<int64_t>((uint64_t(next()) * span) >> 32));
}

float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777215.0f); }

float range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec2 insideUnitCircle() {
    for (;;) {
        const Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

} // namespace rt::Random
