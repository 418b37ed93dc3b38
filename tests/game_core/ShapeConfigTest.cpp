/*
 * Feeds short JSON texts to the shape configuration and checks the pieces that come out: how ids
 * are given, how offsets are scaled to points, and what remains of damaged entries. Most tests go
 * through parseText, while the last one writes a catalogue into a temporary folder and loads it
 * with parse. Both the configuration and the resource root are global, so the teardown resets them
 * after each test; entries would otherwise pile up, because parsing adds to what is already
 * loaded.
 */
#include "core/ShapeConfig.h"

#include "engine/platform/FileAccess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Cells = std::vector<ShapeCell>;

class ShapeConfigTest : public ::testing::Test {
protected:
    void TearDown() override {
        ShapeConfig::destroyInstance();
        // The last test points the root at a folder that it then deletes.
        engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
    }
    static ShapeConfig& config() { return *ShapeConfig::getInstance(); }
    static ShapeData entry(int id) {
        ShapeData data;
        config().getShapeData(id, &data);
        return data;
    }
};

TEST_F(ShapeConfigTest, ObjectsTakeIdsAndOtherElementsAreSkipped) {
    ASSERT_TRUE(config().parseText(
        R"([{"headPos":[0,0],"coords":[[0,0]]}, 5, {"headPos":[-0.5,0],"coords":[[0,0],[0,1]]}])"));
    // The 5 uses up no id, so the third element becomes id 1. A cell measures 82 points: headPos
    // -0.5 gives x = -41, and the cell in column 1 lies at -41 + 82 = 41.
    ASSERT_EQ(config().getShapeCount(), 2);
    const ShapeData second = entry(1);
    EXPECT_EQ(second.headPos, engine::Vec2(-41, 0));
    EXPECT_EQ(second.coords, (Cells{{0, 0}, {0, 1}}));
    EXPECT_EQ(second.positionOf(second.coords[0]), engine::Vec2(-41, 0));
    EXPECT_EQ(second.positionOf(second.coords[1]), engine::Vec2(41, 0));
}

TEST_F(ShapeConfigTest, UnknownIdsGiveTheOneBlockPieceAndLookupsReplaceOldCells) {
    ASSERT_TRUE(config().parseText(R"([{"headPos":[1,2],"coords":[[0,0],[1,0],[2,0]]}])"));
    // Starts with more cells than the entry has, so a lookup that appended or overwrote only part
    // of the list would leave some behind.
    ShapeData data{{5, 5}, {{3, 3}, {4, 4}, {5, 5}, {6, 6}}};
    config().getShapeData(0, &data);
    EXPECT_EQ(data, (ShapeData{{82, 164}, {{0, 0}, {1, 0}, {2, 0}}}));
    // Below the range, just past the single entry, and far outside.
    for (int id : {-1, 1, 1000}) {
        SCOPED_TRACE(id);
        config().getShapeData(id, &data);
        EXPECT_EQ(data, (ShapeData{{0, 0}, {{0, 0}}}));
    }
}

TEST_F(ShapeConfigTest, TextThatIsNotJsonLoadsNothingAndFails) {
    for (const char* text : {"", "   ", "[{\"headPos\":[0,0]", "[] []", "{'a':1}"}) {
        SCOPED_TRACE(text);
        // Covers empty and blank text, a cut-off array, a second value after the root, and single
        // quotes.
        EXPECT_FALSE(config().parseText(text));
        EXPECT_EQ(config().getShapeCount(), 0);
    }
    // A root that is not an array is valid JSON: nothing is loaded, yet it succeeds.
    EXPECT_TRUE(config().parseText(R"({"headPos":[0,0],"coords":[[0,0]]})"));
    EXPECT_EQ(config().getShapeCount(), 0);
}

TEST_F(ShapeConfigTest, ParsingAgainAppends) {
    const char* text = R"([{"headPos":[0,0],"coords":[[0,0]]}])";
    ASSERT_TRUE(config().parseText(text));
    ASSERT_TRUE(config().parseText(text));
    // The same text twice gives two pieces with ids 0 and 1, so a reload has to destroy the
    // instance first.
    EXPECT_EQ(config().getShapeCount(), 2);
}

TEST_F(ShapeConfigTest, MalformedEntriesKeepTheirIdAndWhatIsUsable) {
    ASSERT_TRUE(config().parseText(R"([
        {"coords":[[0,0],[0,1]]},
        {"headPos":[1],"coords":[[0,0]]},
        {"headPos":"far","coords":[[0,0]]},
        {"headPos":[true,2],"coords":[[0,0]]},
        {"headPos":[0,0]},
        {"headPos":[0,0],"coords":{"0":[0,0]}},
        {"headPos":[0,0],"coords":[[0,0],[1],[0.5,1],"x",[1,2,9],[3.0,-1],[4294967296,0],[null,1]]},
        {"headPos":[0.5,0],"headPos":[9,9],"coords":[[0,0]],"coords":[],"color":3},
        {"headPos":[1e300,-1],"coords":[[0,0]]},
        {"headPos":[1e37,-1e37],"coords":[[0,0]]}
    ])"));
    // All ten elements are objects, so each takes an id however damaged it is, and the index into
    // expected below is that id.
    ASSERT_EQ(config().getShapeCount(), 10);
    struct Expected {
        engine::Vec2 head;
        Cells cells;
    };
    // The two parts of headPos fail separately: [true, 2] gives (0, 164). A cell needs two whole
    // numbers: 3.0 counts and a third number is ignored, but 0.5 and 4294967296, beyond 32 bits,
    // drop the cell. 1e37 fits a float, yet 82 times that is 8.2e38, above the float limit of
    // about 3.4e38, so it becomes 0.
    const std::vector<Expected> expected = {
        {{0, 0}, {{0, 0}, {0, 1}}},          // no headPos
        {{82, 0}, {{0, 0}}},                 // headPos too short
        {{0, 0}, {{0, 0}}},                  // headPos not an array
        {{0, 164}, {{0, 0}}},                // a part that is not a number
        {{0, 0}, {}},                        // no coords
        {{0, 0}, {}},                        // coords not an array
        {{0, 0}, {{0, 0}, {1, 2}, {3, -1}}}, // only the usable cells, in order
        {{41, 0}, {{0, 0}}},                 // the first of duplicate members counts
        {{0, -82}, {{0, 0}}},                // too large for a float
        {{0, 0}, {{0, 0}}},                  // a float, but not once scaled to points
    };
    for (std::size_t id = 0; id < expected.size(); ++id) {
        SCOPED_TRACE(id);
        const ShapeData data = entry(static_cast<int>(id));
        EXPECT_EQ(data.headPos, expected[id].head);
        EXPECT_EQ(data.coords, expected[id].cells);
    }
}

TEST_F(ShapeConfigTest, ParseReadsTheCatalogueFileUnderTheResourceRoot) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("velmora-shapes-" + std::to_string(::getpid()));
    // An ofstream does not create folders, so Config has to exist before the file is written.
    std::filesystem::create_directories(root / "Config");
    engine::FileAccess::getInstance().setResourceRoot(root);

    EXPECT_FALSE(config().parse()); // missing file
    // The temporary stream closes at the end of this statement, so the text is on file before
    // parse reads it.
    std::ofstream(root / "Config/ShapeConfig.json") << R"([{"headPos":[0,0.5],"coords":[[0,0],[1,0]]}])";
    EXPECT_TRUE(config().parse());
    EXPECT_EQ(entry(0), (ShapeData{{0, 41}, {{0, 0}, {1, 0}}}));
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace velmora
