#pragma once

#include "plugins/aiBeginner/engine_board.h"
#include "plugins/aiBeginner/line_scores.h"
#include "plugins/aiBeginner/move_list.h"

namespace Bavolta::Beginner {

#ifdef BAVOLTA_SANITIZE
// The sanitizer build's check of the run totals that the search carries from node to node, for
// the tests that compare it with the plain search. While `on`, every node and every child record
// compares its totals with ScoreAllRuns of its board, so a wrong update shows at the node where it
// happens, also when the chosen move still agrees. Other builds carry no check.
struct RunTotalsAudit {
    bool on = false;
    long checked = 0;  // totals compared
    long wrong = 0;    // of those, totals that differed from the scan
};
#endif

// The negamax of "コンピュータ Lv.1" made fast without changing a single result. It finds the
// same root value and the same tie list as the plain fixed-depth search that copies the board at
// every node, rescans the whole board at every leaf and cuts a node off only when one child beats
// its parent's best, because:
//  - a leaf's runs are the parent's totals changed by the lines through the new stone and the
//    stones it captured (line_scores.h);
//  - a candidate that GenerateMoves has judged is played without judging it again;
//  - below the root, an alpha-beta window gives exact values inside it and bounds outside, and
//    the root gives every candidate a window that still tells a value equal to the best apart
//    from a lower one, so the tie list is exact;
//  - a node tries first the move that cut off its last sibling, then the children that end in a
//    leaf as the board is judged, then the deeper ones best one-ply score first; the order
//    changes only which bounds come back, never a value inside the window.
// Leaves come at the same depths (captures still add 0.6 instead of 1.0, in double arithmetic).
// The plain search's own cut-off never changes a value its parent uses as long as every leaf
// score stays strictly below its first bound, 2^24 - 1, in size (only the value of a node
// without candidates passes it); then it too finds the exact negamax value of each root
// candidate: the values compared here. The run part of a leaf score stays below that bound on
// every board (RunTotalLimit, checked against the scoring table at compile time). The capture
// term is not bounded (leaf_score.h): once white has captured some 32,000 stones more than
// black in one game, a leaf score could pass the bound and the two searches could differ. Such a
// game would take over 60,000 moves, so nothing guards against it.
class LevelOneSearch {
  public:
    // Value of a node without candidates for the side that moved into it.
    static constexpr int NoCandidateValue = 268435455;

    explicit LevelOneSearch(int depthLimit) : depthLimit(depthLimit) {}

    // Values every candidate of `root`, lists the best ones in `ties` in candidate order (none
    // when the root has no candidate) and answers the root's value for the side that moved into
    // it.
    int SearchRoot(const EngineBoard& root, MoveList& ties);

#ifdef BAVOLTA_SANITIZE
    // See RunTotalsAudit; off until a test turns it on.
    static inline RunTotalsAudit audit;
#endif

  private:
    // Value of `node` for its side to move, exact when strictly between `alpha` and `beta`, else
    // a bound on the same side of the window. Preconditions: `runs` are ScoreAllRuns of
    // node.cell (the search updates them move by move from the lines a move changes, and every
    // leaf score is read from them); `depth` is below the limit.
    int Negamax(const EngineBoard& node, const RunTotals& runs, double depth, int alpha, int beta,
                int ply);

    static constexpr int MaxPly = 8;  // captures add 0.6, so no line is longer than 5 plies

    double depthLimit;
    // Per ply, the last move that cut a node off: tried first at the next node of that ply,
    // where it often cuts again before the rest of the board is judged.
    int killer[MaxPly] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace Bavolta::Beginner
