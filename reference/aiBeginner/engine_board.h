#pragma once

// Frozen copy of the first "コンピュータ Lv.1" engine, kept unchanged as the reference for tests
// and benches (see reference_level_one.h). Do not speed it up.

#include <cstdint>

// The board of "コンピュータ Lv.1": its own cells and its own move judgement, fixed to the
// standard rule (a line of 7 wins, 2 outer invalid lines). It is a plain value of a few hundred
// bytes; the search copies it at every node, so it holds no pointers and owns nothing.

namespace Bavolta::BeginnerReference {

// The game kit's verdict numbers; the host compares them with its own.
enum CheckResult : int {
    MoveOk = 0,
    MoveWins = 1,
    MoveOccupied = 2,  // occupied or off the board
    MoveSuicide = 3,
    MoveKo = 4,
    MoveOverline = 5,  // black only
};

constexpr int BoardSize = 19;
constexpr int CellCount = BoardSize * BoardSize;
constexpr int LineLength = 7;
constexpr int InnerFirst = 2;  // the inner area is InnerFirst..InnerLast on both axes
constexpr int InnerLast = BoardSize - 1 - InnerFirst;

constexpr std::uint8_t Empty = 0;
constexpr std::uint8_t Black = 1;
constexpr std::uint8_t White = 2;

// Column after column: the transpose of the kit's row order.
constexpr int CellIndex(int x, int y) { return x * BoardSize + y; }
constexpr bool OnBoard(int x, int y) { return x >= 0 && x < BoardSize && y >= 0 && y < BoardSize; }
constexpr bool InInner(int x, int y) {
    return x >= InnerFirst && x <= InnerLast && y >= InnerFirst && y <= InnerLast;
}
constexpr std::uint8_t OpponentOf(std::uint8_t colour) { return colour == Black ? White : Black; }

struct EngineBoard {
    std::uint8_t cell[CellCount] = {};  // 0 empty, 1 black, 2 white; index CellIndex(x, y)
    std::uint8_t sideToMove = Black;
    int lastX = 0;
    int lastY = 0;
    int moveCount = 0;
    int lastCaptured = 0;    // stones the last move captured
    int captureBalance = 0;  // captured by black minus captured by white

    std::uint8_t At(int x, int y) const { return cell[CellIndex(x, y)]; }

    // Verdict on a stone of sideToMove at (x, y); the board does not change. Agrees with the
    // kit under the standard rule except that the placed stone counts toward a win also when it
    // stands on an outer line.
    CheckResult Check(int x, int y) const;

    // Plays the move when Check answers MoveOk or MoveWins (a win does not end anything here),
    // and answers that verdict; any other verdict leaves the board as it was.
    CheckResult Play(int x, int y);
};

// The points a string walk has been through, in order; sized for a whole board.
class VisitedPoints {
  public:
    bool Contains(int index) const { return (bits[index >> 6] >> (index & 63)) & 1u; }
    void Add(int index) {
        bits[index >> 6] |= std::uint64_t{1} << (index & 63);
        points[count++] = static_cast<std::uint16_t>(index);
    }
    int Count() const { return count; }
    int operator[](int i) const { return points[i]; }

  private:
    std::uint64_t bits[(CellCount + 63) / 64] = {};
    std::uint16_t points[CellCount];
    int count = 0;
};

// -1 when the string at (x, y) reaches an empty point, else 0. Walks the stones of every colour
// but `wall`, neighbours in the order up, left, right, down, and stops at the first liberty, so
// `visited` then holds only part of the string.
int WalkString(const std::uint8_t* cells, int x, int y, std::uint8_t wall, VisitedPoints& visited);

// Removes the strings of the opponent of `mover` next to (x, y) that have no liberty, as a
// stone of `mover` at (x, y) leaves them; answers the number of stones removed.
int CaptureStones(std::uint8_t* cells, int x, int y, std::uint8_t mover);

}  // namespace Bavolta::BeginnerReference
