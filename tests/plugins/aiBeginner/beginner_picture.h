#pragma once

#include <initializer_list>
#include <string_view>

#include "plugins/aiBeginner/engine_board.h"

namespace Bavolta::Beginner::Testing {

// Draws a position: 'X' black, 'O' white, anything else empty. The picture's first row lands on
// row `top`, its first character on column `left`. The board counts one move per stone, so a
// picture with two or more stones is past the opening for the search.
inline EngineBoard BoardFromPicture(std::initializer_list<std::string_view> rows,
                                    std::uint8_t toMove, int left = 0, int top = 0) {
    EngineBoard board;
    board.sideToMove = toMove;
    int y = top;
    for (std::string_view row : rows) {
        int x = left;
        for (char c : row) {
            if (c == 'X' || c == 'O') {
                board.cell[CellIndex(x, y)] = c == 'X' ? Black : White;
                ++board.moveCount;
            }
            ++x;
        }
        ++y;
    }
    return board;
}

}  // namespace Bavolta::Beginner::Testing
