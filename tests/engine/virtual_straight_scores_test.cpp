#include <gtest/gtest.h>

#include <vector>

#include "engine/ai.h"
#include "position_fixture.h"

namespace Bavolta {
namespace {

using Testing::CustomRule;
using Testing::Picture;
using Testing::PlayPicture;
using Testing::StandardRule;

struct Expected {
    int x;
    int y;
    std::int32_t value;
};

struct Case {
    const char* name;
    BAVOLTA_RULE_DESC rule;
    Game::EBlackOrWhite engine;
    Picture picture;
    std::vector<Expected> expected;
};

constexpr std::int32_t None = ScoreNone;

TEST(VirtualStraightScores, KeepsTheLargestDefenceValueOfTheOpponentsLines) {
    const Case cases[] = {
        {"empty board", StandardRule(), Game::Black, {0, {}}, {{9, 9, None}, {2, 2, None}}},
        {"own lines give nothing",
         StandardRule(),
         Game::Black,
         {0,
          {"O.................O", "", "", "", "", "", "", "", "", ".....XX.XX", "", "", "", "", "",
           "", "", "", "O.................O"}},
         {{4, 9, None}, {5, 9, None}, {7, 9, None}, {10, 9, None}}},
        // Span 7 from (4, 9): 64 on its points, 0 beyond its ends; the span-5 line from (6, 9)
        // raises (11, 9) to 64. The hole is unguarded: 100.
        {"unguarded hole of a span-7 line",
         StandardRule(),
         Game::Black,
         {9, {"....OOO.OOO", "", "", "", "", "", "", "..X.X.X.X.X.X"}},
         {{3, 9, 0}, {4, 9, 64}, {7, 9, 100}, {10, 9, 64}, {11, 9, 64}, {12, 9, None}}},
        // A white stone above the hole guards it: only the span value remains.
        {"guarded hole of a span-7 line",
         StandardRule(),
         Game::Black,
         {8, {".......O", "....OOO.OOO", "", "", "", "", "", "", "..X.X.X.X.X.X.X"}},
         {{7, 9, 64}, {4, 9, 64}, {3, 9, 0}}},
        // Closed at both ends with span 8 > 7: a black line is skipped, a white one counts. Its
        // first stone (3, 9) shows it: otherwise only the end value 0 of the span-7 line from
        // (4, 9) reaches that point.
        {"black span 8 closed at both ends",
         StandardRule(),
         Game::White,
         {9, {"..OXXX.XXXXO", "", "", "", "", "", "", "..O.O.O.O"}},
         {{3, 9, 0}, {4, 9, 64}}},
        {"white span 8 closed at both ends",
         StandardRule(),
         Game::Black,
         {9, {"..XOOO.OOOOX", "", "", "", "", "", "", "..X.X.X.X.X"}},
         {{3, 9, 64}, {4, 9, 64}}},
        // Row 9, white to defend against; the black stones on row 16 only balance the turns.
        // From (4, 9) span 6 with the unguarded holes (6, 9) and (8, 9), both ends free: 48, 8,
        // 0. From (5, 9) span 5, n = 2, both ends free ((4, 9) is white): 8, 0, 16.
        {"span 6, both ends free",
         StandardRule(),
         Game::Black,
         {9, {"....OO.O.O", "", "", "", "", "", "", "..X.X.X.X"}},
         {{3, 9, 0},
          {4, 9, 16},
          {5, 9, 8},
          {6, 9, 48},
          {7, 9, 8},
          {8, 9, 48},
          {9, 9, 8},
          {10, 9, 16},
          {11, 9, None}}},
        // The same line closed by a black stone at (3, 9): two unguarded holes give 0, 0, 48.
        {"span 6, one end blocked, two unguarded holes",
         StandardRule(),
         Game::Black,
         {9, {"...XOO.O.O", "", "", "", "", "", "", "..X.X.X"}},
         {{3, 9, 48}, {4, 9, 16}, {5, 9, 0}, {6, 9, 8}, {8, 9, 8}, {9, 9, 0}, {10, 9, 48}}},
        // Three unguarded holes: 16, 0, 32; the span-4 line from (6, 9) adds 2 and 4.
        {"span 6, one end blocked, three unguarded holes",
         StandardRule(),
         Game::Black,
         {9, {"...XO.O..O", "", "", "", "", "", "", "..X.X"}},
         {{3, 9, 32}, {4, 9, 0}, {5, 9, 16}, {6, 9, 0}, {7, 9, 16}, {8, 9, 16}, {10, 9, 32}}},
        // Span 5 closed at one end with one unguarded hole: 12, 0, 16; the shorter lines from
        // (5, 9) and (6, 9) give their ends 4.
        {"span 5, one end blocked, one unguarded hole",
         StandardRule(),
         Game::Black,
         {9, {"...XOOO.O", "", "", "", "", "", "", "..X.X.X"}},
         {{3, 9, 16}, {4, 9, 4}, {5, 9, 4}, {6, 9, 0}, {7, 9, 12}, {8, 9, 0}, {9, 9, 16}}},
        // Without outer lines the edge is writable; the hole's neighbour off the board counts as
        // blocked, so the top-row hole is unguarded (2) although a white stone sits below it,
        // while the same shape inside the board is guarded (0).
        {"board edge as blocked neighbour",
         CustomRule(7, 0),
         Game::Black,
         {0,
          {".....O.O", "......O", "", "", "", "", "", "", "", "", "", "", ".....O.O", "......O", "",
           "", "", "", "X..X..X..X..X..X"}},
         {{6, 0, 2}, {4, 0, 4}, {6, 12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI engine(c.rule, c.engine);
        PlayPicture(engine, c.picture);
        AI::ScoreMap scores;
        scores.fill(ScoreNone);
        engine.VirtualStraightScores(scores, -1);
        for (const Expected& e : c.expected) {
            EXPECT_EQ(scores[e.y * 19 + e.x], e.value) << "at " << e.x << "," << e.y;
        }
        // Nothing outside the inner area is ever written.
        const int outer = c.rule.outerInvalidLines;
        for (int y = 0; y < 19; ++y) {
            for (int x = 0; x < 19; ++x) {
                if (x < outer || x >= 19 - outer || y < outer || y >= 19 - outer) {
                    EXPECT_EQ(scores[y * 19 + x], None) << "outer point " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Bavolta
