/*
 * Plays the sandbox by itself as a small state machine driven by a scene timer: wait, press on a
 * piece, drag it, hold it, let go, and wait again. Each move is chosen afresh from the board and
 * tray when a wait runs out, then kept in move_ until the release. The finger only pushes touches
 * into the director, so the scene reacts through its usual input path.
 */
#include "SandboxAutoplay.h"

#include "SandboxScene.h"
#include "core/PlaceBoard.h"
#include "core/TouchBoard.h"
#include "engine/scene/Director.h"

#include <array>

namespace velmora::desktop {

namespace {

constexpr int kWaitFrames = 40;
constexpr int kDragFrames = 36;
constexpr int kHoldFrames = 24;
constexpr int kTouchId = 0;
constexpr const char* kTimer = "autoplay";

void touch(engine::TouchPhase phase, engine::Vec2 location) {
    engine::Director::instance().pushTouch(phase, kTouchId, location);
}

} // namespace

void SandboxAutoplay::start() {
    framesLeft_ = kWaitFrames;
    // The callback keeps a pointer to this object, so it has to live as long as the timer can
    // fire; the scene owns it through autoplay_.
    scene_.schedule([this](float) { onFrame(); }, 0, kTimer);
}

void SandboxAutoplay::onFrame() {
    // With framesLeft_ at 40, the first 39 calls return and the 40th acts. Dragging needs every
    // call, so it ignores the count, which is set again when the drag ends.
    if (--framesLeft_ > 0 && phase_ != Phase::Dragging) {
        return;
    }
    switch (phase_) {
    case Phase::Waiting:
        if (std::optional<Move> move = chooseMove()) {
            move_ = *move;
            touch(engine::TouchPhase::Began, move_.from);
            phase_ = Phase::Dragging;
            dragFrame_ = 0;
        } else {
            // Nothing fits at the moment, perhaps because the scene is about to start over, so the
            // tray is looked at again after another full wait.
            framesLeft_ = kWaitFrames;
        }
        break;
    case Phase::Dragging: {
        ++dragFrame_;
        const float t = static_cast<float>(dragFrame_) / kDragFrames;
        // Eased out, as a hand slows down on arriving.
        const float eased = 1 - (1 - t) * (1 - t);
        touch(engine::TouchPhase::Moved, move_.from + (move_.to - move_.from) * eased);
        if (dragFrame_ == kDragFrames) {
            phase_ = Phase::Holding;
            framesLeft_ = kHoldFrames;
        }
        break;
    }
    case Phase::Holding:
        touch(engine::TouchPhase::Ended, move_.to);
        phase_ = Phase::Waiting;
        framesLeft_ = kWaitFrames;
        break;
    }
}

std::optional<SandboxAutoplay::Move> SandboxAutoplay::chooseMove() const {
    const PlaceBoard& board = *scene_.getBoard();
    const TouchBoard& tray = *scene_.getTray();
    std::optional<Move> best;
    // Starting at -1 lets a move that completes no line be chosen. Only a higher count replaces
    // the best, so among equals the first slot and first place found win.
    int bestLines = -1;
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        const Shape& shape = *tray.getShape(slot);
        if (!shape.isSelectable()) {
            continue;
        }
        for (const BoardCoord& head : board.getValidPlaceList(shape.getCellOffsets())) {
            const int lines = linesCompleted(shape, head.row, head.col);
            if (lines > bestLines) {
                bestLines = lines;
                best = Move{tray.convertToWorldSpace(tray.getPosByIndex(slot)),
                            fingerFor(shape, head.row, head.col)};
            }
        }
    }
    return best;
}

// Counts the lines on a copy of the board with the piece added, leaving the real board alone. The
// head must come from getValidPlaceList, since the cells index the 8 by 8 array unchecked.
int SandboxAutoplay::linesCompleted(const Shape& shape, int headRow, int headCol) const {
    const PlaceBoard& board = *scene_.getBoard();
    std::array<std::array<bool, 8>, 8> filled{};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            filled[row][col] = board.getCellType(row, col) != 0;
        }
    }
    for (const BoardCoord& cell :
         PlaceBoard::getRelativeCoordList(shape.getCellOffsets(), {headRow, headCol})) {
        filled[cell.row][cell.col] = true;
    }
    int lines = 0;
    for (int i = 0; i < 8; ++i) {
        bool row = true;
        bool column = true;
        for (int j = 0; j < 8; ++j) {
            row = row && filled[i][j];
            column = column && filled[j][i];
        }
        // A row and a column are tested in the same pass, so a piece that completes one of each
        // scores 2.
        lines += row + column;
    }
    return lines;
}

// The finger holds the piece its lift above itself, so it stands that far below the head's cell.
engine::Vec2 SandboxAutoplay::fingerFor(const Shape& shape, int headRow, int headCol) const {
    // With the cell at (100, 300), headPos (-20, 10) and a lift of 80, the finger goes to (120,
    // 210).
    const PlaceBoard& board = *scene_.getBoard();
    const engine::Vec2 cell = board.convertToWorldSpace(PlaceBoard::getPosByCoord(headRow, headCol));
    return cell - shape.getShapeData().headPos - engine::Vec2(0, TouchBoard::getLift(shape.getRowCount()));
}

} // namespace velmora::desktop
