#pragma once

#include <array>

namespace Bavolta {

// Home of the point colours, so that both Board and Game (which derives from it) can name them:
// Game::None, Game::Black, Game::White, Game::OffBoard.
struct StoneColours {
    // Colour of a side and content of a point; compares as a signed number, one byte a point.
    enum EBlackOrWhite : signed char { OffBoard = -1, None = 0, Black = 1, White = 2 };
};

// The 19x19 board: 361 points in row order, index y*19 + x, no border cells. A plain value.
class Board {
  public:
    static constexpr int Size = 19;
    static constexpr int PointCount = Size * Size;

    Board() { points.fill(StoneColours::None); }

    // The point's value; OffBoard when x or y lies outside 0..18.
    StoneColours::EBlackOrWhite Get(int x, int y) const {
        return IsOut(x, y) ? StoneColours::OffBoard : points[y * Size + x];
    }

    // Stores the value on the board; a point off the board is never written.
    void Set(int x, int y, StoneColours::EBlackOrWhite value) {
        if (!IsOut(x, y)) points[y * Size + x] = value;
    }

    static constexpr bool IsOut(int x, int y) { return x < 0 || x >= Size || y < 0 || y >= Size; }

    // True for the points of the inner board: `outer` lines in from every edge.
    static constexpr bool IsInner(int x, int y, int outer) {
        return outer <= x && x < Size - outer && outer <= y && y < Size - outer;
    }

    bool operator==(const Board&) const = default;

  private:
    std::array<StoneColours::EBlackOrWhite, PointCount> points;
};

}  // namespace Bavolta
