#pragma once

#include <cstdint>

#include "kit/game.h"
#include "plugins/aiStrong/line_scores.h"

namespace Bavolta {

// The static evaluation of aiStrong. Load copies a game's board and marks the points that a
// colour links along columns and rows; Evaluate cuts the 64 scanned lines of the inner board into
// runs, scores each run by length, cost and openness, adds 5000 per inner stone and counts the
// three best runs of each colour 3, 2 and 1 times. The standard rule (inner board 2..16, lines of
// seven) is built in.
//
// Every line is scored on its own, so the evaluator keeps each line's best scores and, for a
// position one move away from one it holds, recomputes only the links of the columns and rows
// the move (and its captures) touched and rescans only the lines whose points changed. The
// search keeps a short stack of ply frames, one position each: Load puts the root at the bottom,
// Push adds the position after a tried move, Pop drops it, and EvaluateAfter scores a position
// one move away from the top in the frame above it without keeping it. All of it works on fixed
// arrays and allocates nothing.
class PositionEvaluator {
  public:
    static constexpr int BLACK_LINK = 8;   // a gap that black links along a column or a row
    static constexpr int WHITE_LINK = 16;  // the same for white
    // The deepest search the stack serves: a search of depth d keeps its root's frame, one frame
    // pushed for each of its d plies and the frame EvaluateAfter scores at the leaf. The engine
    // checks its depth against this at compile time.
    static constexpr int MaxSearchDepth = 2;
    static constexpr int MaxFrames = MaxSearchDepth + 2;

    PositionEvaluator();
    PositionEvaluator(const PositionEvaluator&) = delete;
    PositionEvaluator& operator=(const PositionEvaluator&) = delete;

    // Copies the game's board, sets the link flags and scores every line; the stack then holds
    // this position alone.
    void Load(const Game& game);

    // Score of the top position as `colour` (1 black, 2 white) sees it, the other colour being
    // the side to move next.
    int Evaluate(int colour) const { return Score(frames[top], colour); }

    // Precondition: the stack has room (fewer than MaxFrames - 1 frames above the root's).
    // Puts `board` on the stack, derived from the top position; cheapest when the two differ by
    // a move and its captures.
    void Push(const Board& board);
    // Precondition: something was pushed. Drops the top position.
    void Pop();
    // Precondition: the stack has room, as for Push. Score of `board` from `colour`'s view,
    // derived from the top position, which stays on top.
    int EvaluateAfter(const Board& board, int colour);

    // The top position's point (x, y): stone bits 1 and 2 with the link flags OR-ed in.
    int Cell(int x, int y) const { return frames[top].cells[y * Board::Size + x]; }

  private:
    // One frame of the stack: a position with everything the evaluation derives from it.
    struct PlyFrame {
        std::uint8_t stones[Board::PointCount];       // 0, 1 or 2
        std::uint8_t columnLinks[Board::PointCount];  // flags set by the column scans
        std::uint8_t rowLinks[Board::PointCount];     // flags set by the row scans
        std::uint8_t cells[Board::PointCount];        // stones | columnLinks | rowLinks
        LineResult lines[EvaluationLineCount];
        int innerStones[3];  // per colour, index 1 black and 2 white
    };

    static void LinkColumn(PlyFrame& frame, int x);
    static void LinkRow(PlyFrame& frame, int y);
    static void Derive(const PlyFrame& from, const Board& board, PlyFrame& to);
    static int Score(const PlyFrame& frame, int colour);

    PlyFrame frames[MaxFrames];
    int top;
};

}  // namespace Bavolta
