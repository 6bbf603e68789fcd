#pragma once

#include <string_view>
#include <vector>

#include "kit/board.h"

namespace Bavolta::Testing {

// Draws a position for a test: 'X' black, 'O' white, anything else empty. The first row of the
// picture lands on row `top`, its first character on column `left`; the rest of the board is
// empty.
using Picture = std::vector<std::string_view>;

inline Board BoardFromPicture(const Picture& rows, int left = 0, int top = 0) {
    Board board;
    int y = top;
    for (std::string_view row : rows) {
        int x = left;
        for (char c : row) {
            if (c == 'X') board.Set(x, y, StoneColours::Black);
            if (c == 'O') board.Set(x, y, StoneColours::White);
            ++x;
        }
        ++y;
    }
    return board;
}

}  // namespace Bavolta::Testing
