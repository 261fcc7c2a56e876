#pragma once
/// Game time as components see it. The engine advances it once per frame.
#include <cstdint>

namespace rt::Time {

inline constexpr float kFixedDeltaTime = 0.02f; ///< physics step interval in scaled seconds
inline constexpr float kMaximumDeltaTime = 0.1f; ///< longest real frame time that counts

/// Scaled time of this frame (inside a physics step: the step interval).
float deltaTime();
/// Scaled seconds since the game started (inside a physics step: the step's time).
float time();
/// Unscaled frame time and time since start, for the UI and the advertisement overlay.
float unscaledDeltaTime();
float unscaledTime();
/// Number of frames begun since the game started.
uint64_t frameCount();

float timeScale();
/// Sets the global time scale; negative values count as 0.
void setTimeScale(float scale);

/// Engine side: begins a frame of the given real duration (clamped to kMaximumDeltaTime).
void beginFrame(float realDeltaSeconds);
/// Engine side: enter and leave a physics step (deltaTime and time report the step).
void beginFixedStep(float stepTime);
void endFixedStep();
/// Engine side: back to the state at program start (tests, new runs).
void reset();

} // namespace rt::Time
