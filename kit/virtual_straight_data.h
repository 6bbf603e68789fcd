#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "kit/board.h"
#include "kit/line_geometry.h"
#include "kit/straight_data.h"

namespace Bavolta {

// The virtual straights of a position: for every stone and each of the four directions, the
// stretch from that stone forward to the farthest stone of its colour within a window of points,
// crossing empty points but never a stone of the other colour or the board's edge. The empty
// points inside are its holes. Works on the whole board (outer lines included); built in one pass
// and only read afterwards. Iteration yields the larger spans first, then by direction, then by
// end1 and end2 (x before y).
class VirtualStraightData {
  public:
    using Position = StraightData::Position;

    // The holes of one virtual straight, in order from end1: a sequence of positions kept as a
    // set of offsets along the line, so that a record stays small and owns no heap storage.
    class Holes {
      public:
        // Yields each hole's position, by value, from the one nearest end1 on.
        class const_iterator {
          public:
            using iterator_category = std::input_iterator_tag;  // yields values, not references
            using iterator_concept = std::forward_iterator_tag;
            using value_type = Position;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = Position;

            const_iterator() = default;
            Position operator*() const {
                const int offset = std::countr_zero(rest);
                return Position{x + offset * dx, y + offset * dy};
            }
            const_iterator& operator++() {
                rest &= rest - 1;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const const_iterator& a, const const_iterator& b) {
                return a.rest == b.rest;
            }

          private:
            friend class Holes;
            const_iterator(int x, int y, int dx, int dy, std::uint32_t rest)
                : x(x), y(y), dx(dx), dy(dy), rest(rest) {}
            int x = 0, y = 0, dx = 0, dy = 0;
            std::uint32_t rest = 0;  // offsets of the holes not yet visited
        };

        Holes() = default;
        // An empty sequence on the line from `origin` in steps of `step`.
        Holes(const Position& origin, DirectionStep step)
            : x(static_cast<signed char>(origin.x)),
              y(static_cast<signed char>(origin.y)),
              dx(static_cast<signed char>(step.dx)),
              dy(static_cast<signed char>(step.dy)) {}

        // Appends the point `offset` steps from the origin; offsets grow from call to call and
        // lie within 1..Board::Size - 2.
        void Add(int offset) { offsets |= std::uint32_t{1} << offset; }

        const_iterator begin() const { return const_iterator(x, y, dx, dy, offsets); }
        const_iterator end() const { return const_iterator(x, y, dx, dy, 0); }
        std::size_t size() const { return static_cast<std::size_t>(std::popcount(offsets)); }
        bool empty() const { return offsets == 0; }
        // The hole at `index`, counted from end1; index < size().
        Position operator[](std::size_t index) const {
            const_iterator it = begin();
            for (std::size_t i = 0; i < index; ++i) ++it;
            return *it;
        }

      private:
        signed char x = 0;
        signed char y = 0;
        signed char dx = 0;
        signed char dy = 0;
        std::uint32_t offsets = 0;  // bit i set: the point i steps from the origin is a hole
    };

    struct VirtualStraight {
        // Size of the set when the analysis of its start stone began; shared by the records of
        // one stone. Nothing reads it.
        int id = 0;
        StoneColours::EBlackOrWhite colour = StoneColours::None;
        signed char direction = 0;  // 1 to 4
        int span = 0;               // points from end1 to end2, both included; 2 or more
        Holes holes;                // empty points strictly between the ends, from end1 on
        Position end1;              // the stone it starts at
        Position end2;              // its farthest stone: end1 + (span - 1) * vector
        StoneColours::EBlackOrWhite beyond1 = StoneColours::None;  // value at end1 - vector
        StoneColours::EBlackOrWhite beyond2 = StoneColours::None;  // value at end2 + vector
        // Name this record's own ends (member pointers, so a copy names its own): nearEnd the one
        // with the smaller EdgeDistance, end1 on a tie; farEnd the other.
        Position VirtualStraight::*farEnd = &VirtualStraight::end2;
        Position VirtualStraight::*nearEnd = &VirtualStraight::end1;
        int edgeDistance = 0;  // EdgeDistance of the end nearEnd names

        const Position& NearEnd() const { return this->*nearEnd; }
        const Position& FarEnd() const { return this->*farEnd; }
    };

    using const_iterator = std::vector<VirtualStraight>::const_iterator;

    VirtualStraightData(const Board& board, int window) { Build(board, window); }

    // Empties the set and fills it with the virtual straights of `board` for a window of
    // `window` points (the start stone and the window - 1 points after it). A window of 1 or
    // less gives an empty set.
    void Build(const Board& board, int window);

    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }
    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }

    // True when a comes before b in the set's order.
    static bool Before(const VirtualStraight& a, const VirtualStraight& b);

    // Measures the virtual straight that starts at the stone (x, y) in `direction` into `record`
    // (span, holes, ends, beyond values, near and far end) and returns its span, 1 when
    // no other stone of its colour lies in the window. Colour and id are untouched.
    static int MeasureVirtualStraight(VirtualStraight& record, const Board& board, int x, int y,
                                      int direction, int window);
    // Looks at the `limit` points after (x, y) in steps of `step` up to the first point blocked
    // for `colour`; `end` becomes the farthest stone of `colour` among them. Returns its distance
    // from (x, y), 0 (and `end` unchanged) when there is none.
    static int ExtendEndInWindow(Position& end, const Board& board, int x, int y,
                                 DirectionStep step, StoneColours::EBlackOrWhite colour, int limit);

  private:
    std::vector<VirtualStraight> records;
};

}  // namespace Bavolta
