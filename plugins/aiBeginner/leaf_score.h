#pragma once

#include <cstdint>

#include "plugins/aiBeginner/engine_board.h"
#include "plugins/aiBeginner/line_scores.h"

// The leaf score of "コンピュータ Lv.1": the capture term plus the runs of stones (line_scores.h),
// from one colour's side.

namespace Bavolta::Beginner {

// The capture term: 1000 for a balance above 5, else 200 per stone, counted from black's side.
// Only the black side is capped: white gains 200 per net captured stone without limit, so unlike
// the runs (RunTotalLimit) this term has no bound below the plain search's first bound.
constexpr int CaptureTerm(std::uint8_t colour, int balance) {
    if (balance == 0) {
        return 0;
    }
    const int term = balance > 5 ? 1000 : balance * 200;
    return colour == Black ? term : -term;
}

// The score for `colour` of a board whose capture balance is `balance` and whose runs are
// `runs`.
inline int LeafScore(std::uint8_t colour, int balance, const RunTotals& runs) {
    return CaptureTerm(colour, balance) + runs.For(colour);
}

}  // namespace Bavolta::Beginner
