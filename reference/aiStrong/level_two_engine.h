#pragma once

#include "kit/bavolta_ai.h"
#include "kit/game.h"
#include "reference/aiStrong/position_evaluator.h"

namespace Bavolta::StrongReference {

// A point the search may try, with its one-ply evaluation for the ordering.
struct Candidate {
    int x;
    int y;
    int score;
};

// Highest score first.
bool CompareCandidateScore(const Candidate& a, const Candidate& b);

// The search and driver of "コンピュータ Lv.2" as first written, kept unchanged as the reference
// that the tests and benches compare the plug-in's engine with.
//
// The engine object of "コンピュータ Lv.2" behind a handle. It keeps its own game, learns the
// opponent's moves only from Think, opens with random moves and then chooses its moves with a
// fixed-depth alpha-beta search over the points near the moves played (the proximity map). The
// fields are public so that tests can set up positions; the driver keeps game and map in step.
class LevelTwoEngine {
  public:
    // What the root answers when no point near the moves played can be tried.
    static constexpr int NoMove = -1;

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
    int searchDepth;
    int infinity;
    // The value the last root search reached: its final alpha, infinity for a winning point.
    int rootValue = 0;

  private:
    struct CandidateList;

    // Lists the node's candidates in row order; true, with `win` set, at the first winning point.
    bool ScanCandidates(int side, CandidateList& list, Candidate& win);
    // Scores every candidate one ply deep from `side`'s view and sorts the best first.
    void OrderCandidates(int side, CandidateList& list);
    // Plays a candidate for the side to move; false when the game refuses it (nothing to undo).
    bool TryMove(const Candidate& candidate);
    // Plays a candidate, evaluates the position from `side`'s view and takes the move back.
    bool ScoreMove(const Candidate& candidate, int side, int& score);
};

}  // namespace Bavolta::StrongReference
