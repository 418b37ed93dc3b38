/*
 * Writes a sample game record as text, reads it back and compares each field, then spoils one line
 * at a time and expects the reader to refuse it. Both tests start from sampleRecord(), whose
 * values sit at awkward spots: the largest 32-bit seed, negative coordinates, events that share a
 * frame. The reader returns a variant, so the alternative it holds tells a good record from an
 * error text.
 */
#include "GameRecord.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace velmora::desktop {
namespace {

using engine::InputEvent;

GameRecord sampleRecord() {
    GameRecord record;
    record.seed = 4294967295u;
    record.firstRand = firstRandFor(record.seed);
    record.mode = StartMode::Arcade;
    record.window = {360, 640};
    record.ads = AdAvailability::Never;
    record.date = {2026, 2, 28};
    record.settingsLines = {"velmora-settings\t1", "bestScoreNum\ti\t120", "#end\t1"};
    InputEvent touch;
    touch.frame = 62;
    touch.location = {-12.25f, 1279.5f};
    // The copy keeps frame 62, so two events share one frame; the reader must accept equal frames
    // and refuse only a step back.
    InputEvent move = touch;
    move.phase = engine::TouchPhase::Moved;
    // The whole part of -0.5 is zero and carries no sign of its own, yet the text must still say
    // -0.50.
    move.location = {0.01f, -0.5f};
    InputEvent key;
    key.kind = InputEvent::Kind::Key;
    key.frame = 70;
    key.key = engine::KeyCode::Back;
    key.pressed = true;
    InputEvent away;
    away.kind = InputEvent::Kind::Background;
    away.frame = 70;
    InputEvent back = away;
    back.kind = InputEvent::Kind::Foreground;
    back.frame = 400;
    InputEvent answer;
    answer.kind = InputEvent::Kind::HostAnswer;
    answer.frame = 401;
    answer.answer = "reward";
    record.events = {touch, move, key, away, back, answer};
    record.endFrame = 900;
    record.finalState = GameState{"2", 37, "0,0,3", ""};
    record.settingsDigest = 0x0123456789abcdefull;
    return record;
}

void expectSame(const GameRecord& a, const GameRecord& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.firstRand, b.firstRand);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.window, b.window);
    EXPECT_EQ(a.ads, b.ads);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.settingsLines, b.settingsLines);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.endFrame, b.endFrame);
    EXPECT_EQ(a.finalState, b.finalState);
    EXPECT_EQ(a.settingsDigest, b.settingsDigest);
}

// Coordinates go through the text as the very floats the game saw, written with integers only.
TEST(GameRecordTest, EveryKindOfEventReadsBackAsWritten) {
    const GameRecord record = sampleRecord();
    const std::string text = writeRecord(record);
    EXPECT_NE(text.find("touch 62 down -12.25 1279.50\n"), std::string::npos) << text;
    EXPECT_NE(text.find("touch 62 move 0.01 -0.50\n"), std::string::npos) << text;
    auto read = readRecord(text);
    // The streamed message is evaluated only when the check fails, so std::get finds the error
    // text there and does not throw.
    ASSERT_TRUE(std::holds_alternative<GameRecord>(read)) << std::get<std::string>(read);
    expectSame(std::get<GameRecord>(read), record);

    GameRecord withoutGame = record;
    withoutGame.finalState.reset();
    expectSame(std::get<GameRecord>(readRecord(writeRecord(withoutGame))), withoutGame);
}

// With its check made to fit, a record whose lines are wrong is still refused, naming the line.
TEST(GameRecordTest, ABadLineIsNamedEvenWhenTheCheckFits) {
    struct Case {
        std::string from;
        std::string to;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"mode arcade", "mode puzzle", "line 4: unknown mode 'puzzle'"},
        {"touch 62 move", "touch 62 wiggle", "line 12: not an event"},
        {"touch 62 down -12.25", "touch 62 down -12.5", "line 11: not an event"},
        {"foreground 400", "foreground 40", "line 15: events out of frame order"},
        {"end 900", "end 9", "bad end frame"},
        {"answer 401 reward", "answer 401 Reward!", "not an event"},
        {"date 2026-02-28", "date 2026-13-01", "bad date"},
        {"score 37", "score -3", "bad score"},
    };
    for (const Case& c : cases) {
        std::string text = writeRecord(sampleRecord());
        text.replace(text.find(c.from), c.from.size(), c.to);
        // The check is computed over all text before it. Without a new one for the changed text,
        // the reader could refuse the record for its check and leave the bad line untested.
        text.erase(text.rfind("check "));
        char check[32];
        std::snprintf(check, sizeof check, "check %016llx\n", static_cast<unsigned long long>(fnv1a(text)));
        auto read = readRecord(text + check);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.to;
        EXPECT_NE(std::get<std::string>(read).find(c.message), std::string::npos)
            << std::get<std::string>(read);
    }
}

} // namespace
} // namespace velmora::desktop
