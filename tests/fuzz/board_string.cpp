#include "FuzzInput.h"
#include "core/BoardSaveFormat.h"

#include <cstdlib>

// The saved board string: whatever it reads, a board written from it reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const auto cells = BoardSaveFormat::read(std::string(fuzzText(data, size)));
    SavedBoard board{};
    for (std::size_t i = 0; i < cells.size() && i < board.size(); ++i) {
        board[i] = cells[i].value_or(SavedCell{});
    }
    const auto again = BoardSaveFormat::read(BoardSaveFormat::write(board));
    for (std::size_t i = 0; i < board.size(); ++i) {
        const SavedCell read = i < again.size() ? again[i].value_or(SavedCell{}) : SavedCell{};
        if (!(read == board[i])) {
            std::abort();
        }
    }
    return 0;
}
