/*
 * Tests LevelTwoEngine directly, reading its game and proximity map after Think and Undo. Each
 * case seeds the strong generator before building an engine, so the drawn choices repeat for a
 * seed. Several cases loop over many seeds to see the whole spread of random openings. Black's
 * opening must land in the 4..14 square. White's answer to a first stone must fall in a listed
 * set, or near the centre for far-out stones. Both sides' moves must enter the game and raise
 * proximity, and Undo must restore both. The engine answers no move when nothing near the stones
 * is free, and an off-board opponent move still marks proximity.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "plugins/aiStrong/level_two_engine.h"
#include "plugins/aiStrong/strong_random.h"
#include "tests/plugins/aiStrong/position_fixture.h"

namespace Bavolta {
namespace {

using Point = std::pair<int, int>;

// Enough seeds that every allowed opening answer is drawn at least once; the column and answer-set
// checks depend on it.
constexpr int Seeds = 200;

// Copied to a vector so whole maps can be compared and summed.
std::vector<int> ProximityOf(const LevelTwoEngine& engine) {
    return std::vector<int>(std::begin(engine.proximity), std::end(engine.proximity));
}

bool NearCentre(const BAVOLTA_MOVE& move) {
    // 4..14 inclusive on both axes: 11 columns, each of which the opening test expects to see.
    return move.x >= 4 && move.x <= 14 && move.y >= 4 && move.y <= 14;
}

TEST(ThinkTest, BlackOpensNearTheCentre) {
    std::set<int> columns;
    for (unsigned int seed = 1; seed <= Seeds; ++seed) {
        // Seeding before each engine makes the drawn opening repeat for a given seed.
        SeedStrongRandom(seed);
        LevelTwoEngine engine(Game::Black);
        BAVOLTA_MOVE move{-1, -1};
        ASSERT_EQ(engine.Think(move, nullptr), 1);
        ASSERT_TRUE(NearCentre(move)) << move.x << ", " << move.y;
        columns.insert(move.x);
        EXPECT_EQ(engine.game.CountMove(), 1);
        EXPECT_EQ(engine.game.GetBoard().Get(move.x, move.y), Game::Black);
        // One move so far, so its own point holds 1.
        EXPECT_EQ(engine.proximity[move.y * 19 + move.x], 1);
    }
    EXPECT_EQ(columns.size(), 11u);  // every column of 4..14 comes up
}

struct OpeningCase {
    const char* name;
    BAVOLTA_MOVE first;
    std::set<Point> answers;  // empty: anywhere in 4..14 on both axes
};

// Test listings show the case's name rather than the bytes of the record.
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

// The listed answers are the first stone's neighbours that move no farther from the centre on
// either axis: all eight round (9, 9), and three toward the centre from (3, 3) or (15, 12). A
// first stone on column 1 or row 17 gets an opening near the centre instead.
const OpeningCase OpeningCases[] = {
    {"Centre", {9, 9}, {{8, 8}, {9, 8}, {10, 8}, {8, 9}, {10, 9}, {8, 10}, {9, 10}, {10, 10}}},
    {"UpperLeft", {3, 3}, {{4, 3}, {3, 4}, {4, 4}}},
    {"LowerRight", {15, 12}, {{14, 11}, {15, 11}, {14, 12}}},
    {"OuterColumn", {1, 9}, {}},
    {"OuterRow", {9, 17}, {}},
};

class WhiteOpeningTest : public testing::TestWithParam<OpeningCase> {};

TEST_P(WhiteOpeningTest, AnswersTheFirstStoneWithinItsRange) {
    const OpeningCase& c = GetParam();
    std::set<Point> seen;
    for (unsigned int seed = 1; seed <= Seeds; ++seed) {
        SeedStrongRandom(seed);
        LevelTwoEngine engine(Game::White);
        BAVOLTA_MOVE move{-1, -1};
        ASSERT_EQ(engine.Think(move, &c.first), 1);
        if (c.answers.empty()) {
            ASSERT_TRUE(NearCentre(move)) << move.x << ", " << move.y;
        } else {
            ASSERT_TRUE(c.answers.count({move.x, move.y})) << move.x << ", " << move.y;
        }
        seen.insert({move.x, move.y});
        // The opponent's first stone is played into the engine's own game before its answer.
        ASSERT_EQ(engine.game.CountMove(), 2);
        EXPECT_EQ(engine.game.GetMove(0).x, c.first.x);
        EXPECT_EQ(engine.game.GetMove(0).y, c.first.y);
        EXPECT_EQ(engine.game.GetLastMove().colour, Game::White);
    }
    if (!c.answers.empty()) {
        // Over 200 seeds each listed answer must come up, not merely be allowed.
        EXPECT_EQ(seen, c.answers);  // every allowed answer comes up
    }
}

// Names each instance after its case, as PrintTo does in listings.
INSTANTIATE_TEST_SUITE_P(Cases, WhiteOpeningTest, testing::ValuesIn(OpeningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThinkTest, MarksBothMovesAndTwoUndosRestoreGameAndMap) {
    SeedStrongRandom(7);
    LevelTwoEngine engine(Game::White);
    BAVOLTA_MOVE first{9, 9};
    BAVOLTA_MOVE answer;
    ASSERT_EQ(engine.Think(answer, &first), 1);
    // Snapshot of the game and proximity after the opening pair, compared again once the next two
    // moves are undone.
    const Testing::GameSnapshot game(engine.game);
    const std::vector<int> proximity = ProximityOf(engine);

    // The third stone starts the search.
    const BAVOLTA_MOVE second{answer.x == 10 ? 8 : 10, 7};
    BAVOLTA_MOVE reply;
    ASSERT_EQ(engine.Think(reply, &second), 1);
    ASSERT_EQ(engine.game.CountMove(), 4);
    const Game::Move opponentMove = engine.game.GetMove(2);
    const Game::Move ownMove = engine.game.GetMove(3);
    EXPECT_EQ(opponentMove.colour, Game::Black);
    EXPECT_EQ(std::pair(opponentMove.x, opponentMove.y), std::pair(second.x, second.y));
    EXPECT_EQ(ownMove.colour, Game::White);
    EXPECT_EQ(std::pair(ownMove.x, ownMove.y), std::pair(reply.x, reply.y));
    // Both new stones raised the proximity at their own points.
    EXPECT_GT(engine.proximity[second.y * 19 + second.x], proximity[second.y * 19 + second.x]);
    EXPECT_GT(engine.proximity[reply.y * 19 + reply.x], proximity[reply.y * 19 + reply.x]);
    const std::vector<int> after = ProximityOf(engine);
    // Each inner move adds nine: 4 × 9 = 36 after four moves.
    EXPECT_EQ(std::accumulate(after.begin(), after.end(), 0), 4 * 9);  // four inner moves

    BAVOLTA_MOVE out{-1, -1};
    // Undo takes back the engine's reply and reports the move now last, the opponent's second
    // stone; the next Undo takes that back and reports white's answer.
    ASSERT_EQ(engine.Undo(out), 1);
    EXPECT_EQ(std::pair(out.x, out.y), std::pair(second.x, second.y));
    ASSERT_EQ(engine.Undo(out), 1);
    EXPECT_EQ(std::pair(out.x, out.y), std::pair(answer.x, answer.y));
    EXPECT_TRUE(Testing::GameSnapshot(engine.game) == game);
    EXPECT_EQ(ProximityOf(engine), proximity);

    ASSERT_EQ(engine.Undo(out), 1);
    ASSERT_EQ(engine.Undo(out), 1);
    EXPECT_EQ(std::pair(out.x, out.y), std::pair(0, 0));
    EXPECT_EQ(engine.game.CountMove(), 0);
    // With the game empty every proximity mark is gone.
    EXPECT_EQ(ProximityOf(engine), std::vector<int>(361, 0));
    // Taking back on an empty game changes nothing and still reports (0, 0).
    out = {-1, -1};
    EXPECT_EQ(engine.Undo(out), 1);
    EXPECT_EQ(std::pair(out.x, out.y), std::pair(0, 0));
}

TEST(ThinkTest, AnswersNoMoveWhenNoPointNearTheMovesCanBeTried) {
    // White fills the middle of its own ring: every point of the block it marks is occupied.
    LevelTwoEngine engine(Game::Black);
    Testing::SetPosition(
        engine.game, {"", "", "", "", "", "", "", "", "........OOO", "........O.O", "........OOO"},
        Game::White);
    const BAVOLTA_MOVE last{9, 9};
    BAVOLTA_MOVE move{-1, -1};
    // White's (9, 9) completes the stones of rows and columns 8..10, so no point near a move is
    // free and Think answers 0 with no move.
    EXPECT_EQ(engine.Think(move, &last), 0);
    EXPECT_EQ(engine.game.CountMove(), 2);  // the opponent's move was played, none of ours
    // Black to move again: the opponent's stone was taken in but no reply followed.
    EXPECT_EQ(engine.game.GetTurn(), Game::Black);
}

TEST(ThinkTest, RefusedOpponentMoveLeavesTheGameButMarksThePoint) {
    SeedStrongRandom(3);
    LevelTwoEngine engine(Game::White);
    const BAVOLTA_MOVE outside{19, 5};
    BAVOLTA_MOVE move;
    ASSERT_EQ(engine.Think(move, &outside), 1);
    // (19, 5) lies off the 0..18 board, so the game refuses it, yet (18, 5) beside it is marked.
    EXPECT_EQ(engine.proximity[5 * 19 + 18], 1);
    // The game holds only the engine's own move, drawn as an opening near the centre.
    EXPECT_EQ(engine.game.CountMove(), 1);
    EXPECT_TRUE(NearCentre(move));
}

}  // namespace
}  // namespace Bavolta
