#include "kit/threat_map.h"

#include <algorithm>

#include "kit/game.h"
#include "kit/line_geometry.h"

namespace Bavolta {

namespace {

using Colour = StoneColours::EBlackOrWhite;

// The four axes in the order both maps take them: row, column, rising and falling diagonal.
constexpr DirectionStep kAxes[4] = {DirectionVector(1), DirectionVector(2), DirectionVector(3),
                                    DirectionVector(4)};

int Index(int x, int y) { return y * Board::Size + x; }

// The points of the inner board lie on rows and columns first..last.
struct InnerRange {
    int first;
    int last;
};

InnerRange InnerOf(int outer) { return {outer, Board::Size - 1 - outer}; }

// True when (x, y) ends a free run of `colour`: blocked for it, or off the inner board.
bool EndsRun(const Board& board, int x, int y, int outer, Colour colour) {
    return IsBlocked(board.Get(x, y), colour) || IsOuter(x, y, outer);
}

}  // namespace

bool IsOuter(int x, int y, int outer) { return !Board::IsInner(x, y, outer); }

int SpaceRun(const Board& board, int x, int y, int dx, int dy, int outer, Colour colour) {
    int count = 0;
    int px = x + dx;
    int py = y + dy;
    while (!EndsRun(board, px, py, outer, colour)) {
        ++count;
        px += dx;
        py += dy;
    }
    return count;
}

void ThreatMap(PointMap& dst, const Board& board, const BAVOLTA_RULE_DESC& rule, Colour colour) {
    // Step 1.
    std::fill(std::begin(dst), std::end(dst), static_cast<signed char>(0));
    // Step 2. The empty inner points are the candidates.
    const InnerRange inner = InnerOf(rule.outerInvalidLines);
    for (int y = inner.first; y <= inner.last; ++y) {
        for (int x = inner.first; x <= inner.last; ++x) {
            if (board.Get(x, y) == StoneColours::None) dst[Index(x, y)] = PointMapNone;
        }
    }
    // Steps 3 and 4.
    PruneThreatMap(dst, rule, board, colour);
    ScoreThreatMap(dst, rule, board, colour);
    // Step 5. Turn stone counts into stones missing; the sign (closed) stays.
    const int n = rule.lineLength;
    for (signed char& value : dst) {
        if (value == 0) {
            value = PointMapNone;
        } else if (value > 0) {
            value = static_cast<signed char>(n - value);
        } else {
            value = static_cast<signed char>(-n - value);
        }
    }
}

void PruneThreatMap(PointMap& dst, const BAVOLTA_RULE_DESC& rule, const Board& board,
                    Colour colour) {
    const int outer = rule.outerInvalidLines;
    const InnerRange inner = InnerOf(outer);
    for (int y = inner.first; y <= inner.last; ++y) {
        for (int x = inner.first; x <= inner.last; ++x) {
            if (dst[Index(x, y)] != PointMapNone) continue;
            int room = 0;
            for (const DirectionStep& axis : kAxes) {
                const int backward = SpaceRun(board, x, y, -axis.dx, -axis.dy, outer, colour);
                const int forward = SpaceRun(board, x, y, axis.dx, axis.dy, outer, colour);
                room = std::max(room, backward + forward + 1);
            }
            if (room < rule.lineLength) dst[Index(x, y)] = 0;
        }
    }
}

void ScoreThreatMap(PointMap& dst, const BAVOLTA_RULE_DESC& rule, const Board& board,
                    Colour colour) {
    const InnerRange inner = InnerOf(rule.outerInvalidLines);
    for (int y = inner.first; y <= inner.last; ++y) {
        for (int x = inner.first; x <= inner.last; ++x) {
            if (dst[Index(x, y)] != PointMapNone) continue;
            const int row = WindowScore(board, rule, x, y, 1, 0, colour);
            const int column = WindowScore(board, rule, x, y, 0, 1, colour);
            const int rising = WindowScore(board, rule, x, y, 1, -1, colour);
            const int falling = WindowScore(board, rule, x, y, 1, 1, colour);
            const int score =
                CombineScores(row, CombineScores(column, CombineScores(rising, falling)));
            dst[Index(x, y)] = static_cast<signed char>(score);
        }
    }
}

int WindowScore(const Board& board, const BAVOLTA_RULE_DESC& rule, int x, int y, int dx, int dy,
                Colour colour) {
    const int n = rule.lineLength;
    const int outer = rule.outerInvalidLines;
    // Step 1.
    const int back = SpaceRun(board, x, y, -dx, -dy, outer, colour);
    const int front = SpaceRun(board, x, y, dx, dy, outer, colour);
    if (back + front + 1 < n) return 0;
    // Step 2. Window j covers the offsets -j .. n - 1 - j from (x, y), for j = farthest..nearest.
    const int farthest = std::min(back, n - 1);
    const int nearest = std::max(0, n - 1 - front);
    // Step 3. Slide the window forward one point at a time.
    const Colour stone = Game::StoneOf(colour);
    const auto holds = [&](int offset) {
        return board.Get(x + offset * dx, y + offset * dy) == stone ? 1 : 0;
    };
    int count = 0;
    for (int offset = -farthest; offset <= n - 1 - farthest; ++offset) count += holds(offset);
    int best = count;
    for (int j = farthest - 1; j >= nearest; --j) {
        count += holds(n - 1 - j) - holds(-j - 1);
        best = std::max(best, count);
    }
    const int k = best + 1;
    if (k == 1) return 1;
    // Step 4. The farthest-back window starts on a stone that touches a blocked or outer point.
    const int sx = x - farthest * dx;
    const int sy = y - farthest * dy;
    if (board.Get(sx, sy) != StoneColours::None &&
        EndsRun(board, sx - dx, sy - dy, outer, colour)) {
        return -k;
    }
    // Step 5. The same at the end of the farthest-forward window.
    const int reach = std::min(n - 1, front);
    const int ex = x + reach * dx;
    const int ey = y + reach * dy;
    if (board.Get(ex, ey) == StoneColours::None) return k;
    if (EndsRun(board, ex + dx, ey + dy, outer, colour)) return -k;
    // Step 6.
    return k;
}

int CombineScores(int a, int b) {
    const int absA = a < 0 ? -a : a;
    const int absB = b < 0 ? -b : b;
    if (absA != absB) return absA > absB ? a : b;
    return a >= 0 ? a : b;
}

void WinningPointMap(PointMap& dst, const Board& board, const BAVOLTA_RULE_DESC& rule,
                     Colour colour) {
    // Step 1.
    std::fill(std::begin(dst), std::end(dst), PointMapNone);
    const Colour stone = Game::StoneOf(colour);
    const int outer = rule.outerInvalidLines;
    // Step 2.
    const InnerRange inner = InnerOf(outer);
    for (int y = inner.first; y <= inner.last; ++y) {
        for (int x = inner.first; x <= inner.last; ++x) {
            if (board.Get(x, y) != StoneColours::None) continue;
            bool wins = false;
            for (const DirectionStep& axis : kAxes) {
                if (IsWinningPoint(board, outer, x, y, axis.dx, axis.dy, stone, rule.lineLength)) {
                    MarkLine(dst, board, outer, x, y, axis.dx, axis.dy, stone);
                    wins = true;
                }
            }
            if (wins) dst[Index(x, y)] = 0;
        }
    }
}

bool IsWinningPoint(const Board& board, int outer, int x, int y, int dx, int dy, Colour stone,
                    int lineLength) {
    // Step 1.
    int count = 1;
    int extra = 0;
    // Steps 2 and 3: forward, then backward. A stone on an outer line ends the run but is noted.
    for (const int sign : {1, -1}) {
        int px = x + sign * dx;
        int py = y + sign * dy;
        while (board.Get(px, py) == stone) {
            if (IsOuter(px, py, outer)) {
                ++extra;
                break;
            }
            ++count;
            px += sign * dx;
            py += sign * dy;
        }
    }
    // Step 4. Black must not run on onto an outer line: the whole-board line would be too long.
    if (count < lineLength) return false;
    if (stone != StoneColours::Black) return true;
    return count + extra <= lineLength;
}

void MarkLine(PointMap& dst, const Board& board, int outer, int x, int y, int dx, int dy,
              Colour stone) {
    for (const int sign : {1, -1}) {
        int px = x + sign * dx;
        int py = y + sign * dy;
        while (board.Get(px, py) == stone && !IsOuter(px, py, outer)) {
            dst[Index(px, py)] = stone;
            px += sign * dx;
            py += sign * dy;
        }
    }
}

}  // namespace Bavolta
