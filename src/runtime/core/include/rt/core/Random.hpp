#pragma once
/// The game's random source: one seeded generator, so a headless run with the same seed repeats.
/// The generator and its range mapping are our own, not the standard library's, whose
/// distributions differ between implementations.
#include "rt/core/Math.hpp"

#include <cstdint>

namespace rt::Random {

void seed(uint64_t seed);
/// Integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
int range(int minInclusive, int maxExclusive);
/// Float in [minInclusive, maxInclusive].
float range(float minInclusive, float maxInclusive);
/// Float in [0, 1].
float value();
/// Uniformly distributed point inside the unit circle.
Vec2 insideUnitCircle();

} // namespace rt::Random
