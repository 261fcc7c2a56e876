#pragma once
/// Registration of the progress and menu components (pause, settings and language so far).
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

void registerProgress(rt::Registry& registry);

} // namespace Quillmoor
