#pragma once
/// The state dump: one JSON object per requested frame, for headless runs and tests.
#include "rt/core/Reflect.hpp"

#include <cstdint>
#include <functional>

namespace rt::Dump {

/// {"frame", "time", "timeScale", "scene", "settings", "statics", "log", "objects"}; takes the
/// log lines gathered since the previous dump.
Json state(uint64_t frame);

/// One object with its body and components.
Json object(const GameObject& object);

/// Supplies the "settings" block (the settings store installs it).
void setSettingsSource(std::function<Json()> source);
/// Supplies the "body" block of an object with a physics body (the physics service installs it).
void setBodySource(std::function<Json(const GameObject&)> source);

} // namespace rt::Dump
