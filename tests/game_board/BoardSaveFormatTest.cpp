/*
 * Checks the text form of a saved board: 64 comma-separated items, each a colour with an optional
 * addition after a colon. Exact strings fix what write produces, single items fix how read treats
 * odd input, and random boards join the two. read returns one optional per item, so its result can
 * be shorter than a board, and an empty cell looks the same as an unreadable one.
 */
#include "core/BoardSaveFormat.h"

#include <gtest/gtest.h>
#include <random>

namespace velmora {
namespace {

constexpr const char* kWorkedExample = "3,3:1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
                                       ",0,0,0,0,0,0,0,0,0,0,0,5:2";

TEST(BoardSaveFormat, WritesTheWorkedExampleByteForByte) {
    SavedBoard board{};
    board[0] = {3, BlockAddition::None};
    board[1] = {3, BlockAddition::Star};
    board[63] = {5, BlockAddition::Bomb};
    const std::string text = BoardSaveFormat::write(board);
    EXPECT_EQ(text, kWorkedExample);
    // 64 digits, 63 commas and two suffixes of two characters: 64 + 63 + 4 = 131.
    EXPECT_EQ(text.size(), 131u);
}

TEST(BoardSaveFormat, EmptyBoardIsSixtyFourZeros) {
    const std::string text = BoardSaveFormat::write(SavedBoard{});
    EXPECT_EQ(text.size(), 127u);
    for (const auto& cell : BoardSaveFormat::read(text)) {
        EXPECT_FALSE(cell.has_value());
    }
}

TEST(BoardSaveFormat, EmptyCellsIgnoreAnyAddition) {
    SavedBoard board{};
    // Colour 0 means empty, so the star set here must leave no ":1" behind.
    board[0] = {0, BlockAddition::Star};
    EXPECT_EQ(BoardSaveFormat::write(board).substr(0, 2), "0,");
}

struct ItemCase {
    std::string item;
    std::optional<SavedCell> cell;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << '"' << c.item << '"';
}

class BoardItem : public testing::TestWithParam<ItemCase> {};

TEST_P(BoardItem, ReadsAsOneCell) {
    const auto cells = BoardSaveFormat::read(GetParam().item);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], GetParam().cell) << '"' << GetParam().item << '"';
}

const SavedCell kPlain3{3, BlockAddition::None};

// A bad suffix costs only the addition, a bad colour the whole cell. A second colon makes the
// suffix bad, so 3:2:2 reads as a plain 3. 4294967299 is 2^32 + 3 and would pass for colour 3 if
// cut to 32 bits; the twenty-digit number does not fit 64 bits either.
INSTANTIATE_TEST_SUITE_P(
    Items, BoardItem,
    testing::Values(ItemCase{"3", kPlain3}, ItemCase{"3:1", SavedCell{3, BlockAddition::Star}},
                    ItemCase{"7:2", SavedCell{7, BlockAddition::Bomb}}, ItemCase{"3:1:9", kPlain3},
                    ItemCase{"3:2:2", kPlain3}, ItemCase{"3:3", kPlain3}, ItemCase{"3:", kPlain3},
                    ItemCase{"3:x", kPlain3}, ItemCase{" 3:1", SavedCell{3, BlockAddition::Star}},
                    ItemCase{"3abc", kPlain3}, ItemCase{"9", std::nullopt}, ItemCase{"x", std::nullopt},
                    ItemCase{"0", std::nullopt}, ItemCase{"-3", std::nullopt}, ItemCase{":1", std::nullopt},
                    ItemCase{"4294967299", std::nullopt}, ItemCase{"99999999999999999999:1", std::nullopt}));

TEST(BoardSaveFormat, ReadsAtMostSixtyFourItems) {
    std::string text = "1";
    for (int k = 1; k < 70; ++k) {
        text += ",2";
    }
    const auto cells = BoardSaveFormat::read(text);
    ASSERT_EQ(cells.size(), 64u);
    EXPECT_EQ(cells[0], (SavedCell{1, BlockAddition::None}));
    EXPECT_EQ(cells[63], (SavedCell{2, BlockAddition::None}));
}

TEST(BoardSaveFormat, ShortAndEmptyStrings) {
    EXPECT_TRUE(BoardSaveFormat::read("").empty());
    EXPECT_EQ(BoardSaveFormat::read("1,2,3,4,5,6,7,1,2,3").size(), 10u);
    const auto trailing = BoardSaveFormat::read("1,");
    // A trailing comma opens a second, empty item, whereas the empty string above has no items at
    // all.
    ASSERT_EQ(trailing.size(), 2u);
    EXPECT_FALSE(trailing[1].has_value());
}

SavedBoard randomBoard(std::mt19937& random) {
    std::uniform_int_distribution<int> type(0, 7);
    std::uniform_int_distribution<int> addition(0, 2);
    SavedBoard board{};
    for (SavedCell& cell : board) {
        cell.type = type(random);
        // write drops the addition of an empty cell, so one set here could not come back and the
        // comparison would fail.
        if (cell.type != 0) {
            cell.addition = static_cast<BlockAddition>(addition(random));
        }
    }
    return board;
}

TEST(BoardSaveFormat, RandomBoardsReadBackToTheSameCells) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        const SavedBoard board = randomBoard(random);
        const auto cells = BoardSaveFormat::read(BoardSaveFormat::write(board));
        ASSERT_EQ(cells.size(), board.size());
        for (std::size_t k = 0; k < board.size(); ++k) {
            // An empty cell reads back as nullopt; value_or turns it into the default cell that
            // the board holds there.
            EXPECT_EQ(cells[k].value_or(SavedCell{}), board[k]) << "cell " << k;
        }
    }
}

} // namespace
} // namespace velmora
