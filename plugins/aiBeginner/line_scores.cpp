#include "plugins/aiBeginner/line_scores.h"

#include <algorithm>
#include <bit>

namespace Bavolta::Beginner {

namespace {

// Run scores by length: own and opponent's, with both ends open or one.
struct RunScore {
    int ownBoth;
    int ownOne;
    int opponentBoth;
    int opponentOne;
};
constexpr RunScore RunScores[LineLength + 1] = {
    {0, 0, 0, 0},                   // 0 (unused)
    {0, 0, 0, 0},                   // 1
    {0, 0, 0, 0},                   // 2
    {2, 1, 2, 1},                   // 3
    {5, 3, 5, 3},                   // 4
    {100, 50, 1000, 50},            // 5
    {40000, 500, 50000, 1500},      // 6
    {100000, 100000, 99999, 99999}  // 7: the ends do not matter
};

// A direction of the scan and the start points it takes, each leaving at least five inner points
// from the start onwards. Its lines are numbered by `LineOf`, 0..lineCount-1.
struct RunDirection {
    int dx, dy;
    int xFirst, xLast;
    int yFirst, yLast;
};
constexpr RunDirection RunDirections[4] = {
    {1, 0, 2, 12, 2, 16},   // rows
    {0, 1, 2, 16, 2, 12},   // columns
    {1, -1, 2, 12, 6, 16},  // rising diagonals
    {1, 1, 2, 12, 2, 12},   // falling diagonals
};
constexpr int LineCount[4] = {BoardSize, BoardSize, 2 * BoardSize - 1, 2 * BoardSize - 1};

// The line of direction `d` through (x, y): a number that is the same for every point of it.
constexpr int LineOf(int d, int x, int y) {
    switch (d) {
        case 0:
            return y;
        case 1:
            return x;
        case 2:
            return x + y;
        default:
            return x - y + BoardSize - 1;
    }
}

// The start points of one line, in the order of x (or of y for columns).
struct LineStarts {
    std::int8_t x = 0, y = 0;  // the first start
    std::int8_t count = 0;     // 0 when the line has no start point
    std::int8_t inner = 0;     // points from the first start to the edge of the inner area
};

struct LineTable {
    LineStarts starts[4][2 * BoardSize - 1] = {};
};

constexpr LineTable BuildLineTable() {
    LineTable table;
    for (int d = 0; d < 4; ++d) {
        const RunDirection& dir = RunDirections[d];
        for (int y = dir.yFirst; y <= dir.yLast; ++y) {
            for (int x = dir.xFirst; x <= dir.xLast; ++x) {
                LineStarts& line = table.starts[d][LineOf(d, x, y)];
                // The starts of a line follow each other along the direction; keep the first.
                const bool first = line.count == 0 || (dir.dx != 0 ? x < line.x : y < line.y);
                if (first) {
                    line.x = static_cast<std::int8_t>(x);
                    line.y = static_cast<std::int8_t>(y);
                }
                ++line.count;
            }
        }
        for (LineStarts& line : table.starts[d]) {
            line.inner = 0;
            for (int x = line.x, y = line.y; line.count > 0 && InInner(x, y);
                 x += dir.dx, y += dir.dy) {
                ++line.inner;
            }
        }
    }
    return table;
}
constexpr LineTable Lines = BuildLineTable();

// A bound on the size of a board's run total, from either side: on every line of the scan, the
// most its runs could add up to if each took the largest score of its length (own or opponent's,
// at either end) and runs could touch; summed over the lines. A run lies between the line's
// first start and the edge of the inner area, and the runs of one line share no point, so no
// board reaches it.
constexpr int LargestRunTotal() {
    int largest[LineLength + 1] = {};
    for (int length = 1; length <= LineLength; ++length) {
        const RunScore& row = RunScores[length];
        for (int score : {row.ownBoth, row.ownOne, row.opponentBoth, row.opponentOne}) {
            largest[length] = std::max(largest[length], score < 0 ? -score : score);
        }
    }
    int total = 0;
    for (int d = 0; d < 4; ++d) {
        for (const LineStarts& line : Lines.starts[d]) {
            int most[BoardSize + 1] = {};  // most[n]: the most that runs on n points can score
            for (int n = 1; n <= line.inner; ++n) {
                most[n] = most[n - 1];
                for (int length = 1; length <= std::min(n, LineLength); ++length) {
                    most[n] = std::max(most[n], most[n - length] + largest[length]);
                }
            }
            total += most[static_cast<int>(line.inner)];
        }
    }
    return total;
}
static_assert(LargestRunTotal() < RunTotalLimit,
              "the scoring table lets a run total reach the plain search's first bound");

// The runs that start on one line, scored as the whole-board scan scores them: from each start
// point holding a stone whose point before holds no stone of its colour, a walk of at most 7
// stones that stops at the edge of the inner area. One pass along the line finds the same runs:
// each maximal run of one colour is scored once, from its first point, when that point is a start
// point and the run does not reach back before the first start.
RunTotals ScoreLine(const std::uint8_t* cells, int d, int line) {
    const RunDirection& dir = RunDirections[d];
    const LineStarts& starts = Lines.starts[d][line];
    RunTotals totals;
    if (starts.count == 0) {
        return totals;  // a line through a corner, too short for a run of 5
    }
    const int step = CellIndex(dir.dx, dir.dy);  // the same index step wherever on the board
    const std::uint8_t* point = cells + CellIndex(starts.x, starts.y);
    const int inner = starts.inner;
    std::uint8_t before = point[-step];  // may lie on an outer line
    int s = 0;
    while (s < starts.count) {
        const std::uint8_t stone = point[s * step];
        if (stone == Empty || stone == before) {
            // Not the start of a run; skip past this run of one content.
            do {
                before = stone;
                ++s;
            } while (s < inner && point[s * step] == stone);
            continue;
        }
        int end = s + 1;
        while (end < inner && end - s < LineLength && point[end * step] == stone) {
            ++end;
        }
        const int length = end - s;
        const bool openStart = before == Empty;
        const bool openEnd = length < LineLength && end < inner && point[end * step] == Empty;
        const RunScore& row = RunScores[length];
        int own = 0;
        int opponent = 0;
        if (length == LineLength || (openStart && openEnd)) {
            own = row.ownBoth;
            opponent = row.opponentBoth;
        } else if (openStart || openEnd) {
            own = row.ownOne;
            opponent = row.opponentOne;
        }
        if (stone == Black) {
            totals.black += own;
            totals.white -= opponent;
        } else {
            totals.white += own;
            totals.black -= opponent;
        }
        before = stone;
        s = end;
    }
    return totals;
}

}  // namespace

RunTotals ScoreAllRuns(const std::uint8_t* cells) {
    RunTotals totals;
    for (int d = 0; d < 4; ++d) {
        for (int line = 0; line < LineCount[d]; ++line) {
            totals += ScoreLine(cells, d, line);
        }
    }
    return totals;
}

void TouchedLines::Add(int index) {
    const int x = index / BoardSize;
    const int y = index % BoardSize;
    for (int d = 0; d < 4; ++d) {
        const int line = LineOf(d, x, y);
        if (Lines.starts[d][line].count > 0) {
            lines[d] |= std::uint64_t{1} << line;
        }
    }
}

RunTotals TouchedLines::Score(const std::uint8_t* cells) const {
    RunTotals totals;
    for (int d = 0; d < 4; ++d) {
        for (std::uint64_t rest = lines[d]; rest != 0; rest &= rest - 1) {
            totals += ScoreLine(cells, d, std::countr_zero(rest));
        }
    }
    return totals;
}

RunTotals TouchedLines::Score(LineScoreCache& cache) const {
    RunTotals totals;
    for (int d = 0; d < 4; ++d) {
        for (std::uint64_t rest = lines[d]; rest != 0; rest &= rest - 1) {
            totals += cache.Line(d, std::countr_zero(rest));
        }
    }
    return totals;
}

RunTotals LineScoreCache::Line(int direction, int line) {
    const std::uint64_t bit = std::uint64_t{1} << line;
    if ((known[direction] & bit) == 0) {
        const RunTotals scored = ScoreLine(cells, direction, line);
        black[direction][line] = scored.black;
        white[direction][line] = scored.white;
        known[direction] |= bit;
    }
    return {black[direction][line], white[direction][line]};
}

}  // namespace Bavolta::Beginner
