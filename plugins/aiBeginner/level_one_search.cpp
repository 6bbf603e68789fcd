#include "plugins/aiBeginner/level_one_search.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "plugins/aiBeginner/candidate_scan.h"
#include "plugins/aiBeginner/leaf_score.h"
#include "plugins/aiBeginner/move_list.h"

namespace Bavolta::Beginner {

namespace {

constexpr double PlyIncrement = 1.0;
constexpr double CapturePlyIncrement = 0.6;  // five capturing plies add up to exactly 3.0
constexpr int Infinity = LevelOneSearch::NoCandidateValue + 1;  // beyond every value

// A candidate after one ply: its leaf score and what the search needs to go on from it. Plain
// fields only, so an array of them costs nothing to set up at every node.
struct ScoredChild {
    int value;  // the child's leaf score for the side that moves into it
    // Always ScoreAllRuns of the child's board (a copy of the node after Play of the move): the
    // child's leaf score is read from them, and Negamax takes them as the child's `runs`.
    int runsBlack;
    int runsWhite;
    std::uint16_t index;     // CellIndex of the move
    std::uint16_t position;  // its place in the candidate list
    bool leaf;               // the child's depth reaches the limit
};

#ifdef BAVOLTA_SANITIZE
// The totals carried for `board` against a fresh scan, while the audit is on.
void AuditRunTotals(const EngineBoard& board, int black, int white) {
    RunTotalsAudit& audit = LevelOneSearch::audit;
    if (audit.on) {
        const RunTotals fresh = ScoreAllRuns(board.cell);
        ++audit.checked;
        audit.wrong += fresh.black != black || fresh.white != white;
    }
}

// The totals of a child record against its board, built as the plain search builds it: a copy
// of the node and Play of the move.
void AuditChild(const EngineBoard& node, const ScoredChild& scored) {
    if (LevelOneSearch::audit.on) {
        EngineBoard child = node;
        child.Play(scored.index / BoardSize, scored.index % BoardSize);
        AuditRunTotals(child, scored.runsBlack, scored.runsWhite);
    }
}
#endif

// Plays the candidate at `index` on the cells of `scratch`, a copy of the node, reads the
// child's runs from the lines that changed and puts the cells back. `runs` are the node's totals
// and `nodeLines` the scores of its lines; `judged` and `mayCapture` say what the candidate list
// knows of the move.
ScoredChild ScoreChild(EngineBoard& scratch, LineScoreCache& nodeLines, const RunTotals& runs,
                       int index, bool judged, bool mayCapture, double depth, double depthLimit) {
    const int x = index / BoardSize;
    const int y = index % BoardSize;
    const std::uint8_t mover = scratch.sideToMove;
    const std::uint8_t opponent = OpponentOf(mover);
    ScoredChild scored;
    scored.index = static_cast<std::uint16_t>(index);
    scored.position = 0;

    if (!judged) {
        const CheckResult verdict = scratch.Check(x, y);
        if (verdict != MoveOk && verdict != MoveWins) {
            // Play refuses the point: the child is the node itself, still with `mover` to move.
            scored.value = LeafScore(opponent, scratch.captureBalance, runs);
            scored.runsBlack = runs.black;
            scored.runsWhite = runs.white;
            scored.leaf = depth + (scratch.lastCaptured > 0 ? CapturePlyIncrement : PlyIncrement) >=
                          depthLimit;
#ifdef BAVOLTA_SANITIZE
            AuditChild(scratch, scored);
#endif
            return scored;
        }
    }

    VisitedPoints removed;
    if (mayCapture) {
        scratch.FindCaptures(x, y, removed);
    }
    TouchedLines lines;
    lines.Add(index);
    for (int r = 0; r < removed.Count(); ++r) {
        lines.Add(removed[r]);
    }
    RunTotals child = runs;
    child -= lines.Score(nodeLines);
    scratch.cell[index] = mover;
    for (int r = 0; r < removed.Count(); ++r) {
        scratch.cell[removed[r]] = Empty;
    }
    child += lines.Score(scratch.cell);
    scratch.cell[index] = Empty;
    for (int r = 0; r < removed.Count(); ++r) {
        scratch.cell[removed[r]] = opponent;
    }

    const int captured = removed.Count();
    const int balance =
        scratch.captureBalance + (mover == Black ? captured : -captured);  // as Play keeps it
    scored.value = LeafScore(mover, balance, child);
    scored.runsBlack = child.black;
    scored.runsWhite = child.white;
    scored.leaf = depth + (captured > 0 ? CapturePlyIncrement : PlyIncrement) >= depthLimit;
#ifdef BAVOLTA_SANITIZE
    AuditChild(scratch, scored);  // the cells are the node's again
#endif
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

// The child after `scored`, and its depth. A point of an unjudged list goes through Play's own
// check, which leaves the child as the node when it refuses the point.
EngineBoard PlayChild(const EngineBoard& node, bool judged, const ScoredChild& scored, double depth,
                      double& childDepth) {
    EngineBoard child = node;
    const int x = scored.index / BoardSize;
    const int y = scored.index % BoardSize;
    if (judged) {
        VisitedPoints removed;
        child.PlayAllowed(x, y, removed);
    } else {
        child.Play(x, y);
    }
    childDepth = depth + (child.lastCaptured > 0 ? CapturePlyIncrement : PlyIncrement);
    return child;
}

}  // namespace

int LevelOneSearch::SearchRoot(const EngineBoard& root, MoveList& ties) {
    assert(depthLimit > 0.0);
    ties.count = 0;
    MoveList candidates;
    GenerateMoves(root, candidates);
    const bool judged = JudgesCandidates(root);
    const RunTotals runs = ScoreAllRuns(root.cell);

    // Every candidate gets the window (best - 1, infinity): a value at or above the best so far
    // comes back exact, a lower one only as lower. The final best's candidates are then exactly
    // those whose value equals it, whatever order they were searched in.
    int values[CellCount];
    ScoredChild children[CellCount];
    int inner = 0;
    int best = -NoCandidateValue;
    EngineBoard scratch = root;
    LineScoreCache rootLines(root.cell);
    for (int i = 0; i < candidates.count; ++i) {
        ScoredChild scored = ScoreChild(scratch, rootLines, runs, candidates.index[i], judged,
                                        candidates.mayCapture[i], 0.0, depthLimit);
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
        const EngineBoard child = PlayChild(root, judged, scored, 0.0, childDepth);
        const int value = -Negamax(child, {scored.runsBlack, scored.runsWhite}, childDepth,
                                   -Infinity, -(best - 1), 1);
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
                            int beta, int ply) {
    assert(ply < MaxPly);
#ifdef BAVOLTA_SANITIZE
    AuditRunTotals(node, runs.black, runs.white);
#endif
    ScoredChild children[CellCount];
    int inner = 0;
    int found = 0;
    int best = -NoCandidateValue;
    int cutBy = -1;
    EngineBoard scratch = node;
    LineScoreCache nodeLines(node.cell);
    const bool judged = JudgesCandidates(node);
    const auto searchDeeper = [&](const ScoredChild& scored) {
        double childDepth = 0.0;
        const EngineBoard child = PlayChild(node, judged, scored, depth, childDepth);
        return -Negamax(child, {scored.runsBlack, scored.runsWhite}, childDepth, -beta,
                        -std::max(alpha, best), ply + 1);
    };

    // Step 1. The move that cut off the last node of this ply, when it is a candidate here.
    int tried = -1;
    if (judged) {
        const CandidateScan scan(node);
        const int first = killer[ply];
        bool mayCapture = true;
        if (scan.WinningPoint() < 0 && first >= 0 &&
            scan.IsCandidate(first / BoardSize, first % BoardSize, mayCapture)) {
            tried = first;
            const ScoredChild scored =
                ScoreChild(scratch, nodeLines, runs, first, true, mayCapture, depth, depthLimit);
            best = scored.leaf ? scored.value : searchDeeper(scored);
            if (best >= beta) {
                return best;
            }
        }

        // Step 2. The candidates as the scan finds them. A leaf is valued at once, and one at or
        // above beta ends the node before the rest of the board is judged; the children that go
        // deeper wait.
        scan.Visit([&](int index, bool capturing) {
            if (index == tried) {
                return true;
            }
            ScoredChild scored =
                ScoreChild(scratch, nodeLines, runs, index, true, capturing, depth, depthLimit);
            scored.position = static_cast<std::uint16_t>(found++);
            if (!scored.leaf) {
                children[inner++] = scored;
                return true;
            }
            if (scored.value > best) {
                best = scored.value;
                cutBy = index;
            }
            return best < beta;
        });
    } else {
        MoveList candidates;
        GenerateMoves(node, candidates);
        for (int i = 0; i < candidates.count && best < beta; ++i) {
            ScoredChild scored = ScoreChild(scratch, nodeLines, runs, candidates.index[i], false,
                                            true, depth, depthLimit);
            scored.position = static_cast<std::uint16_t>(found++);
            if (!scored.leaf) {
                children[inner++] = scored;
            } else if (scored.value > best) {
                best = scored.value;
                cutBy = scored.index;
            }
        }
    }
    if (best >= beta) {
        killer[ply] = cutBy;
        return best;
    }

    // Step 3. The children that go deeper, best one-ply score first.
    for (int k = 0; k < inner; ++k) {
        BringBestForward(children, k, inner);
        const int value = searchDeeper(children[k]);
        if (value > best) {
            best = value;
            if (best >= beta) {
                killer[ply] = children[k].index;
                return best;
            }
        }
    }
    return best;
}

}  // namespace Bavolta::Beginner
