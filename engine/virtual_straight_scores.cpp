// Defence values from the opponent's virtual straights: runs of one colour with empty holes inside
// a window of the line length plus one. Each point keeps the largest value any single line gives.

#include <cstddef>

#include "engine/ai.h"
#include "kit/line_geometry.h"
#include "kit/virtual_straight_data.h"

namespace Bavolta {

namespace {

struct LineValues {
    int hole;  // at each unguarded hole
    int span;  // at every point from end1 to end2
    int end;   // at the points just beyond both ends
};

// The table of values by span, ends and unguarded holes. The thresholds 5 and 6 are fixed
// numbers: they do not follow the rule's line length.
LineValues ValuesFor(int span, bool bothEndsFree, int unguardedHoles) {
    if (span <= 4) return {2, 0, 4};
    if (span == 5) {
        if (bothEndsFree) return unguardedHoles <= 1 ? LineValues{0, 0, 64} : LineValues{8, 0, 16};
        return unguardedHoles <= 1 ? LineValues{12, 0, 16} : LineValues{4, 0, 4};
    }
    if (span == 6) {
        if (bothEndsFree) return {48, 8, 0};
        return unguardedHoles <= 2 ? LineValues{0, 0, 48} : LineValues{16, 0, 32};
    }
    return {100, 64, 0};
}

// Tallies the points at the given offsets from (x, y): stones of colour c and blocked points.
struct Tally {
    int own = 0;
    int blocked = 0;
};

template <std::size_t N>
Tally TallyAround(const Board& board, int x, int y, StoneColours::EBlackOrWhite c,
                  const DirectionStep (&offsets)[N]) {
    Tally tally;
    for (const DirectionStep& offset : offsets) {
        const StoneColours::EBlackOrWhite value = board.Get(x + offset.dx, y + offset.dy);
        if (value == c) ++tally.own;
        if (IsBlocked(value, c)) ++tally.blocked;
    }
    return tally;
}

// A hole the line's colour does not cover from the side: the opponent can cut the line there.
bool IsUnguardedHole(const Board& board, int x, int y, int direction,
                     StoneColours::EBlackOrWhite c) {
    if (direction == 1 || direction == 2) {
        // The two points beside the hole across the line.
        const DirectionStep d = DirectionVector(direction);
        const DirectionStep across[2] = {{d.dy, -d.dx}, {-d.dy, d.dx}};
        const Tally sides = TallyAround(board, x, y, c, across);
        return sides.own <= sides.blocked;
    }
    static constexpr DirectionStep orthogonal[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    static constexpr DirectionStep diagonal[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const Tally near = TallyAround(board, x, y, c, orthogonal);
    const Tally far = TallyAround(board, x, y, c, diagonal);
    return 2 * near.own + far.own - (2 * near.blocked + far.blocked) <= 2;
}

}  // namespace

void AI::VirtualStraightScores(ScoreMap& scores, BAVOLTA_LOG_HANDLE) {
    const Board& live = *board;
    const int lineLength = rule.lineLength;
    const auto raise = [&](int x, int y, int value) {
        if (!IsInner(x, y)) return;
        std::int32_t& entry = scores[y * Board::Size + x];
        if (value > entry) entry = value;
    };

    // Step 1.
    const VirtualStraightData lines(live, lineLength + 1);
    // Step 2. Every write is a maximum, so the order of the lines does not matter.
    for (const VirtualStraightData::VirtualStraight& line : lines) {
        const EBlackOrWhite c = line.colour;
        if (c == StoneOf(colour)) continue;
        const int span = line.span;
        const bool blocked1 = IsBlocked(line.beyond1, c);
        const bool blocked2 = IsBlocked(line.beyond2, c);
        // A line closed at both ends counts only when a white one spans at least the line length
        // or a black one exactly the line length.
        if (blocked1 && blocked2 && (span < lineLength || (c == Black && span > lineLength))) {
            continue;
        }

        // Step 3, at most window - 2 holes.
        StraightData::Position unguarded[Board::Size];
        int unguardedCount = 0;
        for (const StraightData::Position& hole : line.holes) {
            if (IsUnguardedHole(live, hole.x, hole.y, line.direction, c)) {
                unguarded[unguardedCount++] = hole;
            }
        }

        const LineValues values = ValuesFor(span, !blocked1 && !blocked2, unguardedCount);
        const DirectionStep d = DirectionVector(line.direction);
        for (int i = 0; i < span; ++i) {
            raise(line.end1.x + i * d.dx, line.end1.y + i * d.dy, values.span);
        }
        for (int i = 0; i < unguardedCount; ++i) raise(unguarded[i].x, unguarded[i].y, values.hole);
        raise(line.end1.x - d.dx, line.end1.y - d.dy, values.end);
        raise(line.end2.x + d.dx, line.end2.y + d.dy, values.end);
    }
}

}  // namespace Bavolta
