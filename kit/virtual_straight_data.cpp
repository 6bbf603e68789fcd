/*
 * Collects, for each stone and direction, the stretch to its farthest same-coloured stone within a
 * window, then sorts the result. Build fills each record in place through MeasureVirtualStraight,
 * which gets the span from ExtendEndInWindow and derives the beyond values, near end and holes
 * from it; records with span 1 are dropped.
 */
#include "kit/virtual_straight_data.h"

#include <algorithm>

namespace Bavolta {

bool VirtualStraightData::Before(const VirtualStraight& a, const VirtualStraight& b) {
    // Longer spans come first; the other keys ascend.
    if (a.span != b.span) return a.span > b.span;
    if (a.direction != b.direction) return a.direction < b.direction;
    if (a.end1 != b.end1) return a.end1 < b.end1;
    return a.end2 < b.end2;
}

void VirtualStraightData::Build(const Board& board, int window) {
    records.clear();
    // At most one record per stone and direction.
    records.reserve(Board::PointCount * 4);
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const StoneColours::EBlackOrWhite value = board.Get(x, y);
            if (value == StoneColours::None) continue;
            // Taken before the stone's records are added, so all four records of one stone share
            // it.
            const int id = static_cast<int>(records.size());
            for (int direction = 1; direction <= 4; ++direction) {
                VirtualStraight& record = records.emplace_back();
                record.id = id;
                record.colour = value;
                record.direction = static_cast<signed char>(direction);
                // Span 1 means no second stone in the window, which is always the case when window
                // is 1 or less.
                if (MeasureVirtualStraight(record, board, x, y, direction, window) < 2) {
                    records.pop_back();
                }
            }
        }
    }
    // A record is fixed by its start stone and direction, so the order is total.
    std::sort(records.begin(), records.end(), Before);
}

int VirtualStraightData::MeasureVirtualStraight(VirtualStraight& record, const Board& board, int x,
                                                int y, int direction, int window) {
    // Step 1.
    const StoneColours::EBlackOrWhite value = board.Get(x, y);
    record.end1 = record.end2 = Position{x, y};
    const DirectionStep d = DirectionVector(direction);
    // Step 2.
    record.span = ExtendEndInWindow(record.end2, board, x, y, d, value, window - 1) + 1;
    // Step 3.
    record.beyond2 = board.Get(x + record.span * d.dx, y + record.span * d.dy);
    record.beyond1 = board.Get(x - d.dx, y - d.dy);
    // Step 4.
    record.farEnd = &VirtualStraight::end2;
    record.nearEnd = &VirtualStraight::end1;
    record.edgeDistance = EdgeDistance(record.end1);
    const int end2Distance = EdgeDistance(record.end2);
    // With span 1 both ends are one point, so end1 stays the near end.
    if (record.span != 1 && end2Distance < record.edgeDistance) {
        record.edgeDistance = end2Distance;
        record.nearEnd = &VirtualStraight::end2;
        record.farEnd = &VirtualStraight::end1;
    }
    // Step 5.
    record.holes = Holes(record.end1, d);
    // Only points strictly between the ends are checked; in the example (4,3) becomes hole 1.
    for (int i = 1; i <= record.span - 2; ++i) {
        if (board.Get(x + i * d.dx, y + i * d.dy) == StoneColours::None) record.holes.Add(i);
    }
    return record.span;
}

int VirtualStraightData::ExtendEndInWindow(Position& end, const Board& board, int x, int y,
                                           DirectionStep step, StoneColours::EBlackOrWhite colour,
                                           int limit) {
    int result = 0;
    int px = x;
    int py = y;
    for (int i = 1; i <= limit; ++i) {
        px += step.dx;
        py += step.dy;
        // The board test keeps a huge limit finite even for a colour that nothing blocks.
        const StoneColours::EBlackOrWhite value = board.Get(px, py);
        if (Board::IsOut(px, py) || IsBlocked(value, colour)) break;
        // Empty points pass without moving end, so it ends on the farthest stone before the block.
        if (value == colour) {
            end = Position{px, py};
            result = i;
        }
    }
    return result;
}

}  // namespace Bavolta
