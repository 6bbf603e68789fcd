#include "plugins/aiBeginner/level_one_search.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "plugins/aiBeginner/level_one_engine.h"

namespace Bavolta::Beginner {

namespace {

constexpr double PlyIncrement = 1.0;
constexpr double CapturePlyIncrement = 0.6;  // five capturing plies add up to exactly 3.0
constexpr int Infinity = LevelOneSearch::NoCandidateValue + 1;  // beyond every value

// A candidate after one ply: its leaf score and what the search needs to go on from it. Plain
// fields only, so an array of them costs nothing to set up at every node.
struct ScoredChild {
    int value;  // the child's leaf score for the side that moves into it
    int runsBlack;
    int runsWhite;
    std::uint16_t index;     // CellIndex of the move
    std::uint16_t position;  // its place in the candidate list
    bool leaf;               // the child's depth reaches the limit
};

// Plays the move at `index` on the cells of `scratch`, a copy of the node, reads the child's runs
// from the lines that changed and puts the cells back. `runs` are the node's totals.
ScoredChild ScoreChild(EngineBoard& scratch, const RunTotals& runs, int index, double depth,
                       double depthLimit) {
    const std::uint8_t mover = scratch.sideToMove;
    const std::uint8_t opponent = OpponentOf(mover);
    VisitedPoints removed;
    scratch.FindCaptures(index / BoardSize, index % BoardSize, removed);
    TouchedLines lines;
    lines.Add(index);
    for (int i = 0; i < removed.Count(); ++i) {
        lines.Add(removed[i]);
    }
    RunTotals child = runs;
    child -= lines.Score(scratch.cell);
    scratch.cell[index] = mover;
    for (int i = 0; i < removed.Count(); ++i) {
        scratch.cell[removed[i]] = Empty;
    }
    child += lines.Score(scratch.cell);
    scratch.cell[index] = Empty;
    for (int i = 0; i < removed.Count(); ++i) {
        scratch.cell[removed[i]] = opponent;
    }

    const int captured = removed.Count();
    const int balance =
        scratch.captureBalance + (mover == Black ? captured : -captured);  // as Play keeps it
    ScoredChild scored;
    scored.value = LevelOneEngine::CaptureTerm(mover, balance) + child.For(mover);
    scored.runsBlack = child.black;
    scored.runsWhite = child.white;
    scored.index = static_cast<std::uint16_t>(index);
    scored.leaf = depth + (captured > 0 ? CapturePlyIncrement : PlyIncrement) >= depthLimit;
    return scored;
}

// Moves the child with the best one-ply score among children[from..count) to `from`; on equal
// scores the earlier candidate comes first.
void BringBestForward(ScoredChild* children, int from, int count) {
    int pick = from;
    for (int i = from + 1; i < count; ++i) {
        const bool better = children[i].value > children[pick].value ||
                            (children[i].value == children[pick].value &&
                             children[i].position < children[pick].position);
        if (better) {
            pick = i;
        }
    }
    std::swap(children[from], children[pick]);
}

// The child after `scored`, and its depth.
EngineBoard PlayChild(const EngineBoard& node, const ScoredChild& scored, double depth,
                      double& childDepth) {
    EngineBoard child = node;
    VisitedPoints removed;
    child.PlayAllowed(scored.index / BoardSize, scored.index % BoardSize, removed);
    childDepth = depth + (child.lastCaptured > 0 ? CapturePlyIncrement : PlyIncrement);
    return child;
}

}  // namespace

int LevelOneSearch::SearchRoot(const EngineBoard& root, MoveList& ties) const {
    assert(depthLimit > 0.0);
    ties.count = 0;
    MoveList candidates;
    LevelOneEngine::GenerateMoves(root, candidates);
    const RunTotals runs = ScoreAllRuns(root.cell);

    // Every candidate gets the window (best - 1, infinity): a value at or above the best so far
    // comes back exact, a lower one only as lower. The final best's candidates are then exactly
    // those whose value equals it, whatever order they were searched in.
    int values[CellCount];
    ScoredChild children[CellCount];
    int inner = 0;
    int best = -NoCandidateValue;
    EngineBoard scratch = root;
    for (int i = 0; i < candidates.count; ++i) {
        ScoredChild scored = ScoreChild(scratch, runs, candidates.index[i], 0.0, depthLimit);
        scored.position = static_cast<std::uint16_t>(i);
        if (scored.leaf) {
            values[i] = scored.value;
            best = std::max(best, scored.value);
        } else {
            children[inner++] = scored;
        }
    }
    for (int k = 0; k < inner; ++k) {
        BringBestForward(children, k, inner);
        const ScoredChild& scored = children[k];
        double childDepth = 0.0;
        const EngineBoard child = PlayChild(root, scored, 0.0, childDepth);
        const int value = -Negamax(child, {scored.runsBlack, scored.runsWhite}, childDepth,
                                   -Infinity, -(best - 1));
        values[scored.position] = value;
        best = std::max(best, value);
    }
    for (int i = 0; i < candidates.count; ++i) {
        if (values[i] == best) {
            ties.index[ties.count++] = candidates.index[i];
        }
    }
    return -best;
}

int LevelOneSearch::Negamax(const EngineBoard& node, const RunTotals& runs, double depth, int alpha,
                            int beta) const {
    MoveList candidates;
    LevelOneEngine::GenerateMoves(node, candidates);

    // Leaves first: each costs no more than its one-ply score, and one at or above beta ends the
    // node at once.
    ScoredChild children[CellCount];
    int inner = 0;
    int best = -NoCandidateValue;
    EngineBoard scratch = node;
    for (int i = 0; i < candidates.count; ++i) {
        ScoredChild scored = ScoreChild(scratch, runs, candidates.index[i], depth, depthLimit);
        scored.position = static_cast<std::uint16_t>(i);
        if (scored.leaf) {
            if (scored.value > best) {
                best = scored.value;
                if (best >= beta) {
                    return best;
                }
            }
        } else {
            children[inner++] = scored;
        }
    }

    // Then the children that go deeper, best one-ply score first.
    for (int k = 0; k < inner; ++k) {
        BringBestForward(children, k, inner);
        const ScoredChild& scored = children[k];
        double childDepth = 0.0;
        const EngineBoard child = PlayChild(node, scored, depth, childDepth);
        const int value = -Negamax(child, {scored.runsBlack, scored.runsWhite}, childDepth, -beta,
                                   -std::max(alpha, best));
        if (value > best) {
            best = value;
            if (best >= beta) {
                return best;
            }
        }
    }
    return best;
}

}  // namespace Bavolta::Beginner
