/*
 * Fills a MoveList for a node, emptied first on each call: one fixed point before any move, the
 * on-board neighbours of the one stone after the first move, and from then on each point
 * CandidateScan visits, with its capture mark.
 */
#include "plugins/aiBeginner/move_list.h"

#include "plugins/aiBeginner/candidate_scan.h"

namespace Bavolta::Beginner {

void GenerateMoves(const EngineBoard& node, MoveList& candidates) {
    candidates.count = 0;
    if (node.moveCount == 0) {
        candidates.Add(9, 9);
        return;
    }
    if (node.moveCount == 1) {
        for (int i = 0; i < CellCount; ++i) {
            if (node.cell[i] == Empty) {
                continue;
            }
            // Splits i the way MoveList::X and Y do, so Add(x, y) lists this stone's neighbours.
            const int sx = i / BoardSize;
            const int sy = i % BoardSize;
            for (int y = sy - 1; y <= sy + 1; ++y) {
                for (int x = sx - 1; x <= sx + 1; ++x) {
                    if ((x != sx || y != sy) && OnBoard(x, y)) {
                        candidates.Add(x, y);
                    }
                }
            }
            return;
        }
        return;
    }
    CandidateScan(node).Visit([&candidates](int index, bool mayCapture) {
        candidates.Add(index / BoardSize, index % BoardSize, mayCapture);
        return true;
    });
}

}  // namespace Bavolta::Beginner
