#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <utility>
#include <vector>

#include "plugins/aiStrong/level_two_engine.h"
#include "plugins/aiStrong/self_atari_check.h"
#include "tests/plugins/aiStrong/position_fixture.h"

namespace Bavolta {
namespace {

using Testing::Picture;

// An engine of `colour` to move on the picture, with every stone marked in the proximity map
// except those listed in `unmarked`.
void PlaceStones(LevelTwoEngine& engine, const Picture& picture,
                 const std::vector<std::pair<int, int>>& unmarked = {}) {
    Testing::SetPosition(engine.game, picture, static_cast<Game::EBlackOrWhite>(engine.colour));
    for (const auto& stone : Testing::StonesOf(picture)) {
        if (std::find(unmarked.begin(), unmarked.end(), stone) == unmarked.end()) {
            engine.MarkProximity(stone.first, stone.second);
        }
    }
}

// Runs the root search and checks that it leaves the game and the proximity map as it found
// them.
int SearchRoot(LevelTwoEngine& engine) {
    const Testing::GameSnapshot game(engine.game);
    const std::vector<int> proximity(std::begin(engine.proximity), std::end(engine.proximity));
    const int code = engine.MaxNode(engine.searchDepth, -engine.infinity, engine.infinity);
    EXPECT_TRUE(Testing::GameSnapshot(engine.game) == game);
    EXPECT_EQ(std::vector<int>(std::begin(engine.proximity), std::end(engine.proximity)),
              proximity);
    return code;
}

// The candidate with the best one-ply evaluation, the first in row order among equals.
int BestOnePlyCode(LevelTwoEngine& engine) {
    PositionEvaluator evaluator;
    int best = INT_MIN;
    int code = LevelTwoEngine::NoMove;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            if (engine.proximity[y * 19 + x] == 0) continue;
            const auto colour = static_cast<Game::EBlackOrWhite>(engine.colour);
            if (engine.game.CheckMoveSelfAtari(engine.game.GetBoard(), x, y, colour) != CHECK_OK) {
                continue;
            }
            engine.game.PlaySelfAtari(x, y);
            evaluator.Load(engine.game);
            const int score = evaluator.Evaluate(engine.colour);
            engine.game.Undo();
            if (score > best) {
                best = score;
                code = x * 100 + y;
            }
        }
    }
    return code;
}

// Black completes seven at (12, 2) or (12, 9) in column 12 and at (4, 10) or (11, 10) in row 10.
const Picture TwoBlackSixes = {
    "",
    "",
    "",
    "............X",
    "............X",
    "............X",
    "............X",
    "............X",
    "............X",
    "",
    ".....XXXXXX",
};

struct WinCase {
    const char* name;
    std::vector<std::pair<int, int>> unmarked;
    int code;
};

// Test listings show the case's name rather than the bytes of the record.
void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }

const WinCase WinCases[] = {
    {"FirstInRowOrder", {}, 1202},
    // (12, 2) lies next to no marked move and is never tried.
    {"UnmarkedPointIsSkipped", {{12, 3}}, 1209},
    {"NextUnmarkedPointIsSkipped", {{12, 3}, {12, 8}}, 410},
};

class RootWinTest : public testing::TestWithParam<WinCase> {};

TEST_P(RootWinTest, AnswersTheFirstMarkedWinningPointWithoutTryingAMove) {
    LevelTwoEngine engine(Game::Black);
    PlaceStones(engine, TwoBlackSixes, GetParam().unmarked);
    EXPECT_EQ(SearchRoot(engine), GetParam().code);
    // The evaluator has never loaded a position: no move was tried.
    EXPECT_EQ(engine.evaluator.Cell(5, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RootWinTest, testing::ValuesIn(WinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RootSearchTest, PlaysTheBestOnePlyMoveWhenEveryMoveLoses) {
    // White wins after any black move: two open sixes have four winning points.
    LevelTwoEngine engine(Game::Black);
    PlaceStones(engine, {"", "", "", ".....OOOOOO", "", "", "", "", "", ".........XX", "", "", "",
                         "", "", ".....OOOOOO"});
    const int expected = BestOnePlyCode(engine);
    EXPECT_EQ(SearchRoot(engine), expected);
}

// White completes seven only at (8, 3), the gap of its broken six; black's own four in row 9
// makes the extension to five the one-ply favourite.
const Picture WhiteThreat = {
    "", "", "", ".....OOO.OOO", "", "", "", "", "", ".........XXXX",
};

TEST(RootSearchTest, BlocksTheOnlyWinningPointOfTheOpponent) {
    LevelTwoEngine engine(Game::Black);
    PlaceStones(engine, WhiteThreat);
    ASSERT_NE(BestOnePlyCode(engine), 803);
    EXPECT_EQ(SearchRoot(engine), 803);
}

TEST(RootSearchTest, WhiteEngineBlocksForItsOwnColour) {
    LevelTwoEngine engine(Game::White);
    PlaceStones(engine, {"", "", "", ".....XXX.XXX", "", "", "", "", "", ".........OOOO"});
    ASSERT_NE(BestOnePlyCode(engine), 803);
    EXPECT_EQ(SearchRoot(engine), 803);
}

TEST(RootSearchTest, NeverTriesASelfAtariBlock) {
    // White's six closed at (4, 3) wins at (11, 3), where black would keep a single liberty.
    LevelTwoEngine engine(Game::Black);
    PlaceStones(engine, {"", "", "...........O", "....XOOOOOO.O", "", "", "", "", "", ".........XX",
                         ".........X"});
    ASSERT_EQ(engine.game.CheckMoveSelfAtari(engine.game.GetBoard(), 11, 3, Game::Black),
              CHECK_SELF_ATARI);
    const int expected = BestOnePlyCode(engine);
    ASSERT_NE(expected, 1103);
    EXPECT_EQ(SearchRoot(engine), expected);
}

TEST(RootSearchTest, RootWithoutCandidatesHasNoMove) {
    // Only the middle of the white block is marked: every point near it is occupied.
    LevelTwoEngine engine(Game::Black);
    Testing::SetPosition(
        engine.game, {"", "", "", "", "", "", "", "", "........OOO", "........OOO", "........OOO"},
        Game::Black);
    engine.MarkProximity(9, 9);
    EXPECT_EQ(SearchRoot(engine), LevelTwoEngine::NoMove);
}

TEST(CompareCandidateScoreTest, OrdersHighestFirst) {
    EXPECT_TRUE(CompareCandidateScore({0, 0, 5}, {1, 1, -3}));
    EXPECT_FALSE(CompareCandidateScore({0, 0, -3}, {1, 1, 5}));
    EXPECT_FALSE(CompareCandidateScore({0, 0, 5}, {1, 1, 5}));
}

}  // namespace
}  // namespace Bavolta
