#pragma once

#include <compare>
#include <cstddef>
#include <vector>

#include "kit/board.h"
#include "kit/line_geometry.h"

namespace Bavolta {

// The straights of a position: every maximal run of two or more stones of one colour along a row,
// a column or a diagonal, with its end stones, the points just beyond them and the end nearer the
// board's edge. Built in one pass from a board and only read afterwards; it keeps no reference to
// the board. Iteration yields the longest straights first, then by direction, then by end1 and
// end2 (x before y); a run is listed once per direction in which it is two or more long.
class StraightData {
  public:
    // A point; positions compare by x first, then y.
    struct Position {
        int x = 0;
        int y = 0;
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    struct Straight {
        // Size of the set when the analysis of the stone that first found this straight began;
        // shared by the straights of one stone. Nothing reads it.
        int id = 0;
        StoneColours::EBlackOrWhite colour = StoneColours::None;
        signed char direction = 0;  // 1 to 4
        int length = 0;             // stones, 2 or more
        Position end1;              // the end reached stepping against the direction's vector
        Position end2;              // end1 + (length - 1) * vector
        StoneColours::EBlackOrWhite beyond1 = StoneColours::None;  // value at end1 - vector
        StoneColours::EBlackOrWhite beyond2 = StoneColours::None;  // value at end2 + vector
        // Names this record's own end1 or end2, whichever has the smaller EdgeDistance (end1 on a
        // tie). A member pointer, so a copy names its own end, never the source's.
        Position Straight::*nearEnd = &Straight::end1;
        int edgeDistance = 0;  // EdgeDistance of the end nearEnd names

        const Position& NearEnd() const { return this->*nearEnd; }
    };

    using const_iterator = std::vector<Straight>::const_iterator;

    explicit StraightData(const Board& board) { Build(board); }

    // Empties the set and fills it with the straights of `board`.
    void Build(const Board& board);

    const_iterator begin() const { return straights.begin(); }
    const_iterator end() const { return straights.end(); }
    std::size_t size() const { return straights.size(); }
    bool empty() const { return straights.empty(); }

    // True when a comes before b in the set's order; neither comes before the other for two
    // records of the same straight.
    static bool Before(const Straight& a, const Straight& b);

    // Measures the run of the stone at (x, y) in `direction` into `straight` (ends, beyond values,
    // near end, length) and returns its length, 1 for a lone stone. Colour and id are untouched.
    static int MeasureStraight(Straight& straight, const Board& board, int x, int y, int direction);
    // Walks from (x, y) in steps of `step` over points holding `value`; `end` becomes the last one
    // passed (unchanged when none). Returns the number of points passed.
    static int ExtendEnd(Position& end, const Board& board, int x, int y, DirectionStep step,
                         StoneColours::EBlackOrWhite value);

  private:
    std::vector<Straight> straights;
};

// Distance of a point from the board's edge: 0 on the outermost line, 9 at the centre (9, 9).
constexpr int EdgeDistance(const StraightData::Position& p) {
    const int fromX = 9 - (p.x < 9 ? 9 - p.x : p.x - 9);
    const int fromY = 9 - (p.y < 9 ? 9 - p.y : p.y - 9);
    return fromX < fromY ? fromX : fromY;
}

}  // namespace Bavolta
