#pragma once

#include <algorithm>
#include <iterator>

#include "plugins/aiBeginner/engine_board.h"
#include "reference/aiBeginner/engine_board.h"

namespace Bavolta::Beginner {

// The same position as a board of the first search, every field copied.
inline BeginnerReference::EngineBoard ToReference(const EngineBoard& board) {
    BeginnerReference::EngineBoard copy;
    std::copy(std::begin(board.cell), std::end(board.cell), copy.cell);
    copy.sideToMove = board.sideToMove;
    copy.lastX = board.lastX;
    copy.lastY = board.lastY;
    copy.moveCount = board.moveCount;
    copy.lastCaptured = board.lastCaptured;
    copy.captureBalance = board.captureBalance;
    return copy;
}

}  // namespace Bavolta::Beginner
