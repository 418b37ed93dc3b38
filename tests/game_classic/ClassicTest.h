// The fixture of the Classic scene tests.
#pragma once

#include "ModeTest.h"
#include "modes/ClassicScene.h"

namespace velmora::testing {

using HeadlessClassic = HeadlessMode<ClassicScene>;

class ClassicTest : public ModeTest<ClassicScene> {
protected:
    using ModeTest::ModeTest;
};

} // namespace velmora::testing
