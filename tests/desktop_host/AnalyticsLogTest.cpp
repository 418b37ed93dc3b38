/*
 * Logs events into a temporary directory and reads the file back line by line, as a JSON reader
 * would see it. The clock is passed in as a function, so the time stamp in the expected text is
 * fixed. The tests cover escaping, damaged UTF-8, a last line that was cut short and a log that
 * cannot be opened.
 */
#include "AnalyticsLog.h"

#include "HostTestSupport.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace velmora::desktop::test {
namespace {

std::chrono::system_clock::time_point fixedTime() {
    // 1741955405 seconds is 2025-03-14 12:30:05 UTC, and the 250 milliseconds become the ".250Z"
    // expected below.
    return std::chrono::system_clock::from_time_t(1741955405) + std::chrono::milliseconds(250);
}

struct Event {
    std::string event;
    std::string parameter;
    std::string value;
};

// Each line must be a JSON object on its own, with valid UTF-8.
rapidjson::Document parseLine(const std::string& line) {
    rapidjson::Document document;
    // RapidJSON does not check the encoding of strings by default; with this flag a stray byte is
    // a parse error.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str(), line.size());
    EXPECT_FALSE(document.HasParseError())
        << rapidjson::GetParseError_En(document.GetParseError()) << " in: " << line;
    EXPECT_TRUE(document.IsObject()) << line;
    return document;
}

TEST(AnalyticsLogTest, AppendsEachEventAsOneValidJsonLine) {
    TempDir dir;
    const Event events[] = {
        {"f_revive_form", "tag", "show"},
        {"f_revive_form", "tag", "watch"},
        {"quotes \"and\" \\ slashes", "new\nline", "tab\there"},
        {"caf\xC3\xA9", "bad \xFF byte", "cut \xE2\x82"},
    };
    for (const Event& event : events) {
        // A new log object for each event shows that opening the file again appends and does not
        // truncate.
        AnalyticsLog(dir.path(), fixedTime).logEvent(event.event, event.parameter, event.value);
    }
    const std::vector<std::string> lines = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), std::size(events));
    EXPECT_EQ(lines[0],
              R"({"time":"2025-03-14T12:30:05.250Z","event":"f_revive_form","params":{"tag":"show"}})");
    for (std::size_t i = 0; i < 3; ++i) {
        const rapidjson::Document line = parseLine(lines[i]);
        EXPECT_EQ(std::string(line["event"].GetString()), events[i].event);
        EXPECT_EQ(std::string(line["params"][events[i].parameter.c_str()].GetString()), events[i].value);
    }
    // Each byte that is not valid UTF-8 becomes one U+FFFD: \xFF gives one, the cut pair \xE2\x82
    // gives two, while the whole \xC3\xA9 stays.
    const rapidjson::Document damaged = parseLine(lines[3]);
    EXPECT_EQ(std::string(damaged["event"].GetString()), "caf\xC3\xA9");
    EXPECT_EQ(std::string(damaged["params"]["bad \xEF\xBF\xBD byte"].GetString()),
              "cut \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(AnalyticsLogTest, ALineCutShortByACrashIsClosedOffFirst) {
    TempDir dir;
    // The second line has no newline at its end. An event written straight after it would join the
    // fragment, leaving two lines with the last one unreadable, where three are expected.
    std::ofstream(dir.path() / "analytics.jsonl") << R"({"time":"x","event":"ok","params":{}})"
                                                     "\n"
                                                  << R"({"time":"y","ev)";
    AnalyticsLog(dir.path(), fixedTime).logEvent("f_revive_form", "tag", "show");
    const std::vector<std::string> lines = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::string(parseLine(lines[2])["event"].GetString()), "f_revive_form");
}

TEST(AnalyticsLogTest, AnUnwritableLogAnswersFalse) {
    TempDir dir;
    // A regular file stands where the log expects its directory, so opening fails whatever rights
    // the user has.
    std::ofstream(dir.path() / "blocked") << "";
    EXPECT_FALSE(AnalyticsLog(dir.path() / "blocked", fixedTime).logEvent("e", "p", "v"));
}

} // namespace
} // namespace velmora::desktop::test
