// A headless Classic game, for the suites that need a real game around what they test.
#pragma once

#include "HeadlessMode.h"
#include "modes/ClassicScene.h"

namespace velmora::testing {

using HeadlessClassic = HeadlessMode<ClassicScene>;

} // namespace velmora::testing
