#pragma once

#include <cstdint>

#include "plugins/aiBeginner/engine_board.h"

// The candidates of a node of "コンピュータ Lv.1": the points its search tries, in their order.

namespace Bavolta::Beginner {

// Points in the order they were listed; room for every point of the board.
struct MoveList {
    std::uint16_t index[CellCount];  // CellIndex of each point
    bool mayCapture[CellCount];      // false when the move is known to capture nothing
    int count = 0;

    void Add(int x, int y, bool capturing = true) {
        mayCapture[count] = capturing;
        index[count++] = static_cast<std::uint16_t>(CellIndex(x, y));
    }
    int X(int i) const { return index[i] / BoardSize; }
    int Y(int i) const { return index[i] % BoardSize; }
};

// The candidates of `node` in reading order (rows from the top, left to right): the centre
// before the first move, the neighbours of the one stone before the second, unjudged. From the
// third move on they are judged, and a move that captures nothing is marked so.
void GenerateMoves(const EngineBoard& node, MoveList& candidates);

// Whether GenerateMoves judges the candidates of `node` (from its third move on), so that
// CandidateScan stands for the same list.
inline bool JudgesCandidates(const EngineBoard& node) { return node.moveCount >= 2; }

}  // namespace Bavolta::Beginner
