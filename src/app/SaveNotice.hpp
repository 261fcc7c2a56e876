#pragma once
// The one line that tells the player progress cannot be saved: shown for a few seconds, once a
// run, when the settings store first finds it cannot write its file.
#include "rt/core/Engine.hpp"

#include <memory>

namespace app {

/// Seconds the notice stays on screen.
inline constexpr float kSaveNoticeSeconds = 6.0f;

/// The notice's text in the interface language (English when `english`, else Russian).
const char* saveNoticeText(bool english);

/// The service that shows the notice (a Program service: "once" spans scene changes).
std::shared_ptr<rt::Service> makeSaveNotice();

} // namespace app
