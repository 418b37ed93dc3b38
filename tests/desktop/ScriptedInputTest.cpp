/*
 * Feeds short input scripts to the parser and checks the events, or the error that names the
 * faulty line.
 */
#include "ScriptedInput.h"

#include <gtest/gtest.h>
#include <string>

namespace velmora::desktop {
namespace {

using Kind = ScriptedEvent::Kind;

TEST(ScriptedInputTest, ReadsTapsAndBackKeysInFrameOrderSkippingCommentsAndBlankLines) {
    std::string error;
    // Frame 40 stands after frame 90 here, so the expected order proves sorting; the carriage
    // return must not spoil "back".
    const auto events = parseInputScript("# into a game\n90 tap 360 704.5\n\n40 back\r\n  \n", error);
    ASSERT_TRUE(events.has_value()) << error;
    EXPECT_EQ(*events, (std::vector<ScriptedEvent>{{40, Kind::Back, {}}, {90, Kind::Tap, {360, 704.5f}}}));
}

TEST(ScriptedInputTest, ALineOfAnotherShapeIsNamedAndNothingIsPlayed) {
    for (const char* bad : {"tap 1 2", "10 tap 1", "10 tap 1 2 3", "10 press", "-5 back", "10 back now"}) {
        std::string error;
        EXPECT_FALSE(parseInputScript(std::string("1 back\n") + bad + "\n", error).has_value()) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(readInputScript("/nonexistent/velmora-input.txt", error).has_value());
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

} // namespace
} // namespace velmora::desktop
