#pragma once

// Frozen copy of the first "コンピュータ Lv.1" engine, kept unchanged as the reference for tests
// and benches (see reference_level_one.h). Do not speed it up.

#include <cstdint>

#include "reference/aiBeginner/engine_base.h"
#include "reference/aiBeginner/engine_board.h"

namespace Bavolta::BeginnerReference {

// Points in the order they were listed; room for every point of the board.
struct MoveList {
    std::uint16_t index[CellCount];  // CellIndex of each point
    int count = 0;

    void Add(int x, int y) { index[count++] = static_cast<std::uint16_t>(CellIndex(x, y)); }
    int X(int i) const { return index[i] / BoardSize; }
    int Y(int i) const { return index[i] % BoardSize; }
};

// "コンピュータ Lv.1": a fixed-depth negamax over the points next to stones. Captures deepen the
// search, leaves are scored by runs in the inner area and the capture balance, and ties at the
// root are broken at random. The depth limit, the chosen move and the generator live in the
// library's shared state (library_state.h).
class LevelOneEngine final : public EngineBase {
  public:
    // Value of a node without candidates, and the negation of every search's starting best.
    static constexpr int NoCandidateValue = 268435455;
    // The bound the root passes down before its first candidate is valued: 2^24 - 1.
    static constexpr int InitialChildBound = 16777215;

    // Searches the board and writes the chosen move: 1. Answers 0, writing nothing, when the
    // side to move has no candidate. A search of 11 s or more lowers the depth limit to 2.
    int Think(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE log) override;
    // Shows `index` in a message box without owner, then copies the stones into `map` in the
    // kit's row order. Answers 1.
    int Debug(signed char* map, int index, BAVOLTA_LOG_HANDLE log) override;

    // Negamax value of `node` for the side that moved into it. At the root (depth 0.0) it
    // examines every candidate and records the chosen move in the shared state; below, a value
    // above `bound` cuts the node off.
    static int Search(const EngineBoard& node, double depth, int bound);
    // Score of `board` for `colour`: the capture term from `balance` plus the runs of stones.
    static int Evaluate(const EngineBoard& board, std::uint8_t colour, int balance);
    // The candidates of `node` in reading order (rows from the top, left to right).
    static void GenerateMoves(const EngineBoard& node, MoveList& candidates);
};

}  // namespace Bavolta::BeginnerReference
