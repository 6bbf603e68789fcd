/*
 * Tests a self-atari aware move check and move on the kit's game. Table cases judge one point of a
 * set-up picture, and further tests check three things about PlaySelfAtari: a refused move leaves
 * everything untouched, a self-atari is played as an ordinary move, and a win is recorded with its
 * captures while the turn is kept. A seeded random test compares every answer with the kit's own
 * CheckMove. SetPosition leaves one history entry so that Undo can restore the picture, and
 * GameSnapshot compares board, moves, turn and capture count before and after.
 */
#include "plugins/aiStrong/self_atari_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "kit/game.h"
#include "tests/plugins/aiStrong/position_fixture.h"

namespace Bavolta {
namespace {

using Testing::Picture;
using Testing::SetPosition;

// One table row: the picture is set up with `colour` to move, then point (x, y) is checked for
// that colour and must answer `expected`.
struct CheckCase {
    const char* name;
    Picture picture;
    Game::EBlackOrWhite colour;
    int x;
    int y;
    int expected;
};

// Test listings show the case's name rather than the bytes of the record.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

const Picture BlackSixInRowNine = {{}, {}, {}, {}, {}, {}, {}, {}, {}, "...XXXXXX."};

// X: black, O: white. Each case judges one stone on its picture.
const CheckCase CheckCases[] = {
    {"OffBoardRight", {}, Game::Black, 19, 0, CHECK_OCCUPIED},
    {"OffBoardTop", {}, Game::White, 0, -1, CHECK_OCCUPIED},
    {"Occupied", {"", "", "", "...O"}, Game::Black, 3, 3, CHECK_OCCUPIED},
    {"PlainMove", {}, Game::Black, 9, 9, CHECK_OK},
    {"OverlineBeforeWin",  // seven in row 9, eight in column 9
     {{},
      {},
      {},
      {},
      {},
      ".........X",
      ".........X",
      ".........X",
      ".........X",
      "...XXXXXX.",
      ".........X",
      ".........X",
      ".........X"},
     Game::Black,
     9,
     9,
     CHECK_OVERLINE},
    {"WinWithOneLiberty",
     {{}, {}, {}, "...X", "....X", ".....X", "......X", ".......X", "........XO", "........O.O"},
     Game::Black,
     9,
     9,
     CHECK_WIN},
    {"WinWithoutLiberty",
     {{},
      {},
      {},
      "...X",
      "....X",
      ".....X",
      "......X",
      ".......X",
      "........XO",
      "........O.O",
      ".........O"},
     Game::Black,
     9,
     9,
     CHECK_WIN},
    {"WhiteLongLineWins",
     {{}, {}, {}, {}, {}, {}, {}, {}, {}, "..OOOO.OOO"},
     Game::White,
     6,
     9,
     CHECK_WIN},
    {"SelfAtari", {{}, {}, {}, {}, ".....O", "....O.O"}, Game::Black, 5, 5, CHECK_SELF_ATARI},
    {"CaptureLeavingOneLiberty",
     {{}, {}, {}, ".....X", "....XOX", "....O.O", ".....O"},
     Game::Black,
     5,
     5,
     CHECK_OK},
    {"CaptureOfTwoLeavingOneLiberty",
     {{}, {}, ".....X", "....XOX", "....XOX", "....O.O", ".....O"},
     Game::Black,
     5,
     5,
     CHECK_OK},
    {"Suicide", {{}, {}, {}, {}, ".....O", "....O.O", ".....O"}, Game::Black, 5, 5, CHECK_SUICIDE},
};

class CheckMoveSelfAtariTest : public testing::TestWithParam<CheckCase> {};

// The check is handed the game's own board, and the second expectation requires that board to be
// unchanged afterwards, whatever the answer.
TEST_P(CheckMoveSelfAtariTest, AnswersTheShiftedCode) {
    const CheckCase& c = GetParam();
    Game game;
    SetPosition(game, c.picture, c.colour);
    const Board before = game.GetBoard();
    EXPECT_EQ(game.CheckMoveSelfAtari(game.GetBoard(), c.x, c.y, c.colour), c.expected);
    EXPECT_EQ(game.GetBoard(), before);
}

// The generator turns each case's name into its test name, so the names in the table must be
// distinct and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, CheckMoveSelfAtariTest, testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// . X O        Black takes the white stone at (6, 6) by playing (7, 6); white's immediate
// X O . O      retake of that single stone is ko.
// . X O
const Picture KoShape = {{}, {}, {}, {}, {}, "......XO", ".....XO.O", "......XO"};

// The capture at (7, 6) must report exactly one stone, which is what makes white's retake at (6,
// 6) a ko. PlaySelfAtari must then refuse that retake with the check's own code and leave board,
// moves, turn and capture count as they were.
TEST(PlaySelfAtariTest, KoRetakeIsRefusedAndChangesNothing) {
    Game game;
    SetPosition(game, KoShape, Game::Black);
    ASSERT_EQ(game.PlaySelfAtari(7, 6), CHECK_OK);
    ASSERT_EQ(game.GetLastCaptured(), 1);
    EXPECT_EQ(game.CheckMoveSelfAtari(game.GetBoard(), 6, 6, Game::White), CHECK_KO);

    const Testing::GameSnapshot before(game);
    EXPECT_EQ(game.PlaySelfAtari(6, 6), CHECK_KO);
    EXPECT_TRUE(Testing::GameSnapshot(game) == before);
}

// The snapshot is compared after every attempt, so a placement or turn switch left behind by any
// single refusal fails here; the streamed point names the failing attempt.
TEST(PlaySelfAtariTest, RefusedMovesChangeNothing) {
    Game game;
    SetPosition(game, {{}, {}, {}, {}, ".....O", "....O.O", ".....O", "", "", "..X"}, Game::Black);
    const Testing::GameSnapshot before(game);
    for (const auto& [x, y, code] : {std::tuple{19, 0, CHECK_OCCUPIED},
                                     {0, -1, CHECK_OCCUPIED},
                                     {2, 9, CHECK_OCCUPIED},
                                     {5, 5, CHECK_SUICIDE}}) {
        EXPECT_EQ(game.PlaySelfAtari(x, y), code) << x << ", " << y;
        EXPECT_TRUE(Testing::GameSnapshot(game) == before) << x << ", " << y;
    }
}

// The stone at (5, 5) keeps one liberty between the white stones. PlaySelfAtari plays it and
// answers CHECK_OK, and the turn passes to white. The count of 2 is the entry SetPosition made
// plus this move.
TEST(PlaySelfAtariTest, SelfAtariIsPlayedAndReportedAsOk) {
    Game game;
    SetPosition(game, {{}, {}, {}, {}, ".....O", "....O.O"}, Game::Black);
    EXPECT_EQ(game.PlaySelfAtari(5, 5), CHECK_OK);
    EXPECT_EQ(game.GetBoard().Get(5, 5), Game::Black);
    EXPECT_EQ(game.GetTurn(), Game::White);
    EXPECT_EQ(game.CountMove(), 2);
}

// A win keeps the turn with black but is otherwise recorded like any move, with its capture and
// the resulting board, so Undo brings back both the captured white stone and the empty point.
TEST(PlaySelfAtariTest, WinningMoveIsRecordedWithItsCapturesAndKeepsTheTurn) {
    Game game;
    // Black's seventh stone at (9, 9) also takes the white stone at (9, 10).
    SetPosition(game,
                {{}, {}, {}, {}, {}, {}, {}, {}, {}, "...XXXXXX.", "........XOX", ".........X"},
                Game::Black);
    EXPECT_EQ(game.PlaySelfAtari(9, 9), CHECK_WIN);
    EXPECT_EQ(game.GetTurn(), Game::Black);
    EXPECT_EQ(game.GetLastCaptured(), 1);
    EXPECT_EQ(game.GetBoard().Get(9, 10), Game::None);
    const Game::Move last = game.GetLastMove();
    EXPECT_EQ(last.colour, Game::Black);
    EXPECT_EQ(last.x, 9);
    EXPECT_EQ(last.y, 9);
    EXPECT_EQ(last.captured, 1);
    EXPECT_EQ(game.GetHistory().back().board, game.GetBoard());

    game.Undo();
    EXPECT_EQ(game.GetBoard().Get(9, 10), Game::White);
    EXPECT_EQ(game.GetBoard().Get(9, 9), Game::None);
}

// Along seeded random games, every point for both colours: the variant answers the kit's code
// plus one, except that some of the kit's plain legal moves become self-atari.
TEST(CheckMoveSelfAtariTest, AgreesWithTheKitsCheckOnRandomGames) {
    // A fixed seed makes every run play the same games, so a failure can be replayed.
    std::mt19937 random(20240611);
    for (int round = 0; round < 4; ++round) {
        Game game;
        for (int move = 0; move < 120; ++move) {
            // The scan runs one point past every edge, -1 and 19, so that off-board answers are
            // compared as well.
            for (int y = -1; y <= 19; ++y) {
                for (int x = -1; x <= 19; ++x) {
                    for (Game::EBlackOrWhite colour : {Game::Black, Game::White}) {
                        const int kit = game.CheckMove(game.GetBoard(), x, y, colour);
                        const int own = game.CheckMoveSelfAtari(game.GetBoard(), x, y, colour);
                        // Where the kit allows a move, the variant may answer OK or self-atari.
                        // For every other kit answer, its code must be exactly one higher.
                        if (kit == Game::MoveOk) {
                            ASSERT_TRUE(own == CHECK_OK || own == CHECK_SELF_ATARI)
                                << x << "," << y;
                        } else {
                            ASSERT_EQ(own, kit + 1) << x << "," << y;
                        }
                    }
                }
            }
            // A random legal move, packed around the centre so that captures and ko arise.
            int result = Game::MoveOccupied;
            // Random points in the square from 5 to 13 are tried until one is not refused, that
            // is, its result lies below MoveOccupied, or until 200 tries are spent.
            for (int tries = 0; tries < 200 && result >= Game::MoveOccupied; ++tries) {
                result = game.Play(5 + static_cast<int>(random() % 9),
                                   5 + static_cast<int>(random() % 9));
            }
            // Only a plain legal move continues the game. A win, or a refusal still standing after
            // 200 tries, ends this round early.
            if (result != Game::MoveOk) break;
        }
    }
}

}  // namespace
}  // namespace Bavolta
