/*
 * Checks how piece types are chosen: which types a score allows, how evenly they are drawn, and
 * how draws become a group of three that is dealt. Expected lists are spelled out by hand and
 * compared with candidateTypes, order included. The random parts draw from std::rand, so seeding
 * with std::srand replays the same sequence, and the draw-limit test depends on that replay to
 * place the generator just before a chosen run. dealGroup gets a lambda as its fit test, so no
 * board is needed to accept or refuse a group.
 */
#include "modes/ShapeGenerator.h"

#include "core/RandomInt.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <vector>

namespace velmora {
namespace {

using Group = ShapeGenerator::Group;

// Both ends are included, so typeRange(19, 20) gives {19, 20}. last must not lie more than one
// below first, or the size turns negative and converts to a huge std::size_t.
std::vector<int> typeRange(int first, int last) {
    std::vector<int> types(static_cast<std::size_t>(last - first + 1));
    std::iota(types.begin(), types.end(), first);
    return types;
}

// Joins 0..17 and 19..last, which leaves out 18: highScoreTypes(20) holds 20 types, ending in 17,
// 19, 20.
std::vector<int> highScoreTypes(int last) {
    std::vector<int> types = typeRange(0, 17);
    const std::vector<int> tail = typeRange(19, last);
    types.insert(types.end(), tail.begin(), tail.end());
    return types;
}

const std::vector<int> kLowList = {0, 4, 7, 8, 9, 10, 11, 13, 14, 17, 18};
const std::vector<int> kMiddleList = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 13, 14, 17, 18};

struct Band {
    int score;
    std::vector<int> types;
};

// Scores are sampled on both sides of a limit, such as 500 and 501 or 1999 and 2000, so a
// comparison off by one shows up. From 1200 to 1999 the last type rises from 24 to 30, and the
// table does not pin the scores where that happens.
const std::vector<Band>& bands() {
    static const std::vector<Band> table = {
        {-5, kLowList},
        {0, kLowList},
        {500, kLowList},
        {501, kMiddleList},
        {800, kMiddleList},
        {801, highScoreTypes(20)},
        {999, highScoreTypes(20)},
        {1000, highScoreTypes(22)},
        {1199, highScoreTypes(22)},
        {1200, highScoreTypes(24)},
        {1999, highScoreTypes(30)},
        {2000, highScoreTypes(32)},
        {2199, highScoreTypes(32)},
        {2200, highScoreTypes(34)},
        {1000000, highScoreTypes(34)},
    };
    return table;
}

TEST(ShapeGeneratorTest, CandidateListsFollowTheScoreBands) {
    for (const Band& band : bands()) {
        const std::span<const int> types = ShapeGenerator::candidateTypes(band.score);
        EXPECT_EQ(std::vector<int>(types.begin(), types.end()), band.types) << "score " << band.score;
        if (band.score > 800) {
            EXPECT_EQ(std::count(types.begin(), types.end(), 18), 0) << "score " << band.score;
        }
    }
}

// Each listed type comes with its share 1/n, and nothing unlisted ever comes.
TEST(ShapeGeneratorTest, EveryListedTypeIsDrawnWithItsShare) {
    // Draws scale with the list length, so each type is expected 2000 times whatever the score: 11
    // types at score 500 make 22000 draws. The 15 % tolerance is 300, about seven standard
    // deviations, so an even draw practically cannot miss it.
    constexpr int kExpectedPerType = 2000;
    std::srand(20240611);
    for (const int score : {500, 501, 801, 1000, 2200}) {
        const std::span<const int> types = ShapeGenerator::candidateTypes(score);
        const int draws = kExpectedPerType * static_cast<int>(types.size());
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            ++counts[ShapeGenerator::getRandomShapeType(score)];
        }
        // The size must be compared before the loop below, because counts[type] inserts a missing
        // type with 0 and would hide the difference.
        EXPECT_EQ(counts.size(), types.size()) << "score " << score;
        for (const int type : types) {
            EXPECT_NEAR(counts[type], kExpectedPerType, kExpectedPerType * 0.15)
                << "score " << score << " type " << type;
        }
    }
}

TEST(ShapeGeneratorTest, RandomIntStaysInItsRangeAndReachesBothEnds) {
    std::srand(7);
    for (const auto& [min, max] :
         std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 7}, {-3, 3}, {1, 100}}) {
        std::map<int, int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int value = randomInt(min, max);
            ASSERT_GE(value, min);
            ASSERT_LE(value, max);
            ++seen[value];
        }
        // Truncation toward zero folds (-1, 1) onto 0, so a negative minimum is only reached by
        // rand() == 0; the game only draws from ranges starting at 0 or 1.
        if (min >= 0) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min + 1)) << min << ".." << max;
        }
    }
}

// Drawing would advance std::rand, so the value after both calls must still be the first one of
// the seed. An inverted range such as (9, 2) counts as empty and gives min.
TEST(ShapeGeneratorTest, RandomIntWithAnEmptyRangeAnswersMinWithoutDrawing) {
    std::srand(99);
    const int first = std::rand();
    std::srand(99);
    EXPECT_EQ(randomInt(5, 5), 5);
    EXPECT_EQ(randomInt(9, 2), 9);
    EXPECT_EQ(std::rand(), first);
}

// A small type is valid beside any group, even one that already holds 14 and 18; a large type is
// refused as soon as one large type is present, wherever it stands.
TEST(ShapeGeneratorTest, OnlyOneLargeTypePerGroup) {
    struct Case {
        int type;
        Group group;
        bool valid;
    };
    const std::vector<Case> cases = {
        {14, {}, true},   {18, {0, 4}, true}, {14, {18}, false},   {18, {3, 14}, false}, {16, {15}, false},
        {13, {14}, true}, {19, {17}, true},   {0, {14, 18}, true}, {-2, {14}, true},     {17, {13, 19}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeGenerator::isValidType(c.type, c.group), c.valid) << "type " << c.type;
    }
    for (int type = -1; type <= 35; ++type) {
        EXPECT_EQ(ShapeGenerator::isLargeType(type), type >= 14 && type <= 18) << type;
    }
}

TEST(ShapeGeneratorTest, DealtGroupsNeverHoldTwoLargePieces) {
    std::srand(4242);
    // One score for each kind of candidate list: low, middle and high.
    for (const int score : {0, 600, 900}) {
        for (int i = 0; i < 3000; ++i) {
            const Group group = ShapeGenerator::drawGroup(0, score);
            ASSERT_EQ(group.size(), 3u);
            EXPECT_LE(std::count_if(group.begin(), group.end(), ShapeGenerator::isLargeType), 1);
        }
    }
}

// Finds, in the draw sequence of `seed` at score 0, the first run of `length` large types followed
// by a small one, and returns how many draws come before the run.
int drawsBeforeLargeRun(unsigned seed, int length) {
    // Leaves the generator past the run, so the caller has to seed again before replaying. Large
    // types are 3 of the 11 listed at score 0, so a run of eleven can take millions of draws to
    // turn up.
    std::srand(seed);
    int run = 0;
    for (int index = 0;; ++index) {
        if (ShapeGenerator::isLargeType(ShapeGenerator::getRandomShapeType(0))) {
            ++run;
        } else {
            // The length is compared when the run ends, so a longer run does not match. With large
            // draws at 9 to 19 and a small one at 20, run is 11 and the result is 20 - 11 = 9.
            if (run == length) {
                return index - run;
            }
            run = 0;
        }
    }
}

// Slot 0 takes the first large draw; slot 1 then conflicts. After ten conflicting draws it takes the
// single block; when the tenth draw is small it keeps that one.
TEST(ShapeGeneratorTest, ASlotDrawsAtMostTenTimes) {
    constexpr unsigned kSeed = 31337;
    struct Case {
        int largeRun;
        bool takesSingleBlock;
    };
    // A run of 11 is one draw for slot 0 plus ten conflicts for slot 1. A run of 10 leaves nine
    // conflicts, and the small draw that ended the run is the tenth.
    for (const Case c : {Case{11, true}, Case{10, false}}) {
        const int before = drawsBeforeLargeRun(kSeed, c.largeRun);
        std::srand(kSeed);
        // Throws away the draws ahead of the run, so that the first draw inside drawGroup is the
        // first large one.
        for (int i = 0; i < before; ++i) {
            ShapeGenerator::getRandomShapeType(0);
        }
        const Group group = ShapeGenerator::drawGroup(0, 0);
        EXPECT_TRUE(ShapeGenerator::isLargeType(group[0]));
        if (c.takesSingleBlock) {
            EXPECT_EQ(group[1], 0);
        } else {
            EXPECT_FALSE(ShapeGenerator::isLargeType(group[1]));
        }
    }
}

TEST(ShapeGeneratorTest, TheThirdAttemptStartsWithTheSingleBlock) {
    std::srand(5);
    std::vector<Group> attempts;
    const auto dealt = ShapeGenerator::dealGroup(0, 0, [&](const Group& group) {
        attempts.push_back(group);
        // Refuses two groups and accepts the third. tryCount starts at zero, so the third attempt
        // reports 2.
        return attempts.size() == 3;
    });
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(dealt.tryCount, 2);
    EXPECT_EQ(dealt.group, attempts[2]);
    EXPECT_EQ(dealt.group[0], 0);

    // Only that attempt is forced: the fourth draws freely again.
    std::srand(5);
    bool forcedFirst = true;
    for (int i = 0; i < 200; ++i) {
        // The first argument is the try count, and 3 means the fourth attempt. A single group that
        // starts with another type is enough to clear forcedFirst.
        forcedFirst = forcedFirst && ShapeGenerator::drawGroup(3, 0)[0] == 0;
    }
    EXPECT_FALSE(forcedFirst);
}

TEST(ShapeGeneratorTest, AGroupThatFitsAtOnceIsDealtAtOnce) {
    std::srand(8);
    int calls = 0;
    const auto dealt = ShapeGenerator::dealGroup(0, 1500, [&](const Group&) { return ++calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dealt.tryCount, 0);
    EXPECT_EQ(dealt.group.size(), 3u);
}

// With no free cell nothing can ever fit; the redeal still ends and deals a group.
TEST(ShapeGeneratorTest, TheRedealEndsOnABoardWithoutAFreeCell) {
    std::srand(9);
    int calls = 0;
    const auto dealt = ShapeGenerator::dealGroup(0, 0, [&](const Group&) {
        ++calls;
        return false;
    });
    // Three refusals use up the attempts, and the third group is dealt although it was refused. It
    // starts with type 0 because the third attempt is the forced one.
    EXPECT_EQ(dealt.tryCount, 2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(dealt.group[0], 0);
}

} // namespace
} // namespace velmora
