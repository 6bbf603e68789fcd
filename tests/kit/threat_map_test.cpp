/*
 * Tests the threat-map functions that are driven by a BAVOLTA_RULE_DESC. IsOuter marks points on
 * the outer invalid lines, SpaceRun counts free points along one step, and WindowScore rates one
 * axis through a point. CombineScores merges two axis scores, ThreatMap writes a value for every
 * point, and WinningPointMap marks the points that complete a line. Positions are drawn with
 * BoardFromPicture and expected winning maps with MapFromPicture, and Draw prints both when they
 * differ. The last test plays seeded random games and checks the winning-point map against
 * Game::CheckMove for six rules.
 */
#include "kit/threat_map.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/rule_desc.h"
#include "tests/kit/board_picture.h"

namespace Bavolta {
namespace {

using Testing::BoardFromPicture;
constexpr auto B = StoneColours::Black;
constexpr auto W = StoneColours::White;

// The standard rule, as InitRuleDesc fills it, is the one the tests treat as line length 7 with 2
// outer lines.
BAVOLTA_RULE_DESC StandardRule() {
    BAVOLTA_RULE_DESC rule;
    InitRuleDesc(&rule);
    return rule;
}

BAVOLTA_RULE_DESC CustomRule(int lineLength, int outer) {
    // Starts from the standard rule and changes only the version and the two fields under test.
    BAVOLTA_RULE_DESC rule = StandardRule();
    rule.version = 99;
    rule.lineLength = lineLength;
    rule.outerInvalidLines = outer;
    return rule;
}

// Maps are stored row by row, Board::Size points to a row.
int At(const PointMap& map, int x, int y) { return map[y * Board::Size + x]; }

// A map drawn for a test: '0' for 0, 'X' for 1, 'O' for 2, anything else PointMapNone. Placed
// like BoardFromPicture; the rest of the map is PointMapNone.
std::vector<int> MapFromPicture(std::initializer_list<std::string_view> rows, int left = 0,
                                int top = 0) {
    // Points the picture does not reach stay PointMapNone, just as on an undrawn part of a board.
    std::vector<int> map(Board::PointCount, PointMapNone);
    int y = top;
    for (std::string_view row : rows) {
        int x = left;
        for (char c : row) {
            const int value = c == '0' ? 0 : c == 'X' ? 1 : c == 'O' ? 2 : PointMapNone;
            map[y * Board::Size + x] = value;
            ++x;
        }
        ++y;
    }
    return map;
}

// Copies the map into a vector so that EXPECT_EQ can compare two maps and Draw can print them.
std::vector<int> ToVector(const PointMap& map) { return {map, map + Board::PointCount}; }

TEST(IsOuterTest, MarksEverythingOutsideTheInnerBoard) {
    struct Case {
        int x, y, outer;
        bool outerPoint;
    };
    // A point is outer when x or y is below outer or above 18 - outer. With outer 2 the inner
    // range is 2 to 16, so (1,9) and (17,9) are outer. With outer 7 it is 7 to 11, so (12,9) is
    // outer. With outer 0, points off the board such as (-1,5) and (19,3) still count as outer.
    const Case cases[] = {{2, 2, 2, false}, {1, 9, 2, true},    {16, 16, 2, false},
                          {17, 9, 2, true}, {9, 17, 2, true},   {-1, 5, 0, true},
                          {0, 0, 0, false}, {18, 18, 0, false}, {19, 3, 0, true},
                          {7, 7, 7, false}, {11, 11, 7, false}, {12, 9, 7, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsOuter(c.x, c.y, c.outer), c.outerPoint)
            << c.x << "," << c.y << " outer " << c.outer;
    }
}

TEST(SpaceRunTest, CountsFreeInnerPointsAfterTheStart) {
    // The row holds empty points at x 2, 3, 5, 8 and 9, black at 4, 6 and 10, and white at 7.
    const Board board = BoardFromPicture({"..X.XO..X"}, 2, 9);
    struct Case {
        int x, y, dx, dy;
        StoneColours::EBlackOrWhite colour;
        int count;
    };
    // The start point is never counted. The run passes empty points and the colour's own stones
    // and stops before an opponent stone or an outer point: from (9,9) black passes its stone at
    // (10,9) and the empty points up to 16, which makes 7.
    const Case cases[] = {
        {2, 9, 1, 0, B, 4},   // over its own stones up to the white one at (7, 9)
        {2, 9, 1, 0, W, 1},   // a black stone blocks white
        {2, 9, -1, 0, B, 0},  // (1, 9) is on an outer line
        {9, 9, 1, 0, B, 7},   // over its own stone to the last inner point
        {9, 9, -1, 0, W, 2},  // over white's own stone up to a black one
        {16, 9, 1, 0, B, 0},  // (17, 9) is outer
        {9, 2, 0, -1, B, 0},  // the top inner row
        {9, 2, 0, 1, B, 14},  // down the empty column to row 16
    };
    const BAVOLTA_RULE_DESC rule = StandardRule();
    for (const Case& c : cases) {
        EXPECT_EQ(SpaceRun(board, c.x, c.y, c.dx, c.dy, rule.outerInvalidLines, c.colour), c.count)
            << c.x << "," << c.y << " step " << c.dx << "," << c.dy;
    }
}

TEST(CombineScoresTest, LargerAbsoluteValueWinsAndOpenBeatsClosed) {
    struct Case {
        int a, b, combined;
    };
    // The larger absolute value wins, as in 4 against -5 giving -5. On equal absolute values the
    // positive, open score beats the negative, closed one, so 4 and -4 give 4.
    const Case cases[] = {{4, -4, 4},   {-4, 4, 4},  {4, -5, -5}, {-5, 4, -5}, {3, 3, 3},
                          {-3, -3, -3}, {0, -2, -2}, {0, 0, 0},   {1, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CombineScores(c.a, c.b), c.combined) << c.a << "," << c.b;
    }
}

TEST(ThreatMapTest, EmptyBoardHasOneValueOnEveryInnerPoint) {
    struct Case {
        int lineLength, outer;
        int inner;  // value on the inner points; PointMapNone when no line fits there
    };
    // The inner board is 19 - 2 * outer points wide. When the line fits, every inner point holds
    // lineLength - 1: with 4/7 the width is 5, so the value is 3. With 6/7 or 13/7 the width is
    // less than the line, so the map holds PointMapNone.
    const Case cases[] = {{7, 2, 6}, {4, 0, 3}, {13, 0, 12},           {13, 3, 12},
                          {4, 7, 3}, {5, 7, 4}, {13, 7, PointMapNone}, {6, 7, PointMapNone}};
    for (const Case& c : cases) {
        const BAVOLTA_RULE_DESC rule =
            c.lineLength == 7 && c.outer == 2 ? StandardRule() : CustomRule(c.lineLength, c.outer);
        for (const auto colour : {B, W}) {
            PointMap map;
            ThreatMap(map, Board(), rule, colour);
            int innerPoints = 0;
            for (int y = 0; y < Board::Size; ++y) {
                for (int x = 0; x < Board::Size; ++x) {
                    const bool outerPoint = IsOuter(x, y, c.outer);
                    innerPoints += outerPoint ? 0 : 1;
                    ASSERT_EQ(At(map, x, y), outerPoint ? PointMapNone : c.inner)
                        << x << "," << y << " rule " << c.lineLength << "/" << c.outer;
                }
            }
            // The inner points form a square of side 19 - 2 * outer, which checks IsOuter's count
            // against the formula.
            EXPECT_EQ(innerPoints, (19 - 2 * c.outer) * (19 - 2 * c.outer));
        }
    }
}

TEST(ThreatMapTest, PointValuesOfPositions) {
    struct Case {
        const char* name;
        Board board;
        BAVOLTA_RULE_DESC rule;
        StoneColours::EBlackOrWhite colour;
        int x, y;
        int value;
    };
    const BAVOLTA_RULE_DESC standard = StandardRule();
    const Board sixInRow = BoardFromPicture({"XXXXXX"}, 4, 9);
    const Board fourFromOuterLine = BoardFromPicture({"XXXX"}, 2, 9);
    const Board whiteRing = BoardFromPicture(
        {
            "O..O..O",
            ".......",
            ".......",
            "O.....O",
            ".......",
            ".......",
            "O..O..O",
        },
        6, 6);
    // The expected values follow lineLength minus the combined window score, keeping its sign. For
    // "open three", four black stones in an open window leave 7 - 4 = 3. For "row closed by a
    // white stone", five stones closed by white leave -2. Completing the whole line gives 0, an
    // occupied point gives PointMapNone, and so does a point where no window fits, as inside the
    // white ring.
    const Case cases[] = {
        {"six in a row, right end", sixInRow, standard, B, 10, 9, 0},
        {"six in a row, left end", sixInRow, standard, B, 3, 9, 0},
        {"black stones count nothing for white", sixInRow, standard, W, 10, 9, 6},
        {"a stone", sixInRow, standard, B, 6, 9, PointMapNone},
        {"run closed by the outer line", fourFromOuterLine, standard, B, 6, 9, -2},
        {"open three", BoardFromPicture({"XXX"}, 7, 9), standard, B, 10, 9, 3},
        {"white three points away on all sides", whiteRing, standard, B, 9, 9, PointMapNone},
        {"row closed by a white stone in front", BoardFromPicture({"XXXXO"}, 10, 9), standard, B, 9,
         9, -2},
        {"closed -4 row and open +4 column make 3",
         BoardFromPicture({"...X", "...X", "...X", "XXX."}, 2, 6), standard, B, 5, 9, 3},
        {"open +4 column and closed -5 row make -2",
         BoardFromPicture({"....X", "....X", "....X", "XXXX."}, 2, 6), standard, B, 6, 9, -2},
        {"custom 4/0: completing a line closed by the edge", BoardFromPicture({"XXX"}),
         CustomRule(4, 0), B, 3, 0, 0},
        {"custom 4/0: open two after a stone", BoardFromPicture({"XXX"}, 5, 5), CustomRule(4, 0), B,
         9, 5, 1},
        {"custom 4/0: white's empty points near black", BoardFromPicture({"XXX"}, 5, 5),
         CustomRule(4, 0), W, 9, 5, 3},
        {"custom 5/7: four of five on the small inner board", BoardFromPicture({"OOOO"}, 7, 7),
         CustomRule(5, 7), W, 11, 7, 0},
    };
    for (const Case& c : cases) {
        PointMap map;
        ThreatMap(map, c.board, c.rule, c.colour);
        EXPECT_EQ(At(map, c.x, c.y), c.value) << c.name;
    }
}

TEST(ThreatMapTest, WindowScoreOfEachAxis) {
    const Board board = BoardFromPicture({"....X", "....X", "....X", "XXXX."}, 2, 6);
    const BAVOLTA_RULE_DESC rule = StandardRule();
    // The row from (6,9) holds the four black stones and the point itself, 5, and it is negative
    // because the outer line at x = 1 closes it. The column has three stones plus the point, which
    // gives 4. Each diagonal holds only the point, which gives 1.
    EXPECT_EQ(WindowScore(board, rule, 6, 9, 1, 0, B), -5);
    EXPECT_EQ(WindowScore(board, rule, 6, 9, 0, 1, B), 4);
    EXPECT_EQ(WindowScore(board, rule, 6, 9, 1, -1, B), 1);
    EXPECT_EQ(WindowScore(board, rule, 6, 9, 1, 1, B), 1);
    // Too little room for white on the row: the black four blocks it.
    EXPECT_EQ(WindowScore(board, rule, 6, 9, 1, 0, W), 1);
    // From (5,6) white has only x 2 to 5 between the outer line and the black stone at (6,6),
    // fewer than 7 points, so no window fits and the score is 0.
    EXPECT_EQ(WindowScore(board, rule, 5, 6, 1, 0, W), 0);
}

// Draws a winning-point map the way MapFromPicture reads one, for failure messages.
std::string Draw(const std::vector<int>& map) {
    std::string text;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const int v = map[y * Board::Size + x];
            // '?' marks any value that MapFromPicture could not have drawn.
            text += v == 0 ? '0' : v == 1 ? 'X' : v == 2 ? 'O' : v == PointMapNone ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

TEST(WinningPointMapTest, MapsOfPositions) {
    struct Case {
        const char* name;
        Board board;
        BAVOLTA_RULE_DESC rule;
        StoneColours::EBlackOrWhite colour;
        std::vector<int> expected;
    };
    const BAVOLTA_RULE_DESC standard = StandardRule();
    const std::vector<int> nothing(Board::PointCount, PointMapNone);
    // A black column at x = 10 with a gap at (10,9), and a black row of six ending at (9,9).
    // Filling (10,9) makes eight on the column, yet seven on the row.
    const Board rowAndColumn = BoardFromPicture(
        {"......X", "......X", "......X", "......X", "XXXXXX.", "......X", "......X", "......X"}, 4,
        5);
    const Board blackRowWhiteColumn = BoardFromPicture(
        {"......O", "......O", "......O", "......O", "......O", "......O", "XXXXXX."}, 4, 3);
    // Winning points are 0 and the stones of the line they complete show their colour. A black
    // seven that would include a stone on an outer line is not marked, while for white the stone
    // on the outer line is simply left out of the line, as in "white seven may touch".
    const Case cases[] = {
        {"empty board", Board(), standard, B, nothing},
        {"six in a row", BoardFromPicture({"XXXXXX"}, 4, 9), standard, B,
         MapFromPicture({"0XXXXXX0"}, 3, 9)},
        {"black seven would run onto the outer line", BoardFromPicture({"XXXXXXX"}, 1, 9), standard,
         B, nothing},
        {"white seven may touch the outer line", BoardFromPicture({"OOOOOOO"}, 1, 9), standard, W,
         MapFromPicture({"OOOOOO0"}, 2, 9)},
        {"a stone beyond an empty point does not count", BoardFromPicture({"X.XXXXXX"}, 2, 9),
         standard, B, MapFromPicture({"XXXXXX0"}, 4, 9)},
        {"each axis judged by itself", rowAndColumn, standard, B,
         MapFromPicture({"0XXXXXX0"}, 3, 9)},
        {"winning for black", blackRowWhiteColumn, standard, B, MapFromPicture({"0XXXXXX0"}, 3, 9)},
        {"winning for white", blackRowWhiteColumn, standard, W,
         MapFromPicture({"0", "O", "O", "O", "O", "O", "O", "0"}, 10, 2)},
        {"custom 4/0: a line at the edge", BoardFromPicture({"XXX"}), CustomRule(4, 0), B,
         MapFromPicture({"XXX0"})},
        {"custom 4/1: black runs onto the outer line", BoardFromPicture({"", "XXXX"}),
         CustomRule(4, 1), B, nothing},
        {"custom 4/1: white does not mind", BoardFromPicture({"", "OOOO"}), CustomRule(4, 1), W,
         MapFromPicture({"", ".OOO0"})},
    };
    for (const Case& c : cases) {
        PointMap map;
        WinningPointMap(map, c.board, c.rule, c.colour);
        const std::vector<int> actual = ToVector(map);
        // Both maps are drawn as pictures so that a mismatch can be read point by point.
        EXPECT_EQ(actual, c.expected) << c.name << "\nactual:\n"
                                      << Draw(actual) << "expected:\n"
                                      << Draw(c.expected);
    }
}

// Plays seeded random legal moves that do not win, so the position holds no winning line yet.
void PlayRandomMoves(Game& game, std::mt19937& random, int moves) {
    // The try limit ends the loop even when legal moves grow scarce. Only moves judged MoveOk are
    // played, so winning, overline or refused points are skipped.
    for (int tries = 0; moves > 0 && tries < 20 * Board::PointCount; ++tries) {
        const int x = static_cast<int>(random() % Board::Size);
        const int y = static_cast<int>(random() % Board::Size);
        if (game.CheckMove(game.GetBoard(), x, y, game.GetTurn()) != Game::MoveOk) continue;
        game.Play(x, y);
        --moves;
    }
}

// A point is 0 in the winning-point map exactly where the move check answers MoveWins, except
// black points that the move check refuses as an overline: the map judges each axis by itself.
TEST(WinningPointMapTest, AgreesWithTheMoveCheckOnRandomPositions) {
    std::mt19937 random(4242);
    // The rules range from the standard one to 4/7, whose inner board is five points wide.
    const BAVOLTA_RULE_DESC rules[] = {StandardRule(),   CustomRule(4, 0), CustomRule(5, 1),
                                       CustomRule(4, 3), CustomRule(6, 2), CustomRule(4, 7)};
    int wins = 0;
    int overlines = 0;
    for (const BAVOLTA_RULE_DESC& rule : rules) {
        for (int round = 0; round < 3; ++round) {
            Game game;
            ASSERT_TRUE(game.SetRule(&rule));
            for (int stage = 0; stage < 8; ++stage) {
                PlayRandomMoves(game, random, 25);
                const Board& board = game.GetBoard();
                for (const auto colour : {B, W}) {
                    PointMap map;
                    WinningPointMap(map, board, rule, colour);
                    for (int y = 0; y < Board::Size; ++y) {
                        for (int x = 0; x < Board::Size; ++x) {
                            const Game::CheckResult r = game.CheckMove(board, x, y, colour);
                            const bool marked = At(map, x, y) == 0;
                            // Tallied over every rule, round and stage, so the checks at the end
                            // cover the whole run.
                            wins += r == Game::MoveWins;
                            overlines += marked && r == Game::MoveOverline;
                            // A marked point must be a win, or for black an overline. An unmarked
                            // point must not be a win for either colour.
                            const bool agrees = marked
                                                    ? r == Game::MoveWins ||
                                                          (colour == B && r == Game::MoveOverline)
                                                    : r != Game::MoveWins;
                            ASSERT_TRUE(agrees)
                                << "rule " << rule.lineLength << "/" << rule.outerInvalidLines
                                << " colour " << int(colour) << " at " << x << "," << y << " map "
                                << At(map, x, y) << " check " << r;
                        }
                    }
                }
            }
        }
    }
    // The positions must reach winning points, and overlines that the map still marks, for the
    // comparison to mean anything.
    EXPECT_GT(wins, 50);
    EXPECT_GT(overlines, 0);
}

}  // namespace
}  // namespace Bavolta
