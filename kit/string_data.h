#pragma once

#include <array>
#include <set>
#include <vector>

#include "kit/board.h"

namespace Bavolta {

// The strings of a position: groups of one colour joined along rows and columns, each with its
// liberties and stones, and a per-point label naming the string on it. Readers use the public
// fields directly and change nothing.
class StringData {
  public:
    // A point; ordered by x, then y, so the first of a set is the smallest x, then smallest y.
    struct Position {
        int x;
        int y;
        Position(int x, int y) : x(x), y(y) {}
        friend bool operator<(const Position& a, const Position& b) {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
        friend bool operator==(const Position& a, const Position& b) {
            return a.x == b.x && a.y == b.y;
        }
    };

    struct String {
        int id = 0;  // index in the list it belongs to
        StoneColours::EBlackOrWhite colour = StoneColours::None;
        std::set<Position> liberties;
        std::set<Position> stones;
    };

    // One label per point, index y*19 + x; -1 where no string was recorded.
    using LabelArray = std::array<int, Board::PointCount>;

    LabelArray labels;
    std::vector<String> strings;

    StringData();
    explicit StringData(const Board& board);

    // Replaces the contents with the strings of the whole board.
    void Build(const Board& board);

    // Grows `string` from (x, y) over the board, recording stones and liberties and writing its id
    // into `labelsOut`. Stones are taken when they hold string.colour.
    static void Fill(String& string, LabelArray& labelsOut, const Board& board, int x, int y);

    // True when a stone of `colour` on the empty point (x, y) would join at least one string of
    // its colour and the joined group would have fewer than 3 liberties. Captures are ignored.
    bool IsShortOfLiberties(int x, int y, StoneColours::EBlackOrWhite colour) const;
};

}  // namespace Bavolta
