#include <gtest/gtest.h>

#include <vector>

#include "engine/ai.h"
#include "engine/evaluation_terms.h"
#include "engine/random.h"
#include "kit/string_data.h"
#include "position_fixture.h"

namespace Bavolta {
namespace {

using Testing::Analyse;
using Testing::BoardFrom;
using Testing::CustomRule;
using Testing::DebugBoard;
using Testing::PeekDraw;
using Testing::Picture;
using Testing::PlayPicture;
using Testing::Spread;
using Testing::StandardRule;

TEST(EvaluationTerms, ThreatAndCaptureTermsFollowTheTables) {
    struct Case {
        int mapValue;
        int own;
        int opponent;
    };
    // Line length 7.
    const Case threats[] = {
        {2, 20, 15}, {-2, 5, 10}, {1, 24, 18}, {-3, 4, 8}, {0, 28, 21}, {PointMapNone, 0, 0},
    };
    for (const Case& c : threats) {
        EXPECT_EQ(OwnThreatTerm(c.mapValue, 7), c.own) << c.mapValue;
        EXPECT_EQ(OpponentThreatTerm(c.mapValue, 7), c.opponent) << c.mapValue;
    }
    const int captures[][2] = {{0, 0}, {1, 4}, {2, 6}, {3, 8}, {4, 12}};
    for (const auto& c : captures) EXPECT_EQ(CaptureTerm(c[0]), c[1]) << c[0];
}

TEST(EvaluationTerms, NeighbourPenaltyForAPointHemmedInOnThreeSides) {
    struct Case {
        const char* name;
        Picture picture;
        int x;
        int y;
        Game::EBlackOrWhite c;
        int expected;
    };
    const Case cases[] = {
        {"three opponents", {4, {".O", "O.O"}}, 1, 5, Game::Black, -8},
        {"three opponents and an own stone", {4, {".O", "O.O", ".X"}}, 1, 5, Game::Black, 0},
        {"four opponents", {4, {".O", "O.O", ".O"}}, 1, 5, Game::Black, 0},
        {"two opponents", {4, {".O", "O.."}}, 1, 5, Game::Black, 0},
        {"edge, off-board neighbour counts as neither",
         {4, {"O", ".O", "O"}},
         0,
         5,
         Game::Black,
         -8},
        {"corner never", {0, {".O", "O"}}, 0, 0, Game::Black, 0},
        {"white alike", {4, {".X", "X.X"}}, 1, 5, Game::White, -8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NeighbourPenalty(BoardFrom(c.picture), c.x, c.y, c.c), c.expected) << c.name;
    }
}

TEST(EvaluationTerms, StringTermForTheEnginesStringsAroundThePoint) {
    struct Case {
        const char* name;
        Picture picture;
        int expected;
    };
    // p is (6, 5) throughout, black to move.
    const Case cases[] = {
        // One stone with four liberties qualifies by its size: 5 * (1 + 2 - 4).
        {"lone stone", {5, {".....X"}}, -5},
        {"not a liberty", {5, {"...X"}}, 0},
        // The string (5, 3), (6, 3), (6, 4) comes first in the column scan and adds -5; the
        // string in atari then sets the term to +32 on its own.
        {"escape from atari replaces earlier strings",
         {3, {".....XX", ".....OX", "....OX", ".....O"}},
         32},
        // After (6, 5) the two stones would have only (6, 4) and (6, 6).
        {"ladder", {4, {".....O", "....OX.O", ".....O"}}, -100},
        // The string in atari comes first in the column scan; the lone stone (7, 5) after it
        // would add -5 but is never visited.
        {"strings after the atari string add nothing", {4, {".....O", "....OX.X", ".....O"}}, 32},
    };
    for (const Case& c : cases) {
        const StringData analysis(BoardFrom(c.picture));
        EXPECT_EQ(StringTerm(analysis, 6, 5, Game::Black), c.expected) << c.name;
    }
}

struct GameSnapshot {
    Board board;
    Game::EBlackOrWhite turn;
    int lastCaptured;
    std::vector<Game::Context> history;

    explicit GameSnapshot(const Game& game)
        : board(game.GetBoard()),
          turn(game.GetTurn()),
          lastCaptured(game.GetLastCaptured()),
          history(game.GetHistory()) {}
};

void ExpectSameGame(const GameSnapshot& a, const GameSnapshot& b) {
    EXPECT_TRUE(a.board == b.board);
    EXPECT_EQ(a.turn, b.turn);
    EXPECT_EQ(a.lastCaptured, b.lastCaptured);
    ASSERT_EQ(a.history.size(), b.history.size());
    for (std::size_t i = 0; i < a.history.size(); ++i) {
        EXPECT_TRUE(a.history[i].board == b.history[i].board) << "entry " << i;
        EXPECT_EQ(a.history[i].move.colour, b.history[i].move.colour) << "entry " << i;
        EXPECT_EQ(a.history[i].move.x, b.history[i].move.x) << "entry " << i;
        EXPECT_EQ(a.history[i].move.y, b.history[i].move.y) << "entry " << i;
        EXPECT_EQ(a.history[i].move.captured, b.history[i].move.captured) << "entry " << i;
    }
}

TEST(EvaluateMoves, LeavesTheGameAsItWasAndShowsTheBestPointsAs99) {
    AI engine(StandardRule(), Game::White);
    // White can capture the black stone (10, 10) at (10, 11). Black's last move (5, 6) has just
    // captured the white stone at (5, 5), so the game carries a capture count and a ko state.
    PlayPicture(engine, {4, {".....X", "....XOX", "", "", "", "..........O", ".........OXO"}});
    ASSERT_EQ(engine.Play(5, 6), Game::MoveOk);
    ASSERT_EQ(engine.GetLastCaptured(), 1);
    const GameSnapshot before(engine);

    Analyse(engine);
    const std::vector<signed char> legality = DebugBoard(engine, 0);
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(Spread(seed));
        AI::Position out{-7, -7};
        ASSERT_EQ(engine.EvaluateMoves(out, -1), 1);
        ExpectSameGame(before, GameSnapshot(engine));

        const std::vector<signed char> scores = DebugBoard(engine, 2);
        EXPECT_EQ(scores[out.y * 19 + out.x], 99);
        for (int i = 0; i < 361; ++i) {
            if (legality[i] > Game::MoveWins) {
                EXPECT_EQ(scores[i], PointMapNone) << i;
            }
            if (scores[i] != PointMapNone) {
                EXPECT_GT(scores[i], 0) << i;
                EXPECT_LE(scores[i], 99) << i;
            }
        }
    }
}

TEST(EvaluateMoves, OneDrawPicksAmongTheTiedBestPointsByTheirRunningSums) {
    // Empty board, standard rule: each of the 225 inner points scores 4 for the own threat map's
    // 6 and 3 for the opponent's, 7 in all; the outer points score 0. The running sums are
    // 7, 14, .., 1575, and the first sum not below r = g * 1575 >> 15 decides.
    AI engine(StandardRule(), Game::Black);
    Analyse(engine);
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const std::uint32_t g = static_cast<std::uint32_t>(PeekDraw(Spread(seed)));
        const int r = static_cast<int>((g * 1575u) >> 15);
        const int k = r == 0 ? 0 : (r + 6) / 7 - 1;
        AI::Position out{-7, -7};
        ASSERT_EQ(engine.EvaluateMoves(out, -1), 1);
        EXPECT_EQ(out, (AI::Position{2 + k % 15, 2 + k / 15})) << "draw " << g;
    }
    const std::vector<signed char> scores = DebugBoard(engine, 2);
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            const bool inner = x >= 2 && x < 17 && y >= 2 && y < 17;
            EXPECT_EQ(scores[y * 19 + x], inner ? 99 : PointMapNone) << x << "," << y;
        }
    }

    // Line length 13 on an inner area of 5 x 5: no line fits, every candidate scores 0, every
    // sum is 0 and the first candidate in row order is chosen whatever the draw.
    AI cramped(CustomRule(13, 7), Game::Black);
    Analyse(cramped);
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(Spread(seed));
        AI::Position out{-7, -7};
        ASSERT_EQ(cramped.EvaluateMoves(out, -1), 1);
        EXPECT_EQ(out, (AI::Position{0, 0}));
    }
    EXPECT_EQ(DebugBoard(cramped, 2), std::vector<signed char>(361, PointMapNone));
}

}  // namespace
}  // namespace Bavolta
