/*
 * Checks how readGuideScript turns JSON text into tutorial steps, one table row per text. A row
 * holds the text, the type asked for, the expected number of steps and the expected first step. A
 * single parameterized test reads each row and compares presence, then count, then the first step
 * field by field. New behaviour is covered by adding a row, with no change to the test body.
 */
#include "guide/GuideScript.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace velmora {
namespace {

// What a text gives for one type: nothing, or the number of steps and the fields of the first one.
struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    GuideType type;
    // Empty when no script should be found; 0 when one is found but yields no steps, as in
    // NoSteps.
    std::optional<std::size_t> stepCount;
    // Compared only when stepCount is above 0; in other rows it is just a filler.
    StepData first;
};

// The other fields keep their StepData defaults, so a row using this also checks that missing keys
// leave the defaults alone.
StepData stepNumbered(int number) {
    StepData step;
    step.step = number;
    return step;
}

// Sets each field the test compares. The fractions 20.5, 0.25 and 1.5 are exact in binary, so they
// can be compared with EXPECT_EQ without a tolerance.
StepData fullStep() {
    StepData step;
    step.step = 2;
    step.blockList = "0,3:1";
    step.shapeList = "1:5,-1:-1,9:2";
    step.validHeadCoord = {4, 3};
    step.placeAreaPosition = {10.0f, 20.5f};
    step.placeAreaSize = {656, 82};
    step.touchAreaPosition = {-352, 0.25f};
    step.touchAreaSize = {150, 150};
    step.delay = 1.5f;
    return step;
}

// Types 1, 2 and 3 in the texts stand for classic, arcade and bomb. In FirstMatchingScriptOnly a
// classic read passes over the type 2 script and takes the one with step 1; the later type 1
// script would give two steps, so a count of 1 shows that scripts are not merged or replaced.
const ReadCase kCases[] = {
    {"NotJson", "steps: 1", GUIDE_TYPE_CLASSIC, std::nullopt, {}},
    {"EmptyText", "", GUIDE_TYPE_CLASSIC, std::nullopt, {}},
    {"RootNotArray", R"({"type": 1, "steps": [{"step": 1}]})", GUIDE_TYPE_CLASSIC, std::nullopt, {}},
    {"EmptyRoot", "[]", GUIDE_TYPE_CLASSIC, std::nullopt, {}},
    {"NoScriptOfTheType", R"([{"type": 2, "steps": [{"step": 1}]}])", GUIDE_TYPE_CLASSIC, std::nullopt, {}},
    {"ScriptWithoutTypeIsTypeZero", R"([{"steps": [{"step": 1}]}])", GUIDE_TYPE_CLASSIC, std::nullopt, {}},
    {"NonObjectsSkipped", R"([1, "x", [], null, {"type": 1, "steps": [{"step": 1}]}])", GUIDE_TYPE_CLASSIC, 1,
     stepNumbered(1)},
    {"FirstMatchingScriptOnly",
     R"([{"type": 2, "steps": [{"step": 7}]}, {"type": 1, "steps": [{"step": 1}]},
         {"type": 1, "steps": [{"step": 2}, {"step": 3}]}])",
     GUIDE_TYPE_CLASSIC, 1, stepNumbered(1)},
    {"TypeNotANumberIsTypeZero",
     R"([{"type": "1", "steps": [{"step": 4}]}, {"type": 1, "steps": [{"step": 1}]}])", GUIDE_TYPE_CLASSIC, 1,
     stepNumbered(1)},
    {"NoSteps", R"([{"type": 3}])", GUIDE_TYPE_BOMB, 0, {}},
    {"StepsNotAnArray", R"([{"type": 3, "steps": {"step": 1}}])", GUIDE_TYPE_BOMB, 0, {}},
    {"NonObjectStepsSkipped", R"([{"type": 1, "steps": [3, null, {"step": 2}, "4"]}])", GUIDE_TYPE_CLASSIC, 1,
     stepNumbered(2)},
    {"EveryKey",
     R"([{"type": 2, "steps": [{"step": 2, "blockList": "0,3:1", "shapeList": "1:5,-1:-1,9:2",
         "validHeadCoord": [4, 3], "placeAreaPosition": [10, 20.5], "placeAreaSize": [656, 82],
         "touchAreaPosition": [-352, 0.25], "touchAreaSize": [150, 150], "delay": 1.5}]}])",
     GUIDE_TYPE_ARCADE, 1, fullStep()},
    {"ExtraElementsIgnored",
     R"([{"type": 2, "steps": [{"step": 2, "blockList": "0,3:1", "shapeList": "1:5,-1:-1,9:2",
         "validHeadCoord": [4, 3, 9], "placeAreaPosition": [10, 20.5, 7], "placeAreaSize": [656, 82, 1],
         "touchAreaPosition": [-352, 0.25], "touchAreaSize": [150, 150, 150], "delay": 1.5}]}])",
     GUIDE_TYPE_ARCADE, 1, fullStep()},
    {"WholeNumbersWrittenAsDecimalsAreHeads", R"([{"type": 1, "steps": [{"validHeadCoord": [4.0, 3.0]}]}])",
     GUIDE_TYPE_CLASSIC, 1,
     [] {
         // Built in place so that the head is the one field that differs from a default step:
         // [4.0, 3.0] must read as {4, 3}, while the next row's 2.5 leaves the default.
         StepData step;
         step.validHeadCoord = {4, 3};
         return step;
     }()},
    {"FractionalHeadIsIgnored",
     R"([{"type": 1, "steps": [{"validHeadCoord": [2.5, 1]}]}])",
     GUIDE_TYPE_CLASSIC,
     1,
     {}},
    {"ShortOrWrongArraysAreIgnored",
     R"([{"type": 1, "steps": [{"validHeadCoord": [4], "placeAreaPosition": [10], "placeAreaSize": "656",
         "touchAreaPosition": [], "touchAreaSize": [150, "150"]}]}])",
     GUIDE_TYPE_CLASSIC,
     1,
     {}},
    {"WrongKindsReadAsDefaults",
     R"([{"type": 1, "steps": [{"step": "2", "blockList": 5, "shapeList": ["1:5"], "delay": "1"}]}])",
     GUIDE_TYPE_CLASSIC,
     1,
     {}},
};

class GuideScriptTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GuideScriptTest, ReadsTheFirstScriptOfItsType) {
    const ReadCase& c = GetParam();
    const std::optional<std::vector<StepData>> steps = readGuideScript(c.json, c.type);
    // Presence must agree before either optional is dereferenced below.
    ASSERT_EQ(steps.has_value(), c.stepCount.has_value());
    if (!steps) {
        return;
    }
    // Fatal on a mismatch, since comparing fields of the wrong list would only add noise.
    ASSERT_EQ(steps->size(), *c.stepCount);
    // With an expected count of 0 there is no front element to read.
    if (steps->empty()) {
        return;
    }
    const StepData& step = steps->front();
    EXPECT_EQ(step.step, c.first.step);
    EXPECT_EQ(step.blockList, c.first.blockList);
    EXPECT_EQ(step.shapeList, c.first.shapeList);
    EXPECT_EQ(step.validHeadCoord, c.first.validHeadCoord);
    EXPECT_EQ(step.placeAreaPosition, c.first.placeAreaPosition);
    EXPECT_EQ(step.placeAreaSize, c.first.placeAreaSize);
    EXPECT_EQ(step.touchAreaPosition, c.first.touchAreaPosition);
    EXPECT_EQ(step.touchAreaSize, c.first.touchAreaSize);
    EXPECT_EQ(step.delay, c.first.delay);
}

INSTANTIATE_TEST_SUITE_P(Texts, GuideScriptTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora
