/*
 * Slows the whole game clock with a single write that lasts until the time scale is set again.
 */
#include "progress/Pause.hpp"

#include "rt/core/Time.hpp"

void Pause::TimePause() { rt::Time::setTimeScale(0.1f); }

void Pause::reflect(rt::Reflect<Pause>& r) { r.op("TimePause", &Pause::TimePause); }
