#include "reference/aiBeginner/engine_board.h"

namespace Bavolta::BeginnerReference {

namespace {

// The four axes of a line: (0, 1), (1, 0), (1, 1), (-1, 1).
constexpr int AxisX[4] = {0, 1, 1, -1};
constexpr int AxisY[4] = {1, 0, 1, 1};

// Orthogonal neighbours in the walk order: up, left, right, down.
constexpr int StepX[4] = {0, -1, 1, 0};
constexpr int StepY[4] = {-1, 0, 0, 1};

// CellIndex of the n-th neighbour of (x, y) in the walk order, or -1 where it is off the board.
constexpr int NeighbourIndex(int x, int y, int n) {
    const int nx = x + StepX[n];
    const int ny = y + StepY[n];
    return OnBoard(nx, ny) ? CellIndex(nx, ny) : -1;
}

// Stones of `colour` after (x, y) in steps of (dx, dy) without a gap, anywhere on the board.
int RunOnBoard(const std::uint8_t* cells, int x, int y, int dx, int dy, std::uint8_t colour) {
    int count = 0;
    for (x += dx, y += dy; OnBoard(x, y) && cells[CellIndex(x, y)] == colour; x += dx, y += dy) {
        ++count;
    }
    return count;
}

// The same walk, stopping at the first point outside the inner area.
int RunInInner(const std::uint8_t* cells, int x, int y, int dx, int dy, std::uint8_t colour) {
    int count = 0;
    for (x += dx, y += dy; InInner(x, y) && cells[CellIndex(x, y)] == colour; x += dx, y += dy) {
        ++count;
    }
    return count;
}

// Flood fill over the stones of one colour, used by Check to judge captures and suicide without
// copying the board. The empty point `placed` reads as a stone of `placedColour`.
class StringScan {
  public:
    StringScan(const std::uint8_t* cells, int placed, std::uint8_t placedColour)
        : cells(cells), placed(placed), placedColour(placedColour) {}

    // Collects into `stones` the string of `colour` holding `start` and answers whether it
    // has a liberty; stops early at the first one.
    bool HasLiberty(int start, std::uint8_t colour, VisitedPoints& stones) const {
        int stack[CellCount];
        int top = 0;
        stones.Add(start);
        stack[top++] = start;
        while (top > 0) {
            const int index = stack[--top];
            const int x = index / BoardSize;
            const int y = index % BoardSize;
            for (int n = 0; n < 4; ++n) {
                const int next = NeighbourIndex(x, y, n);
                if (next < 0) {
                    continue;
                }
                const std::uint8_t content = next == placed ? placedColour : cells[next];
                if (content == Empty) {
                    return true;
                }
                if (content == colour && !stones.Contains(next)) {
                    stones.Add(next);
                    stack[top++] = next;
                }
            }
        }
        return false;
    }

  private:
    const std::uint8_t* cells;
    int placed;
    std::uint8_t placedColour;
};

}  // namespace

CheckResult EngineBoard::Check(int x, int y) const {
    // Step 1. Off the board or occupied.
    if (!OnBoard(x, y) || cell[CellIndex(x, y)] != Empty) {
        return MoveOccupied;
    }
    const std::uint8_t mover = sideToMove;

    // Step 2 is implicit: the walks below never read (x, y) itself, and StringScan reads it as
    // the placed stone, so no copy of the cells is needed.

    // Step 3. Black overline, counted over the whole board.
    if (mover == Black) {
        for (int a = 0; a < 4; ++a) {
            const int run = RunOnBoard(cell, x, y, AxisX[a], AxisY[a], mover) +
                            RunOnBoard(cell, x, y, -AxisX[a], -AxisY[a], mover);
            if (run >= LineLength) {
                return MoveOverline;
            }
        }
    }

    // Step 4. Win: the stones beside count only inside the inner area, the placed one anywhere.
    for (int a = 0; a < 4; ++a) {
        const int run = RunInInner(cell, x, y, AxisX[a], AxisY[a], mover) +
                        RunInInner(cell, x, y, -AxisX[a], -AxisY[a], mover);
        if (run >= LineLength - 1) {
            return MoveWins;
        }
    }

    // Step 5. Captures: the strings of the opponent next to (x, y) left without a liberty.
    const int placed = CellIndex(x, y);
    const std::uint8_t opponent = OpponentOf(mover);
    const StringScan scan(cell, placed, mover);
    VisitedPoints captured;
    for (int n = 0; n < 4; ++n) {
        const int next = NeighbourIndex(x, y, n);
        if (next < 0) {
            continue;
        }
        if (cell[next] != opponent || captured.Contains(next)) {
            continue;
        }
        VisitedPoints stones;
        if (!scan.HasLiberty(next, opponent, stones)) {
            for (int i = 0; i < stones.Count(); ++i) {
                captured.Add(stones[i]);
            }
        }
    }
    const int removed = captured.Count();

    // Step 6. Ko: this single capture takes back the stone that has just captured one.
    if (lastCaptured == 1 && removed == 1) {
        const int last = OnBoard(lastX, lastY) ? CellIndex(lastX, lastY) : -1;
        const bool lastEmptyAfter =
            last >= 0 && last != placed && (cell[last] == Empty || captured.Contains(last));
        if (lastEmptyAfter) {
            return MoveKo;
        }
    }

    // Step 7. Suicide. A capture always frees a point next to the new stone.
    if (removed == 0) {
        VisitedPoints own;
        if (!scan.HasLiberty(placed, mover, own)) {
            return MoveSuicide;
        }
    }
    return MoveOk;
}

CheckResult EngineBoard::Play(int x, int y) {
    const CheckResult verdict = Check(x, y);
    if (verdict != MoveOk && verdict != MoveWins) {
        return verdict;
    }
    cell[CellIndex(x, y)] = sideToMove;
    const int removed = CaptureStones(cell, x, y, sideToMove);
    lastCaptured = removed;
    if (removed >= 1) {
        captureBalance += sideToMove == Black ? removed : -removed;
    }
    sideToMove = OpponentOf(sideToMove);
    lastX = x;
    lastY = y;
    ++moveCount;
    return verdict;
}

int WalkString(const std::uint8_t* cells, int x, int y, std::uint8_t wall, VisitedPoints& visited) {
    if (!OnBoard(x, y)) {
        return 0;
    }
    const int index = CellIndex(x, y);
    if (cells[index] == Empty) {
        return -1;
    }
    if (cells[index] == wall || visited.Contains(index)) {
        return 0;
    }
    visited.Add(index);
    for (int n = 0; n < 4; ++n) {
        if (WalkString(cells, x + StepX[n], y + StepY[n], wall, visited) == -1) {
            return -1;
        }
    }
    return 0;
}

int CaptureStones(std::uint8_t* cells, int x, int y, std::uint8_t mover) {
    if (!OnBoard(x, y)) {
        return 0;
    }
    // Every walk reads the board as it stands before any removal.
    VisitedPoints strings[4];
    bool dead[4] = {};
    for (int n = 0; n < 4; ++n) {
        dead[n] = WalkString(cells, x + StepX[n], y + StepY[n], mover, strings[n]) != -1;
    }
    const std::uint8_t opponent = OpponentOf(mover);
    int removed = 0;
    for (int n = 0; n < 4; ++n) {
        if (!dead[n]) {
            continue;
        }
        for (int i = 0; i < strings[n].Count(); ++i) {
            std::uint8_t& point = cells[strings[n][i]];
            if (point == opponent) {  // a point listed twice is emptied, and counted, once
                point = Empty;
                ++removed;
            }
        }
    }
    return removed;
}

}  // namespace Bavolta::BeginnerReference
