#pragma once

#include "kit/bavolta_ai.h"
#include "kit/game.h"

// The sample engine behind one handle: it keeps its own copy of the game and plays the first
// legal point of the inner area in reading order.
class SampleEngine {
  public:
    // Precondition: CheckRuleDesc accepted `rule`.
    SampleEngine(const BAVOLTA_RULE_DESC* rule, int colour);

    // Plays the opponent's last move (if any), then the first legal inner point. 1 with a move
    // in `out`; 0 when no inner point is legal, `out` untouched.
    int Think(BAVOLTA_MOVE* out, const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE log);
    // Takes the last move back and reports the move now last, (0, 0) when none is left (also
    // when the game held no move). Always 1.
    int Undo(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE log);
    // Index 0 copies the move-check codes of the last scan into `map`; other indexes give 0.
    int Debug(signed char* map, int index, BAVOLTA_LOG_HANDLE log) const;

  private:
    Bavolta::Game game;
    int colour;
    BAVOLTA_RULE_DESC rule;
    PointMap debugMap;
};
