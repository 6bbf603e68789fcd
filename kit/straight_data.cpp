#include "kit/straight_data.h"

#include <algorithm>
#include <cassert>

namespace Bavolta {

namespace {

// A board holds at most 361 stones, each in at most one straight per direction, and every
// straight holds two or more stones.
constexpr std::size_t kMaxStraights = Board::PointCount * 4 / 2;

// True when the run through (x, y) in `direction` has a stone of `value` earlier in reading
// order than (x, y). That stone has measured the same straight already; the set would drop this
// measurement as a repeat, keeping the earlier one with its id, so it is not taken again.
bool MeasuredFromEarlierStone(const Board& board, int x, int y, int direction,
                              StoneColours::EBlackOrWhite value) {
    const DirectionStep d = DirectionVector(direction);
    // The neighbour with the smaller index y*19 + x comes first in reading order.
    const bool forwardIsEarlier = d.dy < 0 || (d.dy == 0 && d.dx < 0);
    const int sign = forwardIsEarlier ? 1 : -1;
    const int px = x + sign * d.dx;
    const int py = y + sign * d.dy;
    // Off the board nothing was measured, even when the value is the one off-board points read.
    return !Board::IsOut(px, py) && board.Get(px, py) == value;
}

}  // namespace

bool StraightData::Before(const Straight& a, const Straight& b) {
    if (a.length != b.length) return a.length > b.length;
    if (a.direction != b.direction) return a.direction < b.direction;
    if (a.end1 != b.end1) return a.end1 < b.end1;
    return a.end2 < b.end2;
}

void StraightData::Build(const Board& board) {
    straights.clear();
    straights.reserve(kMaxStraights);
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const StoneColours::EBlackOrWhite value = board.Get(x, y);
            if (value == StoneColours::None) continue;
            Straight record;
            record.id = static_cast<int>(straights.size());
            record.colour = value;
            for (int direction = 1; direction <= 4; ++direction) {
                if (MeasuredFromEarlierStone(board, x, y, direction, value)) continue;
                record.direction = static_cast<signed char>(direction);
                if (MeasureStraight(record, board, x, y, direction) >= 2) {
                    straights.push_back(record);
                }
            }
        }
    }
    // Every straight was measured once, from its first stone, so no two records are equal.
    std::sort(straights.begin(), straights.end(), Before);
    assert(std::adjacent_find(straights.begin(), straights.end(),
                              [](const Straight& a, const Straight& b) { return !Before(a, b); }) ==
           straights.end());
}

int StraightData::MeasureStraight(Straight& straight, const Board& board, int x, int y,
                                  int direction) {
    const StoneColours::EBlackOrWhite value = board.Get(x, y);
    straight.end1 = straight.end2 = Position{x, y};
    const DirectionStep d = DirectionVector(direction);

    const int forward = ExtendEnd(straight.end2, board, x, y, d, value);
    straight.beyond2 = board.Get(x + (forward + 1) * d.dx, y + (forward + 1) * d.dy);
    const int backward = ExtendEnd(straight.end1, board, x, y, {-d.dx, -d.dy}, value);
    straight.beyond1 = board.Get(x - (backward + 1) * d.dx, y - (backward + 1) * d.dy);
    straight.length = 1 + forward + backward;

    straight.nearEnd = &Straight::end1;
    straight.edgeDistance = EdgeDistance(straight.end1);
    const int end2Distance = EdgeDistance(straight.end2);
    if (straight.length != 1 && end2Distance < straight.edgeDistance) {
        straight.nearEnd = &Straight::end2;
        straight.edgeDistance = end2Distance;
    }
    return straight.length;
}

int StraightData::ExtendEnd(Position& end, const Board& board, int x, int y, DirectionStep step,
                            StoneColours::EBlackOrWhite value) {
    int count = 0;
    int px = x + step.dx;
    int py = y + step.dy;
    // The board test keeps the walk finite even for a value that off-board points also read as.
    while (!Board::IsOut(px, py) && board.Get(px, py) == value) {
        end = Position{px, py};
        ++count;
        px += step.dx;
        py += step.dy;
    }
    return count;
}

}  // namespace Bavolta
