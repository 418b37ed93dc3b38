/*
 * Chooses the next move by trying the tray's pieces on copies of the board's grid, leaving the
 * real board untouched. chooseMove gathers the pieces that are there and hands them to one of
 * three searches. Greedy and look-ahead both value a placement through place, which puts the cells
 * down, clears full lines and scores the move; look-ahead goes on from the resulting grid with the
 * remaining pieces.
 */
#include "MoveChooser.h"

#include "core/CellGrid.h"
#include "core/ClearRules.h"
#include "core/PlaceBoard.h"
#include "core/Shape.h"
#include "core/TouchBoard.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace velmora::bot {

namespace {

constexpr std::pair<Strategy, std::string_view> kNames[] = {
    {Strategy::FirstFit, "first-fit"},
    {Strategy::Greedy, "greedy"},
    {Strategy::LookAhead, "look-ahead"},
};

// How many of the best placements of a piece the look-ahead follows further.
constexpr std::size_t kBranching = 5;
// The first piece of an order gets a wider choice, as its placement is the move returned. An order
// of three pieces leads to at most 8 x 5 x 5 = 200 final grids.
constexpr std::size_t kFirstBranching = 8;

// The slot travels with the piece, so a move can still name it after the look-ahead has reordered
// the pieces.
struct Piece {
    int slot = -1;
    BoardCoords offsets;
};

struct Outcome {
    CellGrid grid;
    int score = 0;
};

std::vector<Piece> trayPieces(const TouchBoard& tray) {
    std::vector<Piece> pieces;
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        const Shape* shape = tray.getShape(slot);
        if (shape && !shape->isEmpty()) {
            pieces.push_back({slot, shape->getCellOffsets()});
        }
    }
    return pieces;
}

// The piece put down at the head, and the full rows and columns emptied.
Outcome place(const CellGrid& before, const Piece& piece, BoardCoord head) {
    Outcome outcome{before, 0};
    const BoardCoords cells = PlaceBoard::getRelativeCoordList(piece.offsets, head);
    for (const BoardCoord cell : cells) {
        outcome.grid.setType(cell, 1);
    }
    // Full lines are noted before a cell is emptied, because clearing a row would make a crossing
    // column look unfilled. If row 2 and column 5 are both full, that counts as 2 lines, and their
    // shared cell is simply emptied once.
    std::array<bool, kBoardSize> fullRow{};
    std::array<bool, kBoardSize> fullColumn{};
    int lines = 0;
    for (int i = 0; i < kBoardSize; ++i) {
        fullRow[i] = outcome.grid.isRowFull(i);
        fullColumn[i] = outcome.grid.isColumnFull(i);
        lines += (fullRow[i] ? 1 : 0) + (fullColumn[i] ? 1 : 0);
    }
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            if (fullRow[row] || fullColumn[col]) {
                outcome.grid.setType({row, col}, 0);
            }
        }
    }
    outcome.score = ClearRules::moveScore(static_cast<int>(cells.size()), lines);
    return outcome;
}

int freeCells(const CellGrid& grid) {
    int free = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            free += grid.isFree({row, col}) ? 1 : 0;
        }
    }
    return free;
}

std::optional<BotMove> firstFit(const CellGrid& grid, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        const BoardCoords heads = grid.validHeads(piece.offsets);
        if (!heads.empty()) {
            return BotMove{piece.slot, heads.front()};
        }
    }
    return std::nullopt;
}

// Only a strictly higher score replaces the best, so on a tie the earlier slot wins, and within a
// piece the earlier head. Starting at -1 lets even a placement worth 0 be chosen.
std::optional<BotMove> greedy(const CellGrid& grid, const std::vector<Piece>& pieces) {
    std::optional<BotMove> best;
    int bestScore = -1;
    for (const Piece& piece : pieces) {
        for (const BoardCoord head : grid.validHeads(piece.offsets)) {
            const int score = place(grid, piece, head).score;
            if (score > bestScore) {
                bestScore = score;
                best = BotMove{piece.slot, head};
            }
        }
    }
    return best;
}

// Better first: more pieces down, then more points, then more room.
struct LineValue {
    int placed = 0;
    int score = 0;
    int room = 0;
    // The default comparison goes through the fields in the order they are declared, so moving
    // them changes what the look-ahead prefers. {3, 40, 5} beats {2, 900, 10} because three pieces
    // are down.
    auto operator<=>(const LineValue&) const = default;
};

struct Candidate {
    BoardCoord head;
    Outcome outcome;
    int rank = 0;
};

// The piece's placements that score most and leave most room, the best `limit` of them.
std::vector<Candidate> bestPlacements(const CellGrid& grid, const Piece& piece, std::size_t limit) {
    std::vector<Candidate> candidates;
    for (const BoardCoord head : grid.validHeads(piece.offsets)) {
        Outcome outcome = place(grid, piece, head);
        // One point weighs as much as 100 free cells: a score of 18 with 40 free ranks 1840, ahead
        // of 17 with 60 free at 1760.
        const int rank = outcome.score * 100 + freeCells(outcome.grid);
        candidates.push_back({head, std::move(outcome), rank});
    }
    // The stable sort keeps placements of equal rank in the order of validHeads, so the cut below
    // gives the same choice each time.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
    candidates.resize(std::min(candidates.size(), limit));
    return candidates;
}

// Follows the rest of an order recursively, carrying the pieces and points so far. A line ends
// when no piece is left or when the next one fits nowhere; later pieces are not tried then, since
// another order puts them earlier.
LineValue bestLine(const CellGrid& grid, std::span<const Piece> order, int placed, int score) {
    const std::vector<Candidate> candidates =
        order.empty() ? std::vector<Candidate>{} : bestPlacements(grid, order.front(), kBranching);
    if (candidates.empty()) {
        return {placed, score, freeCells(grid)};
    }
    LineValue best;
    for (const Candidate& candidate : candidates) {
        best = std::max(best, bestLine(candidate.outcome.grid, order.subspan(1), placed + 1,
                                       score + candidate.outcome.score));
    }
    return best;
}

// Needs at least one piece, which chooseMove makes sure of. The list is a copy because it is
// permuted in place.
std::optional<BotMove> lookAhead(const CellGrid& grid, std::vector<Piece> pieces) {
    const auto bySlot = [](const Piece& a, const Piece& b) { return a.slot < b.slot; };
    // next_permutation reaches every order only from the sorted one, and returns false when it
    // wraps round to it. Three pieces give 6 orders.
    std::sort(pieces.begin(), pieces.end(), bySlot);
    std::optional<BotMove> best;
    // Below any real line, which has at least one piece down, so the first candidate is always
    // accepted. No move comes back only if no piece can be placed.
    LineValue bestValue{-1, 0, 0};
    do {
        for (const Candidate& first : bestPlacements(grid, pieces.front(), kFirstBranching)) {
            const LineValue value =
                bestLine(first.outcome.grid, std::span(pieces).subspan(1), 1, first.outcome.score);
            if (value > bestValue) {
                bestValue = value;
                best = BotMove{pieces.front().slot, first.head};
            }
        }
    } while (std::next_permutation(pieces.begin(), pieces.end(), bySlot));
    return best;
}

} // namespace

std::string_view strategyName(Strategy strategy) {
    for (const auto& [known, name] : kNames) {
        if (known == strategy) {
            return name;
        }
    }
    return "first-fit";
}

// The match is exact, including case and hyphen; an unknown name gives nothing, where strategyName
// falls back to a name.
std::optional<Strategy> strategyNamed(std::string_view name) {
    for (const auto& [strategy, known] : kNames) {
        if (known == name) {
            return strategy;
        }
    }
    return std::nullopt;
}

std::optional<BotMove> chooseMove(Strategy strategy, const PlaceBoard& board, const TouchBoard& tray) {
    const std::vector<Piece> pieces = trayPieces(tray);
    if (pieces.empty()) {
        return std::nullopt;
    }
    const CellGrid& grid = board.getGrid();
    switch (strategy) {
    case Strategy::FirstFit:
        return firstFit(grid, pieces);
    case Strategy::Greedy:
        return greedy(grid, pieces);
    case Strategy::LookAhead:
        return lookAhead(grid, pieces);
    }
    return std::nullopt;
}

} // namespace velmora::bot
