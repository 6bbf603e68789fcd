#pragma once

// Frozen copy of the first "コンピュータ Lv.1" engine, kept unchanged as the reference for tests
// and benches (see reference_level_one.h). Do not speed it up.

#include <vector>

#include "kit/bavolta_ai.h"
#include "reference/aiBeginner/engine_board.h"

namespace Bavolta::BeginnerReference {

// The engine object behind a handle of this plug-in: its own board, which follows the host's
// game, and a snapshot of that board after every move played on it, so a move is taken back by
// restoring a copy. Concrete engines choose the move.
class EngineBase {
  public:
    EngineBase() = default;
    EngineBase(const EngineBase&) = delete;
    EngineBase& operator=(const EngineBase&) = delete;
    virtual ~EngineBase() = default;

    // Writes the move for the side to move on `board` and answers 1, or answers 0 when there is
    // none. Does not play it.
    virtual int Think(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE log) = 0;
    // Fills a debug map; the base offers none and answers 0.
    virtual int Debug(signed char* map, int index, BAVOLTA_LOG_HANDLE log);

    // One turn of the host: plays the opponent's move (none on black's first move), chooses the
    // answer with Think and plays it too, one snapshot per move. Answers what Think answered.
    int TakeTurn(BAVOLTA_MOVE* out, const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE log);
    // Takes one half-move back and writes the move now last, (0, 0) when none is left. Always 1;
    // with nothing to take back `out` is not written.
    int Undo(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE log);

    EngineBoard board;
    std::vector<EngineBoard> history;
};

}  // namespace Bavolta::BeginnerReference
