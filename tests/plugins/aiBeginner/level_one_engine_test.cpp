/*
 * Tests the level-one engine through its entry points: the opening replies of TakeTurn, the
 * candidate list of GenerateMoves, the scores of Evaluate, the depth lowering in Think, the value
 * and choice of Search, and Undo and Debug. Each fixture test starts from a shared library state
 * reset with a fixed seed, with FakeClock installed as its clock, so the random tie-break and the
 * timing repeat from run to run. Candidate generation and Search are checked against plain
 * versions written here: a whole-board Check scan and a negamax without cut-offs.
 */
#include "plugins/aiBeginner/level_one_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "plugins/aiBeginner/library_state.h"
#include "tests/plugins/aiBeginner/beginner_picture.h"

namespace Bavolta::Beginner {
namespace {

using Testing::BoardFromPicture;
using Point = std::pair<int, int>;

// Copies the candidate coordinates into pairs in list order, so a whole list compares with one
// EXPECT_EQ and prints readably when it differs.
std::vector<Point> Listed(const MoveList& list) {
    std::vector<Point> points;
    for (int i = 0; i < list.count; ++i) points.emplace_back(list.X(i), list.Y(i));
    return points;
}

// A clock that answers the readings queued by the test, one per call.
struct FakeClock {
    static inline std::vector<std::uint64_t> readings;
    static inline std::size_t next = 0;
    // Returns each queued reading once, in order; after the queue is used up every further call
    // reads 0.
    static std::uint64_t Read() { return next < readings.size() ? readings[next++] : 0; }
    // Replaces the queue and rewinds the cursor, so readings left over from an earlier step are
    // never served.
    static void Queue(std::vector<std::uint64_t> values) {
        readings = std::move(values);
        next = 0;
    }
};

class LevelOneEngineTest : public ::testing::Test {
  protected:
    // Resets with a fixed seed, then points the shared clock at FakeClock with an empty queue, so
    // any reading a test does not queue comes back as 0.
    void SetUp() override {
        ResetSharedState(12345);
        SharedState().clock = &FakeClock::Read;
        FakeClock::Queue({});
    }
    void TearDown() override { ResetSharedState(1); }
};

TEST_F(LevelOneEngineTest, BlackOpensInTheCentre) {
    LevelOneEngine engine;
    BAVOLTA_MOVE move{-1, -1};
    // With no previous move on an empty board, black's only candidate is the centre (9, 9);
    // TakeTurn returns 1, plays it and keeps one board in history.
    ASSERT_EQ(engine.TakeTurn(&move, nullptr, -1), 1);
    EXPECT_EQ(move.x, 9);
    EXPECT_EQ(move.y, 9);
    EXPECT_EQ(engine.board.At(9, 9), Black);
    EXPECT_EQ(engine.history.size(), 1u);
}

TEST_F(LevelOneEngineTest, WhiteAnswersNextToTheFirstStone) {
    std::set<Point> answers;
    // Each seed gets a freshly reset state and the fake clock again, so only the generator's draws
    // differ between rounds.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        ResetSharedState(seed);
        SharedState().clock = &FakeClock::Read;
        LevelOneEngine engine;
        const BAVOLTA_MOVE first{9, 9};
        BAVOLTA_MOVE move{-1, -1};
        ASSERT_EQ(engine.TakeTurn(&move, &first, -1), 1);
        EXPECT_LE(std::abs(move.x - 9), 1);
        EXPECT_LE(std::abs(move.y - 9), 1);
        // x * 100 + y folds the point into one number; 909 is (9, 9), the centre already taken by
        // black.
        EXPECT_NE(move.x * 100 + move.y, 909);
        EXPECT_EQ(engine.board.moveCount, 2);
        answers.emplace(move.x, move.y);
    }
    // The tie-break draws among equal points; the seeds above do not all pick the same one.
    EXPECT_GT(answers.size(), 1u);
}

// The first winning point in reading order is the only candidate, and the search plays it.
TEST_F(LevelOneEngineTest, PlaysTheFirstWinningPoint) {
    LevelOneEngine engine;
    engine.board = BoardFromPicture(
        {
            "..........",
            "...OOOOOO.",
            "..........",
            "...XXXXXX.",
            "..........",
            "..OOOOOO..",
        },
        White, 0, 5);
    MoveList candidates;
    LevelOneEngine::GenerateMoves(engine.board, candidates);
    EXPECT_EQ(Listed(candidates), (std::vector<Point>{{2, 6}}));

    BAVOLTA_MOVE move{};
    ASSERT_EQ(engine.Think(&move, -1), 1);
    EXPECT_EQ(move.x, 2);
    EXPECT_EQ(move.y, 6);
}

TEST_F(LevelOneEngineTest, GeneratesByMoveCount) {
    // An empty board with no moves yields only the centre.
    EXPECT_EQ(Listed([] {
                  MoveList list;
                  LevelOneEngine::GenerateMoves(EngineBoard{}, list);
                  return list;
              }()),
              (std::vector<Point>{{9, 9}}));

    EngineBoard corner;
    // After one stone in the corner (0, 18), the list is its three on-board neighbours in reading
    // order.
    ASSERT_EQ(corner.Play(0, 18), MoveOk);
    MoveList list;
    LevelOneEngine::GenerateMoves(corner, list);
    EXPECT_EQ(Listed(list), (std::vector<Point>{{0, 17}, {1, 17}, {1, 18}}));

    // Later: every legal point next to a stone, in reading order; (0, 0) is suicide for black.
    EngineBoard later = BoardFromPicture(
        {
            ".O.",
            "O..",
        },
        Black);
    // The list from the corner board is reused; the expectation holds none of its points, so
    // GenerateMoves refills the list rather than appending.
    LevelOneEngine::GenerateMoves(later, list);
    EXPECT_EQ(Listed(list), (std::vector<Point>{{2, 0}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}));
}

// The candidate list written out plainly: Check at every point of the board, a win ends the scan.
std::vector<Point> PlainCandidates(const EngineBoard& node) {
    std::vector<Point> points;
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            const CheckResult verdict = node.Check(x, y);
            bool nearStone = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    nearStone |= (dx || dy) && OnBoard(x + dx, y + dy) && node.At(x + dx, y + dy);
            if (verdict == MoveWins) return {{x, y}};
            if (verdict == MoveOk && nearStone) points.emplace_back(x, y);
        }
    }
    return points;
}

TEST_F(LevelOneEngineTest, CandidatesMatchThePlainScanOverRandomGames) {
    std::mt19937 random(77);
    std::uniform_int_distribution<int> coordinate(0, 18);
    for (int game = 0; game < 10; ++game) {
        EngineBoard board;
        while (board.moveCount < 2) board.Play(coordinate(random), coordinate(random));
        while (board.moveCount < 150) {
            MoveList list;
            LevelOneEngine::GenerateMoves(board, list);
            ASSERT_EQ(Listed(list), PlainCandidates(board)) << "game " << game;
            if (list.count == 0) break;
            // One candidate is played, then one point anywhere on the board, so stones also land
            // away from the others.
            const int pick = static_cast<int>(random() % list.count);
            board.Play(list.X(pick), list.Y(pick));
            board.Play(coordinate(random), coordinate(random));  // now and then far away
        }
    }
}

// One Evaluate input: the board, the colour the score is for, the capture balance, and the score
// expected.
struct EvaluateCase {
    const char* name;
    EngineBoard board;
    std::uint8_t colour;
    int balance;
    int expected;
};

TEST(LevelOneEvaluate, CaptureTermAndRunScores) {
    // The first rows give 200 per unit of balance, capped at 5 above but not below: 4 gives 800, 6
    // and 8 give 1000, -8 gives -1600, and for white the sign flips, so 3 gives -600. The last row
    // adds the two parts: balance -1 seen by white is +200, and black's open four seen by white is
    // -5, for 195.
    const EvaluateCase cases[] = {
        {"BalanceAboveFiveCapsForBlack", EngineBoard{}, Black, 8, 1000},
        {"NegativeBalanceHasNoCap", EngineBoard{}, Black, -8, -1600},
        {"WhiteSeesTheOtherSign", EngineBoard{}, White, 3, -600},
        {"BalanceSixIsCapped", EngineBoard{}, Black, 6, 1000},
        {"BalanceFour", EngineBoard{}, Black, 4, 800},
        {"OwnOpenFour", BoardFromPicture({"..XXXX.."}, Black, 2, 9), Black, 0, 5},
        {"OwnFourOneEndOpen", BoardFromPicture({".OXXXX.."}, Black, 2, 9), Black, 0, 3},
        {"OpponentSixOneEndOpen", BoardFromPicture({".XOOOOOO."}, Black, 2, 5), Black, 0, -1500},
        {"OpponentOpenSix", BoardFromPicture({"..OOOOOO."}, Black, 2, 5), Black, 0, -50000},
        {"OwnSevenIgnoresEnds", BoardFromPicture({".OXXXXXXXO"}, Black, 1, 9), Black, 0, 100000},
        {"OpponentSevenIgnoresEnds", BoardFromPicture({".OXXXXXXXO"}, Black, 1, 9), White, 0,
         -99999},
        {"ClosedFiveScoresNothing", BoardFromPicture({"OXXXXXO"}, Black, 3, 9), Black, 0, 0},
        // An end on the outer line is not open: the walk stops at the inner edge.
        {"RunAgainstOuterLine", BoardFromPicture({"..XXXXX"}, Black, 10, 9), Black, 0, 50},
        {"StartPastColumn12IsNotScored", BoardFromPicture({"XXX"}, Black, 13, 9), Black, 0, 0},
        {"VerticalOpenThree", BoardFromPicture({".", "X", "X", "X", "."}, White, 4, 4), White, 0,
         -2},
        {"DiagonalOpenFive",
         BoardFromPicture({"X....", ".X...", "..X..", "...X.", "....X"}, Black, 5, 5), Black, 0,
         100},
        {"AntiDiagonalOpenFive",
         BoardFromPicture({"....O", "...O.", "..O..", ".O...", "O...."}, Black, 5, 5), White, 0,
         100},
        {"CaptureTermAddsToRuns", BoardFromPicture({"..XXXX.."}, Black, 2, 9), White, -1, 195},
    };
    for (const EvaluateCase& c : cases) {
        EXPECT_EQ(LevelOneEngine::Evaluate(c.board, c.colour, c.balance), c.expected) << c.name;
    }
}

// A search of 10 999 ms keeps depth 3; 11 000 ms lowers it to 2 for good.
TEST_F(LevelOneEngineTest, SlowSearchLowersTheDepthForGood) {
    // Each step queues the start and end readings for one Think; the 1 ms step still ends at depth
    // 2, which shows the lowering is kept.
    const struct {
        std::uint64_t start, end;
        int depthAfter;
    } steps[] = {
        {1000, 11999, 3},
        {50000, 61000, 2},
        {70000, 70001, 2},
        {80000, 99000, 2},
    };
    LevelOneEngine engine;
    for (const auto& step : steps) {
        // A fresh empty board each step, so the readings alone set how long the search appears to
        // take.
        engine.board = EngineBoard{};
        FakeClock::Queue({step.start, step.end});
        BAVOLTA_MOVE move{};
        ASSERT_EQ(engine.Think(&move, -1), 1);
        EXPECT_EQ(SharedState().depthLimit, step.depthAfter) << step.end - step.start << " ms";
    }
}

// Plain negamax over the plain candidate scan, without any cut-off: the search must reach the same
// root value, and its choice must be one of the best candidates.
int PlainNegamax(const EngineBoard& node, double depth, int limit) {
    // A capturing ply adds only 0.6: three plain plies reach limit 3, while four capturing plies
    // reach only 2.4, so captures lengthen the line.
    if (depth >= limit) {
        // A leaf is scored for the side that has just moved, with the board's own capture balance.
        return LevelOneEngine::Evaluate(node, OpponentOf(node.sideToMove), node.captureBalance);
    }
    // A node without candidates keeps -NoCandidateValue and hands NoCandidateValue to its parent.
    int best = -LevelOneEngine::NoCandidateValue;
    for (auto [x, y] : PlainCandidates(node)) {
        EngineBoard child = node;
        child.Play(x, y);
        best = std::max(best,
                        PlainNegamax(child, depth + (child.lastCaptured > 0 ? 0.6 : 1.0), limit));
    }
    // Negated because the parent sees this node from the other side.
    return -best;
}

// White can capture at (8, 9), so capturing plies deepen the search here.
TEST_F(LevelOneEngineTest, SearchMatchesPlainNegamax) {
    const EngineBoard board = BoardFromPicture(
        {
            ".O...",
            "OXO..",
            ".....",
            "..X..",
        },
        White, 7, 7);
    for (int limit : {1, 2, 3}) {
        SharedState().depthLimit = limit;
        // Search takes its depth from SharedState().depthLimit, set just above.
        const int value = LevelOneEngine::Search(board);
        EXPECT_EQ(value, PlainNegamax(board, 0.0, limit)) << "depth " << limit;

        std::set<Point> best;
        int bestValue = INT_MIN;
        for (auto [x, y] : PlainCandidates(board)) {
            EngineBoard child = board;
            child.Play(x, y);
            // Each root child starts at the depth its own move earned, as a child does inside
            // PlainNegamax.
            const int v = PlainNegamax(child, child.lastCaptured > 0 ? 0.6 : 1.0, limit);
            if (v > bestValue) best.clear(), bestValue = v;
            if (v == bestValue) best.emplace(x, y);
        }
        // Every point tied at the best value is accepted, since the search may break ties with its
        // generator.
        EXPECT_EQ(best.count({SharedState().chosenX, SharedState().chosenY}), 1u)
            << "depth " << limit;
    }
}

// Every free point is suicide for black, so the root has no candidate: no move is reported and
// nothing is played. (An earlier choice stays in the shared state and must not leak out.)
TEST_F(LevelOneEngineTest, RootWithoutCandidateReportsNoMove) {
    LevelOneEngine engine;
    // Every cell is white except two corners; a black stone in either would have no liberty, so
    // both are suicide.
    for (int i = 0; i < CellCount; ++i) engine.board.cell[i] = White;
    engine.board.cell[CellIndex(0, 0)] = Empty;
    engine.board.cell[CellIndex(18, 18)] = Empty;
    // moveCount 359 keeps the board past the opening branches of GenerateMoves.
    engine.board.moveCount = 359;
    engine.board.sideToMove = Black;

    // A stale choice planted in the shared state; TakeTurn must not report it.
    SharedState().chosenX = 4;
    SharedState().chosenY = 4;
    BAVOLTA_MOVE move{-7, -7};
    EXPECT_EQ(engine.TakeTurn(&move, nullptr, -1), 0);
    EXPECT_EQ(move.x, -7);
    EXPECT_EQ(move.y, -7);
    EXPECT_TRUE(engine.history.empty());
    EXPECT_EQ(engine.board.moveCount, 359);
}

TEST_F(LevelOneEngineTest, UndoRestoresEveryFieldAndEndsAtTheStart) {
    LevelOneEngine engine;
    // Black rings (5, 5) with (5, 4), (4, 5), (5, 6), and white rings (6, 5) with (6, 4), (7, 5),
    // (6, 6); white then plays (5, 5), so black's (6, 5) takes it, and that capture gives black's
    // stone its liberty.
    const BAVOLTA_MOVE moves[] = {{5, 4}, {6, 4}, {4, 5}, {7, 5}, {5, 6}, {6, 6}, {9, 9}, {5, 5}};
    for (const BAVOLTA_MOVE& m : moves) {
        engine.board.Play(m.x, m.y);
        // History gets the board after each move, the copies Undo steps back through.
        engine.history.push_back(engine.board);
    }
    const EngineBoard beforeCapture = engine.board;
    engine.board.Play(6, 5);  // black takes (5, 5)
    engine.history.push_back(engine.board);
    ASSERT_EQ(engine.board.captureBalance, 1);

    BAVOLTA_MOVE out{};
    // memcmp compares every byte of the board, so any field the capture changed and Undo missed
    // fails here; out is the last move of the restored board, white's (5, 5).
    ASSERT_EQ(engine.Undo(&out, -1), 1);
    EXPECT_EQ(std::memcmp(&engine.board, &beforeCapture, sizeof beforeCapture), 0);
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 5);

    for (std::size_t i = 0; i < std::size(moves); ++i) {
        ASSERT_EQ(engine.Undo(&out, -1), 1);
    }
    // After the last undo the board is empty and out holds (0, 0).
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(engine.board.moveCount, 0);
    EXPECT_EQ(engine.board.sideToMove, Black);
    EXPECT_EQ(engine.board.captureBalance, 0);
    EXPECT_EQ(engine.board.lastCaptured, 0);
    for (int i = 0; i < CellCount; ++i) ASSERT_EQ(engine.board.cell[i], Empty);

    BAVOLTA_MOVE untouched{3, 4};
    // With history empty, Undo still returns 1 but leaves the move as it was.
    EXPECT_EQ(engine.Undo(&untouched, -1), 1);  // nothing left to take back
    EXPECT_EQ(untouched.x, 3);
    EXPECT_EQ(untouched.y, 4);
}

TEST_F(LevelOneEngineTest, DebugCopiesTheStonesInRowOrder) {
    LevelOneEngine engine;
    engine.board = BoardFromPicture({"X.O"}, White, 3, 7);
    signed char map[CellCount];
    // 0x80 in every byte, so a cell Debug skipped would not read as 0, 1 or 2.
    std::memset(map, 0x80, sizeof map);
    testing::internal::CaptureStderr();
    // Debug prints the passed number and a newline to stderr and copies the board as y * 19 + x:
    // black 1, empty 0, white 2.
    EXPECT_EQ(engine.Debug(map, 42, -1), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "42\n");
    EXPECT_EQ(map[7 * 19 + 3], 1);
    EXPECT_EQ(map[7 * 19 + 4], 0);
    EXPECT_EQ(map[7 * 19 + 5], 2);
    // The transposed index (3 * 19 + 7) is empty, which tells row order from column order.
    EXPECT_EQ(map[3 * 19 + 7], 0);
}

}  // namespace
}  // namespace Bavolta::Beginner
