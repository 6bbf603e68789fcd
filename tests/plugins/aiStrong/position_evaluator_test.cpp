#include "plugins/aiStrong/position_evaluator.h"

#include <gtest/gtest.h>

#include <ostream>

#include "kit/game.h"
#include "tests/plugins/aiStrong/position_fixture.h"

namespace Bavolta {
namespace {

using Testing::Picture;
using Testing::SetPosition;

struct EvaluationCase {
    const char* name;
    Picture picture;
    int forBlack;  // Evaluate(1)
    int forWhite;  // Evaluate(2)
};

// Test listings show the case's name rather than the bytes of the record.
void PrintTo(const EvaluationCase& c, std::ostream* out) { *out << c.name; }

constexpr int Stone = 5000;
constexpr int OpenFive = 11880;  // also a six with one closed side or exactly 7 of room
constexpr int OpenSix = 213840;
constexpr int Seven = 4838400;
constexpr int TwoLoneStones = 2 * 3 + 3;  // the second and third best runs: single stones

const Picture ColumnOneWall = {
    "",   "..X", ".X", ".X", ".X", ".X", ".X", ".X", ".X",
    ".X", ".X",  ".X", ".X", ".X", ".X", ".X", ".X", "..X",
};

const EvaluationCase EvaluationCases[] = {
    {"EmptyBoard", {}, 0, 0},
    // Four runs of one stone, open on both sides: 3 * 3 + 2 * 3 + 3.
    {"CentreStone", {{}, {}, {}, {}, {}, {}, {}, {}, {}, ".........X"}, 5018, -5018},
    // Column, row and one diagonal closed on one side (1 each); the other diagonal is too short.
    {"CornerOfInnerBoard", {{}, {}, "..X"}, 5006, -5006},
    // Stones on the outer lines neither count nor make runs here.
    {"OuterStones",
     {"X",
      ".X...............X",
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      "..................X"},
     0,
     0},
    // When black moves next (white's view) the five scores as an open six.
    {"OpenFive",
     {{}, {}, {}, {}, {}, {}, {}, {}, {}, ".....XXXXX"},
     5 * Stone + 3 * OpenFive + TwoLoneStones,
     -(5 * Stone + 3 * OpenSix + TwoLoneStones)},
    {"OpenSix",
     {{}, {}, {}, {}, {}, {}, {}, {}, {}, ".....XXXXXX"},
     6 * Stone + 3 * OpenSix + TwoLoneStones,
     -(6 * Stone + 3 * Seven + TwoLoneStones)},
    // A seven at cost 0 gains nothing from the tempo rule.
    {"Seven",
     {{}, {}, {}, {}, {}, {}, {}, {}, {}, ".....XXXXXXX"},
     7 * Stone + 3 * Seven + TwoLoneStones,
     -(7 * Stone + 3 * Seven + TwoLoneStones)},
    // Column 2 is linked from (2, 1) to (2, 17) along the wall on column 1: a run of 15 closed
    // on both sides at cost 6 (960) and single linked points closed on one side (1 each).
    {"LinkedColumnTwo", ColumnOneWall, 2883, -2883},
    // The gap (9, 9) is linked along column 9 only. On the diagonal (8, 8)-(10, 10) it costs 1
    // plus 1 for its neighbour (10, 9) without a black stone: a run of 3 at cost 2 (12), while the
    // column gives 3 at cost 1 (24). Best three: 24, 12, 12.
    {"DiagonalThroughLinkedGap",
     {{}, {}, {}, {}, {}, {}, {}, {}, "........XX", "........X", ".........XX"},
     5 * Stone + 3 * 24 + 2 * 12 + 12,
     -(5 * Stone + 3 * 24 + 2 * 12 + 12)},
    // Seven in row 9 across the gap (9, 9) that (9, 8) links: cost 1 (691200). When black moves
    // next the tempo rule closes the gap and scores a plain seven. The two-stone diagonals
    // through (9, 8) give 12 each.
    {"SevenWithAGap",
     {{}, {}, {}, {}, {}, {}, {}, {}, ".........X", ".....XXXX.XX"},
     7 * Stone + 3 * 691200 + 2 * 12 + 12,
     -(7 * Stone + 3 * Seven + 2 * 12 + 12)},
    // The white stone is bridged by black's column and row links: two black runs of length 3
    // at cost 2 (12 each) beside the two-stone diagonals (12 each).
    {"BridgedWhiteStone",
     {{}, {}, {}, {}, {}, {}, {}, {}, ".....X", "....XOX", ".....X"},
     15057,
     -15057},
};

class EvaluateTest : public testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluateTest, ScoresThePositionFromEitherSide) {
    const EvaluationCase& c = GetParam();
    Game game;
    SetPosition(game, c.picture, Game::Black);
    PositionEvaluator evaluator;
    evaluator.Load(game);
    EXPECT_EQ(evaluator.Evaluate(Game::Black), c.forBlack);
    EXPECT_EQ(evaluator.Evaluate(Game::White), c.forWhite);
    // Evaluate rebuilds everything from the loaded cells: asking again gives the same figure.
    EXPECT_EQ(evaluator.Evaluate(Game::Black), c.forBlack);
}

INSTANTIATE_TEST_SUITE_P(Figures, EvaluateTest, testing::ValuesIn(EvaluationCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    Picture picture;
    int x;
    int y;
    int cell;
};

// Test listings show the case's name rather than the bytes of the record.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

constexpr int B = Game::Black;
constexpr int W = Game::White;
constexpr int BL = PositionEvaluator::BLACK_LINK;
constexpr int WL = PositionEvaluator::WHITE_LINK;

const LinkCase LinkCases[] = {
    // Column 9: the gap at (9, 6) has a black stone beside it and no white one.
    {"GapBesideOwnStone", {{}, {}, {}, {}, {}, ".........X", "........X", ".........X"}, 9, 6, BL},
    {"GapWithoutOwnStoneBeside", {{}, {}, {}, {}, {}, ".........X", "", ".........X"}, 9, 6, 0},
    {"GapBesideOpposingStone",
     {{}, {}, {}, {}, {}, ".........X", "........X.O", ".........X"},
     9,
     6,
     0},
    {"BridgedStone", {{}, {}, {}, {}, {}, {}, {}, {}, ".....X", "....XOX", ".....X"}, 5, 9, W | BL},
    {"HalfBridgedStone", {{}, {}, {}, {}, {}, {}, {}, {}, ".....X", "....XO.", ".....X"}, 5, 9, W},
    // Row 4 between two white stones, a white stone beside each gap point: both are flagged.
    {"WhiteRowGapFirstPoint", {{}, {}, {}, "....O", "...O..O", ".....O"}, 4, 4, WL},
    {"WhiteRowGapSecondPoint", {{}, {}, {}, "....O", "...O..O", ".....O"}, 5, 4, WL},
    // One gap point without a white stone beside it breaks the link for the whole gap.
    {"WhiteRowGapBroken", {{}, {}, {}, "....O", "...O..O"}, 4, 4, 0},
    {"OuterLineAnchor", ColumnOneWall, 2, 9, BL},
    {"OuterStoneKeepsItsValue", ColumnOneWall, 1, 9, B},
};

class LoadTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LoadTest, MarksTheLinkedGaps) {
    const LinkCase& c = GetParam();
    Game game;
    SetPosition(game, c.picture, Game::Black);
    PositionEvaluator evaluator;
    evaluator.Load(game);
    EXPECT_EQ(evaluator.Cell(c.x, c.y), c.cell);
}

INSTANTIATE_TEST_SUITE_P(Links, LoadTest, testing::ValuesIn(LinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Bavolta
