#pragma once
/// Game time as components see it: one scaled clock, advanced by the engine once per frame.
/// A physics step sees the same clock at the step's own moment, which lies at most one step
/// before the frame's.
#include <cstdint>

namespace rt::Time {

inline constexpr float kFixedDeltaTime = 0.02f; ///< default physics step interval in scaled seconds
inline constexpr float kMaximumDeltaTime = 0.1f; ///< longest real frame time that counts

/// Scaled time of this frame (inside a physics step: the step interval).
float deltaTime();
/// Scaled seconds since the game started (inside a physics step: the step's moment).
float time();
/// The frame's moment, also inside a physics step: what waits, delayed calls and timed destroys
/// count on, wherever they were started.
float frameTime();
/// Unscaled frame time and time since start, for the UI and the advertisement overlay.
float unscaledDeltaTime();
float unscaledTime();
/// Number of frames begun since the game started.
uint64_t frameCount();

float timeScale();
/// Sets the global time scale; negative values count as 0.
void setTimeScale(float scale);
/// The player's game speed: a factor on whatever time scale the game has set, so every timed
/// wait, delayed call and physics step slows alike. 1 unless a speed option lowers it; kept
/// within kSlowestSpeed..1. Dumps show the time scale without it.
inline constexpr float kSlowestSpeed = 0.5f;
float speedFactor();
void setSpeedFactor(float factor);

/// Engine side: begins a frame of the given real duration (clamped to kMaximumDeltaTime).
void beginFrame(float realDeltaSeconds);
/// Engine side: enter a physics step of stepSeconds whose moment lies behindFrame seconds
/// before the frame's (the part of the frame the steps have not reached yet).
void beginFixedStep(float stepSeconds, float behindFrame);
void endFixedStep();
/// Engine side: back to the state at program start (tests, new runs), speed factor 1 too.
void reset();

} // namespace rt::Time
