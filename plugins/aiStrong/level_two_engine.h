#pragma once

#include "kit/bavolta_ai.h"
#include "kit/game.h"
#include "plugins/aiStrong/position_evaluator.h"

namespace Bavolta {

// A point the search may try, with its one-ply evaluation for the ordering.
struct Candidate {
    int x;
    int y;
    int score;
};

// Highest score first.
bool CompareCandidateScore(const Candidate& a, const Candidate& b);

// The engine object of "コンピュータ Lv.2" behind a handle. It keeps its own game, learns the
// opponent's moves only from Think, opens with random moves and then chooses its moves with a
// fixed-depth alpha-beta search over the points near the moves played (the proximity map). The
// fields are public so that tests can set up positions; the driver keeps game and map in step.
class LevelTwoEngine {
  public:
    // What the root answers when no point near the moves played can be tried.
    static constexpr int NoMove = -1;
    // The depth of every search, held in `searchDepth`. Each ply pushes a frame on the
    // evaluator's stack, which must have room for them all.
    static constexpr int SearchDepth = 2;
    static_assert(SearchDepth <= PositionEvaluator::MaxSearchDepth,
                  "the evaluator's stack has no frame for a ply this deep");

    explicit LevelTwoEngine(int colour);

    // Plays the opponent's last move (none on black's first move), chooses and plays the answer
    // into `out`. Answers 1, or 0 with nothing played when no candidate point is left.
    int Think(BAVOLTA_MOVE& out, const BAVOLTA_MOVE* last);
    // Takes the last move back and reports the one now last, (0, 0) when none is left. Answers 1.
    int Undo(BAVOLTA_MOVE& out);

    // Counts a move in every point of its 3x3 block (clipped to the board).
    void MarkProximity(int x, int y);
    void UnmarkProximity(int x, int y);

    // A node where the engine moves: at the root (depth == searchDepth) a move code x * 100 + y,
    // or NoMove without candidates; elsewhere a value. Leaves game and map as it found them.
    int MaxNode(int depth, int alpha, int beta);
    // A node where the opponent moves; answers a value.
    int MinNode(int depth, int alpha, int beta);

    Game game;
    int colour;
    int opponent;
    PositionEvaluator evaluator;
    int proximity[Board::PointCount];
    const int searchDepth;  // SearchDepth, fixed so that no search outgrows the stack
    int infinity;
    // The value the last root search reached: its final alpha, infinity for a winning point.
    int rootValue = 0;

  private:
    struct CandidateList;

    // The point (y * 19 + x) whose evaluation last stopped a leaf of MaxNode, tried first in the
    // next; a hint for the order only.
    int leafKiller = -1;
    // The opponent's one-ply score of each point at the root (NoGuess where it cannot play),
    // the order of its replies below the root.
    static constexpr int NoGuess = -2147483647 - 1;
    int replyGuess[Board::PointCount] = {};

    void GuessReplies();
    void OrderReplies(CandidateList& list);
    // MaxNode at depth 0 below the root. Its parent only asks whether the value lies below
    // beta, so the leaf stops as soon as its best reaches beta: it answers the exact value
    // below beta and some value of at least beta otherwise.
    int MaxLeaf(int beta);

    // Lists the node's candidates in row order; true, with `win` set, at the first winning point.
    bool ScanCandidates(int side, CandidateList& list, Candidate& win);
    // Scores every candidate one ply deep from `side`'s view and sorts the best first.
    void OrderCandidates(int side, CandidateList& list);
    // Plays a candidate for the side to move; false when the game refuses it (nothing to undo).
    bool TryMove(const Candidate& candidate);
    // Plays a candidate, evaluates the position from `side`'s view and takes the move back.
    bool ScoreMove(const Candidate& candidate, int side, int& score);
};

}  // namespace Bavolta
