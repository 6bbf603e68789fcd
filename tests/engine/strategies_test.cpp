/*
 * Tests each single-move strategy of the engine on positions played in through PlayPicture, with
 * Analyse building the boards first wherever the strategy reads them. Each test checks both the
 * return value and the point written to `out`, and that `out` stays at Untouched whenever a
 * strategy returns 0. Random choices are pinned in advance: the shared generator is reseeded, and
 * the expected draw is read with PeekDraw or DrawRandom before the strategy runs, so the strategy
 * consumes the same draws the test predicted.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/ai.h"
#include "engine/random.h"
#include "position_fixture.h"

namespace Bavolta {
namespace {

using Testing::Analyse;
using Testing::PeekDraw;
using Testing::Picture;
using Testing::PlayPicture;
using Testing::Spread;
using Testing::StandardRule;
using Position = AI::Position;

// The test opens no log; this one value goes to every strategy call that takes a log handle.
constexpr BAVOLTA_LOG_HANDLE NoLog = -1;
// An off-board point that no strategy can choose, so a strategy that writes `out` while reporting
// 0 is caught.
constexpr Position Untouched{-7, -7};

TEST(FindWin, TakesTheFirstWinningPointInReadingOrder) {
    AI engine(StandardRule(), Game::Black);
    // Black wins at (12, 2) and (12, 9) in the column, at (3, 9) and (10, 9) in the row.
    PlayPicture(engine, {3,
                         {"............X", "............X", "............X", "............X",
                          "............X", "............X", "....XXXXXX", "", "", "", "", "",
                          "..O.O.O.O.O.O", "...O.O.O.O.O.O"}});
    // FindWin reads the boards that BuildBoards fills, so they must be built after the last stone
    // is played.
    Analyse(engine);
    Position out = Untouched;
    EXPECT_EQ(engine.FindWin(out, NoLog), 1);
    // Reading order is by row first: (12, 2) lies in row 2, ahead of row 9, where the row's own
    // completions (3, 9) and (10, 9) lie.
    EXPECT_EQ(out, (Position{12, 2}));

    // On an empty board there is no line to complete, so the strategy must report 0 and leave
    // `out` alone.
    AI empty(StandardRule(), Game::Black);
    Analyse(empty);
    out = Untouched;
    EXPECT_EQ(empty.FindWin(out, NoLog), 0);
    EXPECT_EQ(out, Untouched);
}

TEST(BlockWin, BlocksTheFirstLegalCompletionPointOfTheOpponent) {
    struct Case {
        const char* name;
        Picture picture;
        Position expected;
    };
    const Case cases[] = {
        // White completes a line at (3, 9) and at (10, 9).
        {"first in reading order",
         {9, {"..O.OOOOOO", "", "", "", "", "", "..X.X.X.X.X.X.X"}},
         {3, 9}},
        // (3, 9) is suicide for black, so the block goes to (10, 9).
        {"illegal point skipped",
         {8, {"...O", "..O.OOOOOO", "...O", "", "", "", "", "..X.X.X.X.X.X.X", "...X.X"}},
         {10, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh engine, so no stones or history carry over from the case before.
        AI engine(StandardRule(), Game::Black);
        PlayPicture(engine, c.picture);
        Analyse(engine);
        Position out = Untouched;
        EXPECT_EQ(engine.BlockWin(out, NoLog), 1);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(ExtendFive, ExtendsAnOpenFiveOnlyWhereTwoPointsRemain) {
    struct Case {
        const char* name;
        Game::EBlackOrWhite colour;
        Picture picture;
        int result;
        Position expected;
    };
    // Row 9 holds the five; the stones of the other side on row 15 only balance the turns.
    const Case cases[] = {
        {"white: forward end first, whatever lies beyond",
         Game::White,
         {9, {".....OOOOO.X", "", "", "", "", "", "..X.X.X.X.X"}},
         1,
         {10, 9}},
        {"white: the point beyond (1, 9) is on an outer line",
         Game::White,
         {9, {"..OOOOO", "", "", "", "", "", "..X.X.X.X.X.X"}},
         0,
         Untouched},
        {"white: the point beyond (17, 9) is on an outer line",
         Game::White,
         {9, {"............OOOOO", "", "", "", "", "", "..X.X.X.X.X.X"}},
         0,
         Untouched},
        {"black: a black stone two beyond one end stops both ends",
         Game::Black,
         {9, {".....XXXXX.X", "", "", "", "", "", "..O.O.O.O.O.O"}},
         0,
         Untouched},
        {"black: a white stone two beyond the forward end leaves the backward end",
         Game::Black,
         {9, {".....XXXXX.O", "", "", "", "", "", "..O.O.O.O"}},
         1,
         {4, 9}},
        {"white: a six is not a five",
         Game::White,
         {9, {"....OOOOOO", "", "", "", "", "", "..X.X.X.X.X.X.X"}},
         0,
         Untouched},
        {"white: a four is not a five",
         Game::White,
         {9, {".....OOOO", "", "", "", "", "", "..X.X.X.X.X"}},
         0,
         Untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI engine(StandardRule(), c.colour);
        PlayPicture(engine, c.picture);
        // Built here rather than through Analyse, because ExtendFive takes the same StraightData
        // that BuildBoards was given.
        const StraightData straights(engine.GetBoard());
        engine.BuildBoards(straights);
        Position out = Untouched;
        EXPECT_EQ(engine.ExtendFive(out, straights, NoLog), c.result);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(BlockFive, OneDrawPicksAmongThePointsBesideAnOpponentFive) {
    AI engine(StandardRule(), Game::Black);
    // An open white five in column 14 and one in row 9; black's stones on row 17 only balance.
    PlayPicture(engine, {3,
                         {"..............O", "..............O", "..............O",
                          "..............O", "..............O", "", ".....OOOOO", "", "", "", "",
                          "", "", "", "X.X.X.X.X.X.X.X.X.X"}});
    Analyse(engine);
    // The candidates in the order the draw indexes them: the ends of the column five (rows 3 to
    // 7), then the ends of the row five (columns 5 to 9).
    const Position candidates[] = {{14, 2}, {14, 8}, {4, 9}, {10, 9}};
    std::set<int> picked;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        const int draw = PeekDraw(Spread(seed));
        // Four equal slices of the draw range; for example, a draw of 20000 gives 80000 / 32768 =
        // 2, the point (4, 9).
        const int index = draw * 4 / 32768;
        Position out = Untouched;
        // PeekDraw left the generator reseeded, so BlockFive consumes exactly the draw that was
        // peeked.
        ASSERT_EQ(engine.BlockFive(out, NoLog), 1);
        EXPECT_EQ(out, candidates[index]) << "draw " << draw;
        picked.insert(index);
    }
    // Over 64 seeds every candidate is chosen at least once, so the pick does depend on the draw.
    EXPECT_EQ(picked.size(), 4u);

    // With no five on the board there is nothing to block.
    AI quiet(StandardRule(), Game::Black);
    Analyse(quiet);
    Position out = Untouched;
    EXPECT_EQ(quiet.BlockFive(out, NoLog), 0);
    EXPECT_EQ(out, Untouched);
}

TEST(OpeningMove, FirstMoveFallsInTheUpperRightOfTheCentre) {
    std::set<int> xs;
    std::set<int> ys;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        AI engine(StandardRule(), Game::Black);
        SeedRandom(Spread(seed));
        const int r1 = DrawRandom();
        const int r2 = DrawRandom();
        // Reseeded after the two peeks, so OpeningMove sees r1 for x and r2 for y; for example, r1
        // = 16384 gives 9 + 65536 / 32767 = 11.
        SeedRandom(Spread(seed));
        Position out = Untouched;
        ASSERT_EQ(engine.OpeningMove(out, NoLog), 1);
        EXPECT_EQ(out, (Position{9 + 4 * r1 / 32767, 9 - 4 * r2 / 32767}));
        xs.insert(out.x);
        ys.insert(out.y);
    }
    // All four columns and all four rows are reached over the 200 seeds.
    EXPECT_EQ(xs, (std::set<int>{9, 10, 11, 12}));
    EXPECT_EQ(ys, (std::set<int>{6, 7, 8, 9}));
}

TEST(OpeningMove, AnswerStepsFromBlacksStoneTowardsTheCentre) {
    // Each axis at 9 takes one draw: the lowest third -1, the middle 0, the highest +1.
    const auto step = [](int draw) { return 3 * draw / 32768 - 1; };
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        struct Case {
            Position black;
            Position expected;
            int drawsUsed;
        };
        SeedRandom(Spread(seed));
        const int r1 = DrawRandom();
        const int r2 = DrawRandom();
        const int r3 = DrawRandom();
        const Position centre{9 + step(r1), 9 + step(r2)};
        // Black on the centre takes a draw on each axis, and a result on (9, 9) itself moves to
        // (10, 9). Near the corner the answer is fixed. Where one axis is at 9, only that axis
        // takes a draw, while the other axis steps one point towards the centre.
        const Case cases[] = {
            {{9, 9}, centre == Position{9, 9} ? Position{10, 9} : centre, 2},
            {{3, 15}, {4, 14}, 0},
            {{9, 2}, {9 + step(r1), 3}, 1},
            {{16, 9}, {15, 9 + step(r1)}, 1},
        };
        for (const Case& c : cases) {
            AI engine(StandardRule(), Game::White);
            // This engine plays White, so this puts Black's first stone on its board before it is
            // asked to answer.
            engine.Play(c.black.x, c.black.y);
            // Reseeded after Play, so the answer's draws come out as r1, r2 and r3 in that order.
            SeedRandom(Spread(seed));
            Position out = Untouched;
            ASSERT_EQ(engine.OpeningMove(out, NoLog), 1);
            EXPECT_EQ(out, c.expected) << "after black " << c.black.x << "," << c.black.y;
            // The generator moved on by exactly the draws the answer needed.
            const int next[] = {r1, r2, r3};
            // The next draw is the one at index drawsUsed; for example, after the fixed corner
            // answer it must still be r1.
            EXPECT_EQ(DrawRandom(), next[c.drawsUsed]);
        }
    }
}

TEST(OpeningMove, NothingOnceTwoMovesArePlayed) {
    AI engine(StandardRule(), Game::Black);
    engine.Play(9, 9);
    engine.Play(10, 9);
    Position out = Untouched;
    // With two stones already on the board, OpeningMove reports 0 and leaves `out` at Untouched.
    EXPECT_EQ(engine.OpeningMove(out, NoLog), 0);
    EXPECT_EQ(out, Untouched);
}

TEST(RandomMove, WeighsLegalPointsTowardsTheCentre) {
    AI engine(StandardRule(), Game::Black);
    PointMap legality;
    // With every point occupied there is nothing to choose, so the strategy must report 0.
    for (signed char& v : legality) v = Game::MoveOccupied;

    Position out = Untouched;
    EXPECT_EQ(engine.RandomMove(out, legality, NoLog), 0);
    EXPECT_EQ(out, Untouched);

    // Only a corner: it is chosen whatever the draw.
    legality[18 * 19 + 18] = Game::MoveOk;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Unspread seeds suffice here: with a single legal point, no draw can change the result.
        SeedRandom(seed);
        ASSERT_EQ(engine.RandomMove(out, legality, NoLog), 1);
        EXPECT_EQ(out, (Position{18, 18}));
    }

    // The corner (0, 0) weighs 4 and comes first, a winning centre point weighs 400: v < 404
    // picks the corner for v up to 4.
    legality[18 * 19 + 18] = Game::MoveSuicide;
    legality[0] = Game::MoveOk;
    // MoveWins counts as a legal point for RandomMove, just as MoveOk does.
    legality[9 * 19 + 9] = Game::MoveWins;
    int corners = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        // For example, a draw of 400 gives 161600 / 32768 = 4 and picks the corner, while a draw
        // of 500 gives 6 and picks the centre.
        const int v = PeekDraw(Spread(seed)) * 404 / 32768;
        ASSERT_EQ(engine.RandomMove(out, legality, NoLog), 1);
        EXPECT_EQ(out, (v <= 4 ? Position{0, 0} : Position{9, 9})) << "v " << v;
        corners += out.x == 0 ? 1 : 0;
    }
    // The corner's share is about 5 in 404 draws, so over 3000 seeds it must turn up at least
    // once.
    EXPECT_GT(corners, 0);
}

}  // namespace
}  // namespace Bavolta
