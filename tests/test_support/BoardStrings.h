// Boards for saved games, written by hand.
#pragma once

#include <string>
#include <vector>

namespace velmora::testing {

// A board string from 8 rows of 8 characters: '.' for an empty cell, a digit for a block of that
// colour, 'S' for a colour-3 block with a star, 'B' for one with a bomb.
inline std::string boardString(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        for (const char cell : row) {
            if (!text.empty()) {
                text += ',';
            }
            text += cell == '.' ? "0" : cell == 'S' ? "3:1" : cell == 'B' ? "3:2" : std::string(1, cell);
        }
    }
    return text;
}

// Two isolated holes in every row and column (cells (r, r) and (r, r + 4)): only the single block
// fits, and placing it completes no line.
inline std::vector<std::string> isolatedHoles() {
    std::vector<std::string> rows(8, std::string(8, '3'));
    for (int r = 0; r < 8; ++r) {
        rows[r][r] = '.';
        rows[r][(r + 4) % 8] = '.';
    }
    return rows;
}

} // namespace velmora::testing
