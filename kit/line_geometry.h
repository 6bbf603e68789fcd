#pragma once

#include "kit/board.h"

// Geometry shared by the line analyses, the built-in engine and the board drawing: the steps of
// the four line directions and the test for a point that ends a line of a colour.

namespace Bavolta {

// One step along a direction: x grows to the right, y downwards.
struct DirectionStep {
    int dx;
    int dy;
    friend bool operator==(const DirectionStep&, const DirectionStep&) = default;
};

// The step of each direction. 1 to 4 are the four line axes; 0 and 5 are "no line": a step of
// (100, 100) leaves the board at once, so a walk along it reads only off-board points.
inline constexpr DirectionStep kDirectionVectors[6] = {
    {100, 100},  // 0: none
    {1, 0},      // 1: row, left to right
    {0, 1},      // 2: column, top to bottom
    {1, -1},     // 3: diagonal rising to the right
    {1, 1},      // 4: diagonal falling to the right
    {100, 100},  // 5: none
};

// The step of `direction`; (100, 100) for 0, 5 and any value outside the table.
constexpr DirectionStep DirectionVector(int direction) {
    return direction >= 0 && direction < 6 ? kDirectionVectors[direction] : kDirectionVectors[0];
}

// True when `value` ends a line of `colour`: it has a bit outside the colour's, which holds for a
// stone of the other colour and for OffBoard (-1); an empty point or an own stone is free.
constexpr bool IsBlocked(StoneColours::EBlackOrWhite value, StoneColours::EBlackOrWhite colour) {
    return (static_cast<int>(value) & ~static_cast<int>(colour)) != 0;
}

}  // namespace Bavolta
