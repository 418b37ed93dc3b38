// The fixture of the Classic scene tests.
#pragma once

#include "HeadlessClassic.h"
#include "ModeTest.h"

namespace velmora::testing {

class ClassicTest : public ModeTest<ClassicScene> {
protected:
    using ModeTest::ModeTest;
};

} // namespace velmora::testing
