#include "plugins/aiBeginner/line_scores.h"

#include <gtest/gtest.h>

#include <random>

#include "plugins/aiBeginner/level_one_engine.h"
#include "reference/aiBeginner/level_one_engine.h"
#include "reference/aiBeginner/to_reference.h"

namespace Bavolta::Beginner {
namespace {

// Random games in a window of the board: long runs of both colours against the outer lines and
// each other, captures, and runs of 7 and more.
class LineScores : public ::testing::Test {
  protected:
    template <class AtEveryMove>
    void Play(std::uint32_t seed, AtEveryMove check) {
        std::mt19937 random(seed);
        for (int game = 0; game < 12; ++game) {
            const int low = game % 3 == 0 ? 0 : game % 3 == 1 ? 4 : 10;
            std::uniform_int_distribution<int> coordinate(low, low + 8);
            EngineBoard board;
            for (int move = 0; move < 150; ++move) {
                const EngineBoard before = board;
                const int x = coordinate(random);
                const int y = coordinate(random);
                VisitedPoints removed;
                const CheckResult verdict = board.Check(x, y);
                if (verdict != MoveOk && verdict != MoveWins) continue;
                board.PlayAllowed(x, y, removed);
                check(before, board, x, y, removed);
            }
        }
    }
};

// The scan by lines gives the score of the whole-board scan it replaced, for both colours.
TEST_F(LineScores, EvaluateMatchesTheWholeBoardScan) {
    Play(31, [](const EngineBoard&, const EngineBoard& board, int, int, const VisitedPoints&) {
        const BeginnerReference::EngineBoard reference = ToReference(board);
        for (std::uint8_t colour : {Black, White}) {
            for (int balance : {-3, 0, 7}) {
                ASSERT_EQ(LevelOneEngine::Evaluate(board, colour, balance),
                          BeginnerReference::LevelOneEngine::Evaluate(reference, colour, balance));
            }
        }
    });
}

// The totals carried from move to move through the touched lines stay those of a fresh scan,
// also when a move captures.
TEST_F(LineScores, TouchedLinesKeepTheTotals) {
    int captures = 0;
    Play(32, [&captures](const EngineBoard& before, const EngineBoard& after, int x, int y,
                         const VisitedPoints& removed) {
        TouchedLines lines;
        lines.Add(CellIndex(x, y));
        for (int i = 0; i < removed.Count(); ++i) lines.Add(removed[i]);
        LineScoreCache cached(before.cell);
        RunTotals totals = ScoreAllRuns(before.cell);
        totals -= lines.Score(cached);
        totals += lines.Score(after.cell);
        const RunTotals fresh = ScoreAllRuns(after.cell);
        ASSERT_EQ(totals.black, fresh.black);
        ASSERT_EQ(totals.white, fresh.white);
        captures += removed.Count() > 0;
    });
    EXPECT_GT(captures, 0);
}

}  // namespace
}  // namespace Bavolta::Beginner
