#pragma once

#include <cstdint>

#include "plugins/aiBeginner/engine_board.h"

namespace Bavolta::Beginner {

// The judged candidates of a node (from its third move on) without building their list, for a
// search that may stop early or try a likely point first. The list it stands for: the first
// point in reading order where the side to move wins, alone; else every point with a stone
// around it that the move check lets through (MoveOk), in reading order.
class CandidateScan {
  public:
    // Looks for the winning point; the rest is judged point by point as it is asked for.
    explicit CandidateScan(const EngineBoard& node);

    // CellIndex of the winning point that is the only candidate, or -1 when there is none.
    int WinningPoint() const { return winningPoint; }

    // Whether the empty point (x, y) is on the list, when there is no winning point; on true
    // `mayCapture` is false when the move captures nothing.
    bool IsCandidate(int x, int y, bool& mayCapture) const;

    // visit(CellIndex, mayCapture) for each point of the list in order until it answers false.
    template <class Visitor>
    void Visit(Visitor&& visit) const;

  private:
    // The check of an empty point past the win test, with its surroundings read.
    bool Passes(int x, int y, const EngineBoard::Surroundings& around, bool& mayCapture) const;

    const EngineBoard& node;
    std::uint32_t linePoints[BoardSize];  // see EngineBoard::LinePoints
    int winningPoint = -1;
};

inline CandidateScan::CandidateScan(const EngineBoard& node) : node(node) {
    if (!node.LinePoints(linePoints)) {
        return;
    }
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            if (((linePoints[x] >> y) & 1u) && node.At(x, y) == Empty &&
                node.LineVerdict(x, y) == MoveWins) {
                winningPoint = CellIndex(x, y);
                return;
            }
        }
    }
}

inline bool CandidateScan::Passes(int x, int y, const EngineBoard::Surroundings& around,
                                  bool& mayCapture) const {
    // A point with no stone around cannot win (a win needs a stone of the mover beside it), so
    // leaving it out before the check changes no list.
    if (!around.Around(Black) && !around.Around(White)) {
        return false;
    }
    if (((linePoints[x] >> y) & 1u) && node.LineVerdict(x, y) != MoveOk) {
        return false;  // an overline: there is no win left
    }
    VisitedPoints captured;
    if (node.StoneVerdict(x, y, around, captured) != MoveOk) {
        return false;
    }
    mayCapture = captured.Count() > 0;
    return true;
}

inline bool CandidateScan::IsCandidate(int x, int y, bool& mayCapture) const {
    return node.At(x, y) == Empty && Passes(x, y, node.SurroundingsOf(x, y), mayCapture);
}

template <class Visitor>
void CandidateScan::Visit(Visitor&& visit) const {
    if (winningPoint >= 0) {
        visit(winningPoint, true);
        return;
    }
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            bool mayCapture = true;
            if (node.At(x, y) == Empty && Passes(x, y, node.SurroundingsOf(x, y), mayCapture) &&
                !visit(CellIndex(x, y), mayCapture)) {
                return;
            }
        }
    }
}

}  // namespace Bavolta::Beginner
