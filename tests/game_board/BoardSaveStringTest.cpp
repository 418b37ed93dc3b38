/*
 * Runs save strings through a live PlaceBoard and looks at what ends up in the scene: colours,
 * blocks, their star or bomb children, and the block pool's counts. loadBlocksByStr lays a string
 * over the current board, and cells without an item keep their content, so tests that need an
 * empty start call reset first or rely on the fresh world that BoardWorld sets up. getSaveStr then
 * gives back the full 64 items, and expectConsistentBoard compares grid, scene tree and pool to
 * find stray blocks.
 */
#include "BoardWorld.h"
#include "core/BlockPool.h"
#include "modes/GameBomb.h"
#include "modes/GameStar.h"

#include <random>

namespace velmora::testing {
namespace {

class BoardSaveStringTest : public BoardWorld {
protected:
    // Every cell holds a block exactly when its colour is set, and each such block stands on it.
    void expectConsistentBoard() {
        int occupied = 0;
        for (int row = 0; row < kBoardSize; ++row) {
            for (int col = 0; col < kBoardSize; ++col) {
                const int type = board->getCellType(row, col);
                const Block* block = board->getCellBlock(row, col);
                // A failed ASSERT leaves only this helper; the calling test goes on and has to ask
                // HasFailure() if it wants to stop.
                ASSERT_GE(type, 0);
                ASSERT_LE(type, 7);
                ASSERT_EQ(type != 0, block != nullptr) << row << ", " << col;
                if (block) {
                    EXPECT_EQ(block->getBlockType(), type);
                    EXPECT_EQ(block->getParent(), board.get());
                    EXPECT_EQ(block->getPosition(), PlaceBoard::getPosByCoord(row, col));
                    ++occupied;
                }
            }
        }
        // The tree count finds a block still attached to the board but no longer in a cell. The
        // pool sum finds one that left the cells without being freed, so it holds only while no
        // pool block is in use outside the board.
        EXPECT_EQ(countBlocksInTree(*board), occupied);
        EXPECT_EQ(BlockPool::getInstance()->getFreeCount() + occupied,
                  BlockPool::getInstance()->getCreatedCount());
    }
};

const std::string kWorkedExample = "3,3:1," + [] {
    std::string zeros;
    for (int k = 0; k < 61; ++k) {
        zeros += "0,";
    }
    return zeros;
}() + "5:2";

TEST_F(BoardSaveStringTest, TheWorkedExampleReadsAndWritesBackByteForByte) {
    ASSERT_EQ(kWorkedExample.size(), 131u);
    board->loadBlocksByStr(kWorkedExample);
    EXPECT_EQ(board->getBlockCount(), 3);
    EXPECT_EQ(board->getCellType(0, 0), 3);
    EXPECT_FALSE(board->getCellBlock(0, 0)->hasStar());
    EXPECT_TRUE(board->getCellBlock(0, 1)->hasStar());
    // The cast gives null both for a missing child and for one of another class, so one check
    // covers name and type.
    EXPECT_NE(dynamic_cast<GameStar*>(board->getCellBlock(0, 1)->getAdditionHolder()->getChildByName("star")),
              nullptr);
    EXPECT_EQ(board->getCellType(7, 7), 5);
    EXPECT_NE(dynamic_cast<GameBomb*>(board->getCellBlock(7, 7)->getAdditionHolder()->getChildByName("bomb")),
              nullptr);
    EXPECT_EQ(board->getSaveStr(), kWorkedExample);
    expectConsistentBoard();
}

TEST_F(BoardSaveStringTest, TheWorkedExampleFromPlayedBlocks) {
    Shape* piece = makeShape(0, 3);
    drop(piece, {0, 0});
    Shape* starred = makeShape(0, 3);
    engine::RefPtr<GameStar> star = GameStar::create();
    star->setName("star");
    // The star goes on before the drop, because drop hands the block to the board and then calls
    // clearData on the piece.
    starred->getBlocks()[0]->addition(star);
    drop(starred, {0, 1});
    Shape* bomb = makeShape(0, 5);
    engine::RefPtr<GameBomb> item = GameBomb::create();
    item->setName("bomb");
    bomb->getBlocks()[0]->addition(item);
    drop(bomb, {7, 7});
    EXPECT_EQ(board->getSaveStr(), kWorkedExample);
}

TEST_F(BoardSaveStringTest, AnEmptyBoardWritesSixtyFourZerosAndReadsBackToNothing) {
    const std::string empty = board->getSaveStr();
    EXPECT_EQ(empty.size(), 127u);
    EXPECT_EQ(empty.substr(0, 6), "0,0,0,");
    board->loadBlocksByStr(empty);
    EXPECT_EQ(board->getBlockCount(), 0);
    // Still the 50 that SetUp put in the pool: zeros take no block out.
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), 50u);
    board->loadBlocksByStr("");
    EXPECT_EQ(board->getBlockCount(), 0);
}

struct ItemCase {
    const char* item;
    int type;
    bool star;
    bool bomb;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << '"' << c.item << '"';
}

class BoardStringItem : public BoardSaveStringTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(BoardStringItem, FillsTheFirstCell) {
    board->loadBlocksByStr(GetParam().item);
    EXPECT_EQ(board->getCellType(0, 0), GetParam().type);
    const Block* block = board->getCellBlock(0, 0);
    EXPECT_EQ(block && block->hasStar(), GetParam().star);
    EXPECT_EQ(block && block->hasBomb(), GetParam().bomb);
    EXPECT_EQ(board->getBlockCount(), GetParam().type ? 1 : 0);
}

// The last two hold 2^32 + 1 and, after the colon, 2^32 + 2: cut to 32 bits they would turn into
// colour 1 and a bomb. In " 2 :2" the spaces around the colour do no harm, while the sign in
// "-7:1" leaves the cell empty.
INSTANTIATE_TEST_SUITE_P(
    Items, BoardStringItem,
    ::testing::Values(ItemCase{"3:1", 3, true, false}, ItemCase{"3:1:9", 3, false, false},
                      ItemCase{"3:2", 3, false, true}, ItemCase{"7", 7, false, false},
                      ItemCase{"9", 0, false, false}, ItemCase{"x", 0, false, false},
                      ItemCase{"", 0, false, false}, ItemCase{":", 0, false, false},
                      ItemCase{"-7:1", 0, false, false}, ItemCase{" 2 :2", 2, false, true},
                      ItemCase{"4294967297", 0, false, false}, ItemCase{"2:4294967298", 2, false, false}));

TEST_F(BoardSaveStringTest, AShortStringFillsOnlyTheFirstCells) {
    // This block lies past the ten items below, at index 5 * 8 + 5 = 45, so the load must leave it
    // alone.
    fill({{5, 5}});
    board->loadBlocksByStr("1,2,3,4,5,6,7,1,2,3");
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(board->getCellType(k / 8, k % 8), k % 7 + 1) << k;
    }
    EXPECT_EQ(board->getCellType(1, 2), 0);
    EXPECT_EQ(board->getCellType(5, 5), 1);
    EXPECT_EQ(board->getBlockCount(), 11);
    expectConsistentBoard();
}

TEST_F(BoardSaveStringTest, ItemsBeyondTheSixtyFourthAreIgnored) {
    std::string text;
    for (int k = 0; k < 100; ++k) {
        // The first 64 items are empty and the other 36 would be blocks, so a single item read too
        // far shows up in the count.
        text += (k ? "," : "") + std::string(k < 64 ? "0" : "4");
    }
    board->loadBlocksByStr(text);
    EXPECT_EQ(board->getBlockCount(), 0);
}

TEST_F(BoardSaveStringTest, ReadingOverFilledCellsLeavesNoBlockBehind) {
    board->loadBlocksByStr(kWorkedExample);
    // The second load meets filled cells; a block replaced there but not returned to the pool
    // would upset the sums in expectConsistentBoard.
    board->loadBlocksByStr(kWorkedExample);
    EXPECT_EQ(board->getBlockCount(), 3);
    EXPECT_EQ(board->getSaveStr(), kWorkedExample);
    expectConsistentBoard();
}

// Boards drawn at random, written as a player's save would be: writing, resetting, reading and
// writing again gives the same string.
TEST_F(BoardSaveStringTest, RandomBoardsSurviveARoundTrip) {
    std::mt19937 random(1234567);
    std::uniform_int_distribution<int> colour(0, 7);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int round = 0; round < 60; ++round) {
        board->reset();
        std::string drawn;
        for (int k = 0; k < 64; ++k) {
            const int type = colour(random);
            std::string item = std::to_string(type);
            // Colour 0 gets no suffix: getSaveStr writes an empty cell as a bare 0, and the
            // strings would differ.
            if (type != 0 && kind(random) > 0) {
                item += kind(random) == 1 ? ":1" : ":2";
            }
            drawn += (k ? "," : "") + item;
        }
        board->loadBlocksByStr(drawn);
        const std::string written = board->getSaveStr();
        board->reset();
        board->loadBlocksByStr(written);
        ASSERT_EQ(board->getSaveStr(), written) << drawn;
        ASSERT_EQ(written, drawn);
        // The pool holds 50 blocks; a fuller board takes new ones, and all come back on reset.
    }
    board->reset();
    EXPECT_EQ(BlockPool::getInstance()->getFreeCount(), BlockPool::getInstance()->getCreatedCount());
}

// Junk of every kind: the reader never fails, and each cell is either a readable block or empty.
TEST_F(BoardSaveStringTest, BadStringsNeverBreakTheBoard) {
    // 5000 commas make 5001 items, and 3000 sevens one number far beyond int. The string with a
    // null byte is given its length, 5, since the constructor would otherwise stop at the null;
    // its literal is split so that the null and the 2 are not read as one octal escape.
    const std::vector<std::string> fixed = {
        ",,,,,,,,",
        std::string(5000, ','),
        std::string(3000, '7'),
        "99999999999999999999999999999,-99999999999999999999,2147483648,-2147483649",
        "3:2:1:1,:,::,:::,1:,:1,,1:1:1:1:1",
        "\t3, 4 ,\n5,+6,-1,0x3,3.5,1e2",
        std::string("1\0"
                    "2,3",
                    5),
        "\xff\xfe,\x80:2,é",
    };
    for (const std::string& text : fixed) {
        board->reset();
        board->loadBlocksByStr(text);
        expectConsistentBoard();
        const std::string written = board->getSaveStr();
        // 63 commas mean 64 items, however few or many were read.
        EXPECT_EQ(std::count(written.begin(), written.end(), ','), 63);
    }
    std::mt19937 random(99);
    // Separators are repeated so that they are drawn more often: 4 of the 21 characters are
    // commas, which keeps items short and spreads them over many cells.
    const std::string alphabet = "0123456789::,,,,-+ x\t";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 400);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        board->reset();
        board->loadBlocksByStr(text);
        expectConsistentBoard();
        if (HasFailure()) {
            FAIL() << "after \"" << text << '"';
        }
    }
}

} // namespace
} // namespace velmora::testing
