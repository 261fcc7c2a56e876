#pragma once
/// Time attack: the clock of the level being played, the best time of each won level and the
/// ghost of the best run.
///
/// A run begins when a level scene becomes active (one with the level result and the character)
/// and lasts until the level is won or the scene goes; a respawn at a checkpoint is part of it.
/// Its clock is game time, so the pause stops it. A run played at a game speed below 100 % for
/// any moment counts as slowed: its time is shown, marked, but stored as no best time, since the
/// slower game gave the player more time than the clock shows.
///
/// While a run goes on, the character's path is recorded (RunPath). A won, unslowed run that beats
/// the stored best time (or is the first) stores its time under OptionKeys::BestTime and its path
/// in "best-run-level<N>.path" beside the settings store, never in it. Path files are written and
/// read only when the store is backed by a file, so a scripted run without --save touches none.
/// On later runs of the level, with the ghost option on, the path whose time matches the stored
/// best plays as a translucent ghost beside the character (RunGhost); a damaged or stale path
/// file is ignored, with one log line for each run that finds it so.
#include "options/RunPath.hpp"

#include "rt/core/Engine.hpp"

#include <memory>
#include <string>

namespace Quillmoor::TimeAttack {

/// Game seconds of the current run; 0 outside a level.
float runTime();
/// Whether a level's run goes on (begun and not yet won).
bool running();
/// Whether the current run was played below 100 % game speed at some moment.
bool slowed();
/// Build index of the level being run, or 0.
int level();

/// The level result calls this on a win; later calls in the same run change nothing.
void levelWon();

/// The file the best run's path of a level is kept in; empty when the store has no file.
std::string pathFile(int level);
/// The best run's path of the current level, or null when it has none (or its file is damaged).
const RunPath* ghostPath();

/// Adds or removes the HUD's timer and the ghost in a level scene, as their options say; applied
/// by Options::apply and at the start of every run.
void showTimer(rt::Scene& scene, bool shown);
void showGhost(rt::Scene& scene, bool shown);

/// "m:ss.cc" of a time in milliseconds.
std::string formatTime(int milliseconds);

/// The engine service that runs the clock and records the path, after every frame.
std::shared_ptr<rt::Service> makeService();

} // namespace Quillmoor::TimeAttack
