#include "plugins/aiBeginner/engine_board.h"

namespace Bavolta::Beginner {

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

// The eight neighbours of every point, orthogonal ones first, -1 where off the board.
struct NeighbourTable {
    std::int16_t index[CellCount][8];
};
constexpr NeighbourTable BuildNeighbourTable() {
    constexpr int dx[8] = {0, -1, 1, 0, -1, 1, -1, 1};
    constexpr int dy[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
    NeighbourTable table{};
    for (int x = 0; x < BoardSize; ++x) {
        for (int y = 0; y < BoardSize; ++y) {
            for (int n = 0; n < 8; ++n) {
                const int nx = x + dx[n];
                const int ny = y + dy[n];
                table.index[CellIndex(x, y)][n] =
                    static_cast<std::int16_t>(OnBoard(nx, ny) ? CellIndex(nx, ny) : -1);
            }
        }
    }
    return table;
}
constexpr NeighbourTable Neighbours = BuildNeighbourTable();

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

EngineBoard::Surroundings EngineBoard::SurroundingsOf(int x, int y) const {
    Surroundings around;
    const std::int16_t* next = Neighbours.index[CellIndex(x, y)];
    for (int n = 0; n < 8; ++n) {
        if (next[n] >= 0) {
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << cell[next[n]]);
            around.around |= bit;
            if (n < 4) {
                around.beside |= bit;
            }
        }
    }
    return around;
}

CheckResult EngineBoard::Check(int x, int y) const {
    // Step 1. Off the board or occupied.
    if (!OnBoard(x, y) || cell[CellIndex(x, y)] != Empty) {
        return MoveOccupied;
    }

    // Step 2 is implicit: the walks below never read (x, y) itself, and StringScan reads it as
    // the placed stone, so no copy of the cells is needed.

    // Steps 3 and 4 count only stones of the mover next to (x, y): a point without one can be
    // neither an overline nor a win.
    const Surroundings around = SurroundingsOf(x, y);
    if (around.Around(sideToMove)) {
        const CheckResult lines = LineVerdict(x, y);
        if (lines != MoveOk) {
            return lines;
        }
    }
    VisitedPoints captured;
    return StoneVerdict(x, y, around, captured);
}

CheckResult EngineBoard::LineVerdict(int x, int y) const {
    const std::uint8_t mover = sideToMove;

    // Step 3. Black overline, counted over the whole board.
    int longestOnBoard = 0;
    if (mover == Black) {
        for (int a = 0; a < 4; ++a) {
            const int run = RunOnBoard(cell, x, y, AxisX[a], AxisY[a], mover) +
                            RunOnBoard(cell, x, y, -AxisX[a], -AxisY[a], mover);
            if (run >= LineLength) {
                return MoveOverline;
            }
            longestOnBoard = run > longestOnBoard ? run : longestOnBoard;
        }
    }

    // Step 4. Win: the stones beside count only inside the inner area, the placed one anywhere.
    // A run inside the inner area is never longer than on the whole board.
    if (mover != Black || longestOnBoard >= LineLength - 1) {
        for (int a = 0; a < 4; ++a) {
            const int run = RunInInner(cell, x, y, AxisX[a], AxisY[a], mover) +
                            RunInInner(cell, x, y, -AxisX[a], -AxisY[a], mover);
            if (run >= LineLength - 1) {
                return MoveWins;
            }
        }
    }
    return MoveOk;
}

CheckResult EngineBoard::StoneVerdict(int x, int y, const Surroundings& around,
                                      VisitedPoints& captured) const {
    const std::uint8_t mover = sideToMove;

    // Step 5. Captures: the strings of the opponent next to (x, y) left without a liberty.
    const int placed = CellIndex(x, y);
    if (around.Beside(OpponentOf(mover))) {
        FindCaptures(x, y, captured);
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
    if (removed == 0 && !around.Beside(Empty)) {
        const StringScan scan(cell, placed, mover);
        VisitedPoints own;
        if (!scan.HasLiberty(placed, mover, own)) {
            return MoveSuicide;
        }
    }
    return MoveOk;
}

bool EngineBoard::LinePoints(std::uint32_t points[BoardSize]) const {
    // One bit per row in each column's mask.
    std::uint32_t column[BoardSize];
    for (int x = 0; x < BoardSize; ++x) {
        std::uint32_t mask = 0;
        for (int y = 0; y < BoardSize; ++y) {
            mask |= static_cast<std::uint32_t>(cell[CellIndex(x, y)] == sideToMove) << y;
        }
        column[x] = mask;
        points[x] = 0;
    }
    // For each axis, the three-stone runs by their first stone, and the points just before the
    // first stone and just after the last.
    const auto mark = [&points](int x, std::uint32_t bits) {
        if (x >= 0 && x < BoardSize) {
            points[x] |= bits;
        }
    };
    for (int x = 0; x < BoardSize; ++x) {
        const std::uint32_t down = column[x] & (column[x] >> 1) & (column[x] >> 2);  // (0, 1)
        mark(x, (down >> 1) | (down << 3));
        if (x + 2 < BoardSize) {
            const std::uint32_t across = column[x] & column[x + 1] & column[x + 2];  // (1, 0)
            mark(x - 1, across);
            mark(x + 3, across);
            const std::uint32_t falling =
                column[x] & (column[x + 1] >> 1) & (column[x + 2] >> 2);  // (1, 1)
            mark(x - 1, falling >> 1);
            mark(x + 3, falling << 3);
            const std::uint32_t rising =
                column[x] & (column[x + 1] << 1) & (column[x + 2] << 2);  // (1, -1)
            mark(x - 1, rising << 1);
            mark(x + 3, rising >> 3);
        }
    }
    constexpr std::uint32_t onBoard = (1u << BoardSize) - 1;
    std::uint32_t any = 0;
    for (int x = 0; x < BoardSize; ++x) {
        points[x] &= onBoard;
        any |= points[x];
    }
    return any != 0;
}

CheckResult EngineBoard::Play(int x, int y) {
    const CheckResult verdict = Check(x, y);
    if (verdict != MoveOk && verdict != MoveWins) {
        return verdict;
    }
    VisitedPoints removed;
    PlayAllowed(x, y, removed);
    return verdict;
}

void EngineBoard::FindCaptures(int x, int y, VisitedPoints& captured) const {
    const std::uint8_t opponent = OpponentOf(sideToMove);
    const StringScan scan(cell, CellIndex(x, y), sideToMove);
    for (int n = 0; n < 4; ++n) {
        const int next = NeighbourIndex(x, y, n);
        if (next < 0 || cell[next] != opponent || captured.Contains(next)) {
            continue;
        }
        VisitedPoints stones;
        if (!scan.HasLiberty(next, opponent, stones)) {
            for (int i = 0; i < stones.Count(); ++i) {
                captured.Add(stones[i]);
            }
        }
    }
}

void EngineBoard::PlayAllowed(int x, int y, VisitedPoints& removed) {
    // The strings are judged on the board before any removal, as CaptureStones judges them.
    FindCaptures(x, y, removed);
    cell[CellIndex(x, y)] = sideToMove;
    for (int i = 0; i < removed.Count(); ++i) {
        cell[removed[i]] = Empty;
    }
    lastCaptured = removed.Count();
    if (lastCaptured >= 1) {
        captureBalance += sideToMove == Black ? lastCaptured : -lastCaptured;
    }
    sideToMove = OpponentOf(sideToMove);
    lastX = x;
    lastY = y;
    ++moveCount;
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

}  // namespace Bavolta::Beginner
