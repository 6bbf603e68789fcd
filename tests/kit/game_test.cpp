/*
 * Tests the board and the game rules. For Board, off-board points read as OffBoard and are never
 * written. For Game, the tests cover the state of a new game, history access, undo, rule records,
 * move judgement, capture, ko, wins and the line counting helpers. PositionedGame loads a drawn
 * board with no history, so shapes such as the ko can be set up without playing them out. The
 * parameterised MoveJudgement cases run CheckMove on a new game under the standard rule.
 */
#include "kit/game.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

#include "kit/rule_desc.h"
#include "tests/kit/board_picture.h"

namespace {

using Bavolta::Board;
using Bavolta::Game;
using Bavolta::Testing::BoardFromPicture;

// A game that can be put into a drawn position, with no history, for judging and playing from.
class PositionedGame : public Game {
  public:
    // Reset clears the history first; only the board and the side to move are then replaced, so
    // the loaded position has no moves behind it.
    void Load(const Board& position, EBlackOrWhite toMove) {
        Reset();
        *board = position;
        turn = toMove;
    }
};

// Fails the test at the first move that is not playable, naming its point.
void PlayAll(Game& game, std::initializer_list<std::pair<int, int>> moves) {
    for (auto [x, y] : moves) {
        ASSERT_LT(game.Play(x, y), Game::MoveOccupied) << "(" << x << ", " << y << ")";
    }
}

// GetMove and GetLastMove return an all-zero Move outside the history; this helper recognises one.
bool IsZero(const Game::Move& move) {
    return move.colour == Game::None && move.x == 0 && move.y == 0 && move.captured == 0;
}

TEST(Board, OffBoardPointsReadAsOffBoardAndAreNeverWritten) {
    Board board;
    // One point past each of the four sides; Set on these must leave the board as it was.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 19}, {19, 0}, {0, -1}}) {
        EXPECT_TRUE(board.IsOut(x, y));
        EXPECT_EQ(board.Get(x, y), Game::OffBoard);
        board.Set(x, y, Game::Black);
    }
    EXPECT_EQ(board, Board());
    EXPECT_FALSE(board.IsOut(18, 18));
    board.Set(18, 0, Game::White);
    EXPECT_EQ(board.Get(18, 0), Game::White);
    EXPECT_EQ(board.Get(0, 18), Game::None);
}

TEST(Game, OpponentAndStoneOf) {
    struct Case {
        Game::EBlackOrWhite colour, opponent, stone;
    };
    // Opponent maps both None and OffBoard to a colour (None and Black), while StoneOf turns
    // OffBoard into None.
    for (const Case& c :
         {Case{Game::None, Game::None, Game::None}, Case{Game::Black, Game::White, Game::Black},
          Case{Game::White, Game::Black, Game::White},
          Case{Game::OffBoard, Game::Black, Game::None}}) {
        EXPECT_EQ(Game::Opponent(c.colour), c.opponent) << int(c.colour);
        EXPECT_EQ(Game::StoneOf(c.colour), c.stone) << int(c.colour);
    }
}

TEST(Game, NewGameAndMoveAccessOutsideTheHistory) {
    Game game;
    EXPECT_EQ(game.CountMove(), 0);
    EXPECT_EQ(game.GetTurn(), Game::Black);
    EXPECT_TRUE(IsZero(game.GetMove(0)));
    EXPECT_TRUE(IsZero(game.GetLastMove()));

    PlayAll(game, {{9, 9}, {10, 9}});
    // Both -1 and CountMove() lie just outside the valid indices 0..CountMove()-1.
    EXPECT_TRUE(IsZero(game.GetMove(-1)));
    EXPECT_TRUE(IsZero(game.GetMove(game.CountMove())));
    const Game::Move last = game.GetLastMove();
    EXPECT_EQ(last.colour, Game::White);
    EXPECT_EQ(last.x, 10);
    EXPECT_EQ(last.y, 9);
    ASSERT_EQ(game.GetHistory().size(), 2u);
    // History record 0 holds the board after the first move, not before it.
    EXPECT_EQ(game.GetHistory()[0].board.Get(9, 9), Game::Black);
    EXPECT_EQ(game.GetHistory()[0].board.Get(10, 9), Game::None);
}

// The custom rule with line length 5 must survive an undo on an empty history and the undo of the
// only move.
TEST(Game, UndoOnEmptyHistoryAndOfTheOnlyMove) {
    Game game;
    BAVOLTA_RULE_DESC custom;
    InitRuleDesc(&custom)->version = 99;
    custom.lineLength = 5;
    ASSERT_TRUE(game.SetRule(&custom));

    game.Undo();
    EXPECT_EQ(game.CountMove(), 0);
    EXPECT_EQ(game.GetTurn(), Game::Black);

    PlayAll(game, {{0, 0}});
    game.Undo();
    EXPECT_EQ(game.CountMove(), 0);
    EXPECT_EQ(game.GetBoard(), Board());
    EXPECT_EQ(game.GetTurn(), Game::Black);
    EXPECT_EQ(game.GetLastCaptured(), 0);
    EXPECT_EQ(game.GetRule().lineLength, 5);
}

TEST(Game, UndoOfACaptureBringsTheStonesBack) {
    Game game;
    // White (1,0) is taken by black's last move at (2,0); the white move before captured nothing.
    PlayAll(game, {{0, 0}, {1, 0}, {1, 1}, {10, 10}, {2, 0}});
    ASSERT_EQ(game.GetBoard().Get(1, 0), Game::None);
    ASSERT_EQ(game.GetLastCaptured(), 1);
    game.Undo();
    EXPECT_EQ(game.GetBoard().Get(1, 0), Game::White);
    EXPECT_EQ(game.GetBoard().Get(2, 0), Game::None);
    // The restored capture count is that of white's move at (10,10), which took nothing.
    EXPECT_EQ(game.GetLastCaptured(), 0);
    EXPECT_EQ(game.GetTurn(), Game::Black);
}

TEST(Game, SetRuleTakesOnlyValidRecordsUpToVersion100) {
    Game game;
    BAVOLTA_RULE_DESC desc;
    InitRuleDesc(&desc)->version = 101;
    // Version 101 and a null record are both refused, and the rule stays at the standard version
    // 100.
    EXPECT_FALSE(game.SetRule(&desc));
    EXPECT_FALSE(game.SetRule(nullptr));
    EXPECT_EQ(game.GetRule().version, 100);

    // Custom rule: line length 4, no outer lines. Black four wins, black five is an overline,
    // white five wins.
    InitRuleDesc(&desc);
    desc.version = 99;
    desc.lineLength = 4;
    desc.outerInvalidLines = 0;
    ASSERT_TRUE(game.SetRule(&desc));
    const Board fours = BoardFromPicture({
        "XXX.",
        "XXXX.",
        "OOOO.",
    });
    EXPECT_EQ(game.CheckMove(fours, 3, 0, Game::Black), Game::MoveWins);
    EXPECT_EQ(game.CheckMove(fours, 4, 1, Game::Black), Game::MoveOverline);
    EXPECT_EQ(game.CheckMove(fours, 4, 2, Game::White), Game::MoveWins);
}

struct JudgeCase {
    const char* what;
    Bavolta::Testing::Picture picture;  // drawn from (0, 0)
    int x, y;
    Game::EBlackOrWhite colour;
    Game::CheckResult expected;
};

// Test listings show the case's description rather than the bytes of the record.
void PrintTo(const JudgeCase& c, std::ostream* out) { *out << c.what; }

class MoveJudgement : public testing::TestWithParam<JudgeCase> {};

// Judged on a new game under the standard rule: 7 stones, 2 outer lines.
TEST_P(MoveJudgement, CheckMove) {
    const JudgeCase& c = GetParam();
    const Board position = BoardFromPicture(c.picture);
    const Board before = position;
    Game game;
    EXPECT_EQ(game.CheckMove(position, c.x, c.y, c.colour), c.expected) << c.what;
    // CheckMove takes the board as const and must leave it exactly as drawn.
    EXPECT_EQ(position, before);
}

// Under the standard rule, the outer lines are rows and columns 0-1 and 17-18. A black run over x
// = 1..8 is eight stones on the whole board (overline) even though only seven are inner. A run
// over x = 1..7 is seven in all but six inner, so it is an ordinary move. The case without
// liberties shows that a win is judged before suicide.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveJudgement,
    testing::Values(
        JudgeCase{"occupied", {"", "", "..X"}, 2, 2, Game::White, Game::MoveOccupied},
        JudgeCase{"left of the board", {""}, -1, 0, Game::Black, Game::MoveOccupied},
        JudgeCase{"below the board", {""}, 0, 19, Game::Black, Game::MoveOccupied},
        JudgeCase{"black seven inner",
                  {"", "", "", "", "", "..XXXXXX."},
                  8,
                  5,
                  Game::Black,
                  Game::MoveWins},
        JudgeCase{"black eight",
                  {"", "", "", "", "", "..XXXXXXX."},
                  9,
                  5,
                  Game::Black,
                  Game::MoveOverline},
        JudgeCase{"white eight inner",
                  {"", "", "", "", "", "..OOOOOOO."},
                  9,
                  5,
                  Game::White,
                  Game::MoveWins},
        JudgeCase{"black seven inner, eighth on an outer line",
                  {"", "", "", "", "", ".XXXXXXX."},
                  8,
                  5,
                  Game::Black,
                  Game::MoveOverline},
        JudgeCase{"seven of which one is outer: six count",
                  {"", "", "", "", "", ".XXXXXX."},
                  7,
                  5,
                  Game::Black,
                  Game::MoveOk},
        JudgeCase{"white seven with one on an outer line",
                  {"", "", "", "", "", ".OOOOOO."},
                  7,
                  5,
                  Game::White,
                  Game::MoveOk},
        JudgeCase{"seven across, eight down: the overline comes first",
                  {"", "", "........X", "........X", "........X", "..XXXXXX.", "........X",
                   "........X", "........X", "........X"},
                  8,
                  5,
                  Game::Black,
                  Game::MoveOverline},
        JudgeCase{"diagonal seven",
                  {"", "", "..X", "...X", "....X", ".....X", "......X", ".......X", "........"},
                  8,
                  8,
                  Game::Black,
                  Game::MoveWins},
        JudgeCase{
            "anti-diagonal seven for white",
            {"", "", "........O", ".......O", "......O", ".....O", "....O", "...O", "........"},
            2,
            8,
            Game::White,
            Game::MoveWins},
        JudgeCase{"winning move without liberties",
                  {"", "", "", "", "..OOOOOOO", ".OXXXXXX.O", "..OOOOOOO"},
                  8,
                  5,
                  Game::Black,
                  Game::MoveWins},
        JudgeCase{"no liberty of its own, but it captures",
                  {"", "", "", "", "", "......XO", ".....XO.O", "......XO"},
                  7,
                  6,
                  Game::Black,
                  Game::MoveOk},
        JudgeCase{"suicide",
                  {"", "", "", "", "", ".......O", "......O.O", ".......O"},
                  7,
                  6,
                  Game::Black,
                  Game::MoveSuicide},
        JudgeCase{"suicide in the corner", {".X", "X"}, 0, 0, Game::White, Game::MoveSuicide}));

// The white string (0,0), (1,0), (0,1) touches (1,1) from above and from the left, yet it is
// removed once, giving 3 and not 6. A second call finds nothing to take, and capturing for None
// removes nothing.
TEST(Game, CaptureRemovesAStringTouchingFromTwoSidesOnce) {
    Board position = BoardFromPicture({
        "OOX",
        "O..",
        "X..",
    });
    position.Set(1, 1, Game::Black);
    EXPECT_EQ(Game::Capture(position, Game::White, 1, 1), 3);
    EXPECT_EQ(position, BoardFromPicture({"..X", ".X.", "X.."}));
    EXPECT_EQ(Game::Capture(position, Game::White, 1, 1), 0);
    EXPECT_EQ(Game::Capture(position, Game::None, 1, 1), 0);
}

// The ko shape around (6, 6): black retakes at (7, 6) capturing (6, 6).
//   . X O .
//   X O . O
//   . X O .
const Bavolta::Testing::Picture kKoShape = {"", "",         "",          "",
                                            "", "......XO", ".....XO.O", "......XO"};

// Black at (7,6) takes white (6,6) alone. White's immediate retake would take back that single
// stone, so it is refused, and the board, move count, turn and capture count stay as they were.
TEST(Game, KoForbidsTheImmediateSingleRetake) {
    PositionedGame game;
    game.Load(BoardFromPicture(kKoShape), Game::Black);
    ASSERT_EQ(game.Play(7, 6), Game::MoveOk);
    ASSERT_EQ(game.GetLastCaptured(), 1);
    const Board before = game.GetBoard();
    EXPECT_EQ(game.Play(6, 6), Game::MoveKo);
    EXPECT_EQ(game.GetBoard(), before);
    EXPECT_EQ(game.CountMove(), 1);
    EXPECT_EQ(game.GetTurn(), Game::White);
    EXPECT_EQ(game.GetLastCaptured(), 1);

    // A pair of moves elsewhere lifts the ko.
    PlayAll(game, {{15, 15}, {15, 16}});
    EXPECT_EQ(game.Play(6, 6), Game::MoveOk);
    EXPECT_EQ(game.GetBoard().Get(7, 6), Game::None);
}

// Black (7,6) takes white (6,6). White's retake then takes the two-stone string (7,6), (8,6), so
// the single-stone ko rule does not apply.
TEST(Game, RetakeOfTwoStonesIsNoKo) {
    //   . X O O .
    //   X O . X O
    //   . X O O .
    PositionedGame game;
    game.Load(BoardFromPicture({"", "", "", "", "", "......XOO", ".....XO.XO", "......XOO"}),
              Game::Black);
    ASSERT_EQ(game.Play(7, 6), Game::MoveOk);
    ASSERT_EQ(game.GetLastCaptured(), 1);
    EXPECT_EQ(game.Play(6, 6), Game::MoveOk);
    EXPECT_EQ(game.GetLastCaptured(), 2);
}

TEST(Game, WinIsJudgedBeforeKo) {
    // White's retake at (6, 6) also completes the diagonal (6,6)..(12,12).
    Board position = BoardFromPicture(kKoShape);
    // White stones at (8,8) to (12,12), with (6,6) and (7,7) already white in the ko shape, leave
    // only (6,6) missing from the diagonal.
    for (int i = 8; i <= 12; ++i) position.Set(i, i, Game::White);
    PositionedGame game;
    game.Load(position, Game::Black);
    ASSERT_EQ(game.Play(7, 6), Game::MoveOk);
    EXPECT_EQ(game.CheckMove(game.GetBoard(), 6, 6, Game::White), Game::MoveWins);
}

// White at (9,5) completes (2..9,5), eight inner stones, which is enough for white, and takes
// black (10,5), which is enclosed on all four sides.
TEST(Game, WinningPlayIsRecordedWithItsCapturesAndKeepsTheTurn) {
    PositionedGame game;
    game.Load(BoardFromPicture({"", "", "", "", "..........O", "..OOOOOOO.XO", "..........O"}),
              Game::White);
    ASSERT_EQ(game.Play(9, 5), Game::MoveWins);
    EXPECT_EQ(game.GetTurn(), Game::White);
    EXPECT_EQ(game.GetLastCaptured(), 1);
    EXPECT_EQ(game.GetBoard().Get(10, 5), Game::None);
    ASSERT_EQ(game.CountMove(), 1);
    EXPECT_EQ(game.GetLastMove().captured, 1);
    EXPECT_EQ(game.GetLastMove().colour, Game::White);
    EXPECT_EQ(game.GetHistory().back().board, game.GetBoard());
}

// Each pass plays black at (x,2) and white at (x,10), so (8,2) completes black's seven from (2,2)
// to (8,2) with black to move.
TEST(Game, UndoOfAWinningMoveGivesTheWinnerTheTurnAgain) {
    Game game;
    // Black builds (2..8, 2) while white plays along row 10.
    for (int x = 2; x <= 7; ++x) PlayAll(game, {{x, 2}, {x, 10}});
    ASSERT_EQ(game.Play(8, 2), Game::MoveWins);
    EXPECT_EQ(game.GetTurn(), Game::Black);
    game.Undo();
    // The winning move kept the turn, so undoing it still leaves black to move.
    EXPECT_EQ(game.GetTurn(), Game::Black);
    EXPECT_EQ(game.GetBoard().Get(8, 2), Game::None);
}

TEST(Game, IllegalPlayChangesNothing) {
    Game game;
    PlayAll(game, {{3, 3}});
    const Board before = game.GetBoard();
    EXPECT_EQ(game.Play(3, 3), Game::MoveOccupied);
    // An off-board point is refused as occupied as well.
    EXPECT_EQ(game.Play(19, 3), Game::MoveOccupied);
    EXPECT_EQ(game.GetBoard(), before);
    EXPECT_EQ(game.CountMove(), 1);
    EXPECT_EQ(game.GetTurn(), Game::White);
}

// Reset clears the moves and the board but keeps the custom rule with no outer lines.
TEST(Game, ResetKeepsTheRule) {
    Game game;
    BAVOLTA_RULE_DESC desc;
    InitRuleDesc(&desc)->version = 99;
    desc.outerInvalidLines = 0;
    ASSERT_TRUE(game.SetRule(&desc));
    PlayAll(game, {{3, 3}, {4, 4}});
    game.Reset();
    EXPECT_EQ(game.CountMove(), 0);
    EXPECT_EQ(game.GetBoard(), Board());
    EXPECT_EQ(game.GetTurn(), Game::Black);
    EXPECT_EQ(game.GetRule().outerInvalidLines, 0);
}

TEST(Game, RunLengthAndLineThroughCountTheInnerBoard) {
    const Board row = BoardFromPicture({"", "", "", "XXXXXXXXXX"});
    // After the board come the start point, the step, the number of outer lines and the colour.
    // The run stops at the first point that is not that colour or lies on an outer line: from
    // column 0 with 2 outer lines it gives 0, and from either inner end it gives columns 2..9,
    // which is 8.
    EXPECT_EQ(Game::RunLength(row, 0, 3, 1, 0, 0, Game::Black), 10);
    EXPECT_EQ(Game::RunLength(row, 0, 3, 1, 0, 2, Game::Black), 0);
    EXPECT_EQ(Game::RunLength(row, 2, 3, 1, 0, 2, Game::Black), 8);
    EXPECT_EQ(Game::RunLength(row, 9, 3, -1, 0, 2, Game::Black), 8);
    EXPECT_EQ(Game::LineThrough(row, 5, 3, Game::Black, 0), 10);
    EXPECT_EQ(Game::LineThrough(row, 5, 3, Game::Black, 2), 8);
    EXPECT_EQ(Game::LineThrough(row, 5, 3, Game::White, 0), 0);
    // An empty point itself counts nothing, but the runs beyond it do: (6,3) on the diagonal.
    EXPECT_EQ(Game::LineThrough(row, 5, 4, Game::Black, 0), 1);
    // From (5,5), every direction first meets an empty point on row 4, so nothing is counted.
    EXPECT_EQ(Game::LineThrough(row, 5, 5, Game::Black, 0), 0);
}

}  // namespace
