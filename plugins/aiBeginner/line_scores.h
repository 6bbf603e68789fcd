#pragma once

#include <cstdint>

#include "plugins/aiBeginner/engine_board.h"

// The run part of the leaf score of "コンピュータ Lv.1", kept line by line. A run's score reads
// only the points of its own line (the point before its start, its stones and the point after
// them), so the score of the board is the sum over the lines of the scan, and a move changes only
// the lines through the new stone and through the stones it captures. The search keeps the total
// and updates it from those lines instead of rescanning the board at every leaf.

namespace Bavolta::Beginner {

// The runs' scores summed over the board, from black's side and from white's side (the scores
// of one's own runs and of the opponent's runs differ, so the two are not each other's negation).
struct RunTotals {
    int black = 0;
    int white = 0;

    int For(std::uint8_t colour) const { return colour == Black ? black : white; }
    RunTotals& operator+=(const RunTotals& other) {
        black += other.black;
        white += other.white;
        return *this;
    }
    RunTotals& operator-=(const RunTotals& other) {
        black -= other.black;
        white -= other.white;
        return *this;
    }
};

// Either side's run total of any board stays strictly between -RunTotalLimit and
// RunTotalLimit: line_scores.cpp derives a bound from the scoring table and checks it at compile
// time. The limit is 2^24 - 1, the first bound of the plain search, which every leaf score must
// stay below for the search to agree with it (level_one_search.h).
constexpr int RunTotalLimit = (1 << 24) - 1;

// The runs' scores of the whole board: every line of the scan.
RunTotals ScoreAllRuns(const std::uint8_t* cells);

class LineScoreCache;

// The lines of the scan through a set of points, each line once however many of the points lie
// on it. Score sums those lines only, so Score(after) - Score(before) is the change of the whole
// board's totals when only these points changed.
class TouchedLines {
  public:
    // Adds the (up to four) lines of the scan through the point with this CellIndex.
    void Add(int index);
    RunTotals Score(const std::uint8_t* cells) const;
    // The same sum, each line taken from `cache` (see LineScoreCache).
    RunTotals Score(LineScoreCache& cache) const;

  private:
    std::uint64_t lines[4] = {};  // per direction of the scan, one bit per line
};

// The scores of one board's lines, each line scored on its first use only: the children of a
// node all start from the node's lines, and most of them share lines. The cells must not change
// while the cache is in use.
class LineScoreCache {
  public:
    explicit LineScoreCache(const std::uint8_t* cells) : cells(cells) {}
    RunTotals Line(int direction, int line);

  private:
    const std::uint8_t* cells;
    std::uint64_t known[4] = {};  // per direction, the lines scored so far
    // Set as they are scored, not before: a cache lives on the stack at every node.
    int black[4][2 * BoardSize - 1];
    int white[4][2 * BoardSize - 1];
};

}  // namespace Bavolta::Beginner
