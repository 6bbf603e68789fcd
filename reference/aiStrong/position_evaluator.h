#pragma once

#include <vector>

#include "kit/game.h"

namespace Bavolta::StrongReference {

// One stretch of a scanned line whose points all have the same kind in a colour's pass: that
// colour's run, an opposing run, a neutral stretch, or a separator between two lines.
struct LineRun {
    int kind;    // the pass's colour, the other colour, 0 for neither, -1 for a separator
    int length;  // points in the stretch
    int cost;    // gaps and bridged stones the run spans (only for the pass's own colour)
};

// The static evaluation of aiStrong. Load copies a game's board and marks the points that a
// colour links along columns and rows; Evaluate cuts the 64 scanned lines of the inner board into
// runs, scores each run by length, cost and openness, adds 5000 per inner stone and counts the
// three best runs of each colour 3, 2 and 1 times. The standard rule (inner board 2..16, lines of
// seven) is built in. Both calls are plain passes over fixed arrays; the lists keep their storage
// between calls, so repeated evaluations stop allocating once they have grown.
class PositionEvaluator {
  public:
    static constexpr int BLACK_LINK = 8;   // a gap that black links along a column or a row
    static constexpr int WHITE_LINK = 16;  // the same for white

    PositionEvaluator();
    ~PositionEvaluator();
    PositionEvaluator(const PositionEvaluator&) = delete;
    PositionEvaluator& operator=(const PositionEvaluator&) = delete;

    // Copies the game's board into `cells` and sets the link flags.
    void Load(const Game& game);

    // Score of the position last loaded as `colour` (1 black, 2 white) sees it, the other colour
    // being the side to move next. Reads only `cells` and the table.
    int Evaluate(int colour);

    // The loaded point (x, y): stone bits 1 and 2 with the link flags OR-ed in.
    int Cell(int x, int y) const { return cells[y * Board::Size + x]; }

  private:
    void LinkColumnsAndRows(const Board& board);
    void BuildRuns(int colour, std::vector<LineRun>& runs);
    void ScanLine(int colour, int x, int y, int dx, int dy, int count, std::vector<LineRun>& runs);
    void ScoreRuns(int colour, int mover, const std::vector<LineRun>& runs,
                   std::vector<int>& scores) const;
    int StoneTotal(int colour) const;
    static int BestThree(const std::vector<int>& scores);

    int cells[Board::PointCount];
    LineRun currentRun;
    std::vector<LineRun> blackRuns;
    std::vector<LineRun> whiteRuns;
    std::vector<int> blackScores;
    std::vector<int> whiteScores;
    // Run scores indexed [openness][min(length, 7) - 1][min(cost, 6)].
    int runScoreTable[3][7][7];
};

}  // namespace Bavolta::StrongReference
