#pragma once

#include <cstdint>

#include "plugins/aiBeginner/engine_base.h"
#include "plugins/aiBeginner/engine_board.h"
#include "plugins/aiBeginner/level_one_search.h"
#include "plugins/aiBeginner/move_list.h"

namespace Bavolta::Beginner {

// "コンピュータ Lv.1": a fixed-depth negamax over the points next to stones. Captures deepen the
// search, leaves are scored by runs in the inner area and the capture balance, and ties at the
// root are broken at random. The depth limit, the chosen move and the generator live in the
// library's shared state (library_state.h).
class LevelOneEngine final : public EngineBase {
  public:
    // Value of a node without candidates, and the negation of every search's starting best.
    static constexpr int NoCandidateValue = LevelOneSearch::NoCandidateValue;

    // Searches the board and writes the chosen move: 1. Answers 0, writing nothing, when the
    // side to move has no candidate. A search of 11 s or more lowers the depth limit to 2.
    int Think(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE log) override;
    // Shows `index` in a message box without owner, then copies the stones into `map` in the
    // kit's row order. Answers 1.
    int Debug(signed char* map, int index, BAVOLTA_LOG_HANDLE log) override;

    // Root search of `node` at the shared depth limit: the negamax value of `node` for the side
    // that moved into it. Records the chosen move in the shared state, drawing once to break the
    // tie when there is a candidate.
    static int Search(const EngineBoard& node);
    // Score of `board` for `colour`: the capture term from `balance` plus the runs of stones
    // (leaf_score.h).
    static int Evaluate(const EngineBoard& board, std::uint8_t colour, int balance);
    // The candidates of `node` (move_list.h).
    static void GenerateMoves(const EngineBoard& node, MoveList& candidates) {
        Beginner::GenerateMoves(node, candidates);
    }
};

}  // namespace Bavolta::Beginner
