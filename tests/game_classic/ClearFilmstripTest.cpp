/*
 * Builds a board that lacks only the cells of one piece, drops the piece there and draws the scene
 * offscreen at regular frames. Each drawn frame is summed into a brightness figure and shrunk into
 * a cell; the cells are then pasted into one sheet. The files are for the eye, while the test
 * itself compares the brightest drawn frame with the settled board, so the frame loop must run
 * long enough for the effects to end.
 */
#include "ClassicTest.h"
#include "ScenePicture.h"
#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenRenderer.h"

#include <filesystem>

namespace velmora::testing {
namespace {

// Must divide kCloseUpFrame, since the frames between are never drawn: 24 is a multiple of 4, so
// the close-up gets written.
constexpr int kFrameStep = 4;
constexpr int kFrames = 96;
constexpr int kColumns = 6;
// A frame kept whole: the line's light is running and the floating score has popped in.
constexpr int kCloseUpFrame = 24;
// The part of the screen a clear plays in: the score bar, the board and the floating score.
constexpr int kCropTop = 0;
// kCropTop plus this must stay within the 1280 pixel height of the picture. Halved, a cell is 360
// x 500.
constexpr int kCropHeight = 1000;

// The first piece of `tray` is the one dropped, with its head at `head`, and must complete exactly
// `lines` lines. `name` goes into both the test's name and the picture files.
struct ClearCase {
    const char* name;
    std::vector<std::string> rows;
    std::string tray;
    BoardCoord head;
    int lines;
};

// A picture half the size of a crop of `image`, every pixel the mean of four.
engine::Image halfSizeCrop(const engine::Image& image, int top, int height) {
    engine::Image half;
    half.width = image.width / 2;
    half.height = height / 2;
    half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int k = 0; k < 4; ++k) {
                    // k walks the 2 x 2 square: k % 2 is the step right, k / 2 the step down.
                    const engine::Color4B c = image.pixelAt(2 * x + k % 2, top + 2 * y + k / 2);
                    sum += (&c.r)[channel];
                }
                half.pixels[(static_cast<std::size_t>(y) * half.width + x) * 4 + channel] =
                    static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return half;
}

// The sum of every pixel's colour channels.
long lightOf(const engine::Image& image) {
    // A full white 720 x 1280 picture sums to 705,024,000, which fits even a 32-bit long.
    long light = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        light += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
    }
    return light;
}

std::string filmstripPath(const std::string& name, const std::string& suffix) {
    return screenshotPath("filmstrip_" + name + suffix + ".png");
}

// Copies whole pixel rows without clipping, so the cell must lie wholly inside the sheet.
void paste(engine::Image& sheet, const engine::Image& cell, int left, int top) {
    for (int y = 0; y < cell.height; ++y) {
        std::copy_n(cell.pixels.begin() + static_cast<std::ptrdiff_t>(y) * cell.width * 4, cell.width * 4,
                    sheet.pixels.begin() + (static_cast<std::ptrdiff_t>(top + y) * sheet.width + left) * 4);
    }
}

// Every 4th frame of a line clear, from the drop on, drawn offscreen and laid out in rows into
// build/screenshots/filmstrip_<name>.png for looking at. The board must light up while the lines die.
class ClearFilmstripTest : public ClassicTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearFilmstripTest, EveryFourthFrameOfTheClear) {
    std::string whyNot;
    const auto offscreen = engine::gl::OffscreenRenderer::create(720, 1280, {720, 1280}, &whyNot);
    if (!offscreen) {
        // Leaves the test here, so a machine without GL skips it instead of failing.
        GTEST_SKIP() << "no offscreen GL: " << whyNot;
    }
    const ClearCase& clear = GetParam();
    storeSave(120, boardString(clear.rows), clear.tray);
    startAndSettle();
    const Move move = game.predict(0, clear.head);
    ASSERT_EQ(move.lines, clear.lines);
    // The drag ends with the drop, and the loop below steps the game itself to catch the clear
    // from its first frame.
    game.harness.drag(game.slotPoint(0), game.dropPoint(0, clear.head), HeadlessClassic::kDragMoves);

    std::vector<engine::Image> cells;
    long brightest = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.harness.step(1);
        if (frame % kFrameStep != 0) {
            continue;
        }
        const engine::Image image = offscreen->renderNode(scene());
        brightest = std::max(brightest, lightOf(image));
        if (frame == kCloseUpFrame) {
            EXPECT_TRUE(engine::writePngFile(filmstripPath(clear.name, "_close_up"), image));
        }
        cells.push_back(halfSizeCrop(image, kCropTop, kCropHeight));
    }
    // Rounds up, so a part-filled last row still gets its place: 24 cells in 6 columns give (24 +
    // 5) / 6 = 4 rows.
    const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
    engine::Image sheet;
    sheet.width = cells.front().width * kColumns;
    sheet.height = cells.front().height * rows;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 255);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        paste(sheet, cells[i], column * cells[i].width, row * cells[i].height);
    }
    EXPECT_TRUE(engine::writePngFile(filmstripPath(clear.name, ""), sheet));

    // The last picture is the settled board: the clear's light is gone again.
    const long settled = lightOf(offscreen->renderNode(scene()));
    // The peak must beat the settled board by more than a twentieth: a settled sum of 1,000,000
    // needs over 1,050,000.
    EXPECT_GT(brightest, settled + settled / 20) << "the clear does not light the screen";
}

// With `bottomRow` set, 0 columns fill row 7 alone, 1 fills row 7 and column 0, and 2 fill rows 6
// and 7 and columns 0 and 1.
std::vector<std::string> withFullLines(bool bottomRow, int columns) {
    std::vector<std::string> rows{"........", ".3....6.", "..5..2..", "........",
                                  "....4...", "..1.....", "........", "........"};
    const std::string colours = "1234567";
    if (bottomRow) {
        for (int col = 0; col < 8; ++col) {
            rows[7][col] = colours[static_cast<std::size_t>(col) % 7];
            rows[6][col] = columns > 1 ? colours[static_cast<std::size_t>(col + 3) % 7] : rows[6][col];
        }
    }
    // Runs after the rows and so decides the colour where they cross: row 7, column 1 turns from 2
    // to 3.
    for (int col = 0; col < columns; ++col) {
        for (int row = 0; row < 8; ++row) {
            rows[row][col] = colours[static_cast<std::size_t>(row + col * 2) % 7];
        }
    }
    return rows;
}

std::vector<std::string> withHoles(std::vector<std::string> rows, std::initializer_list<BoardCoord> holes) {
    for (const BoardCoord hole : holes) {
        rows[hole.row][hole.col] = '.';
    }
    return rows;
}

// Each set of holes lies where all the wanted lines meet, so one piece completes them together:
// {7, 0} belongs to both row 7 and column 0, and the four corner cells to two rows and two
// columns.
INSTANTIATE_TEST_SUITE_P(
    Clears, ClearFilmstripTest,
    ::testing::Values(
        ClearCase{"one_line", withHoles(withFullLines(true, 0), {{7, 3}}), "0:4,0:2,0:6", {7, 3}, 1},
        ClearCase{"two_lines", withHoles(withFullLines(true, 1), {{7, 0}}), "0:5,0:2,0:6", {7, 0}, 2},
        ClearCase{"four_lines",
                  withHoles(withFullLines(true, 2), {{6, 0}, {6, 1}, {7, 0}, {7, 1}}),
                  "9:2,0:3,0:5",
                  {6, 0},
                  4}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::testing
