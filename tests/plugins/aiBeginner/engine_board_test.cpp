#include "plugins/aiBeginner/engine_board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/plugins/aiBeginner/beginner_picture.h"

namespace Bavolta::Beginner {
namespace {

using Testing::BoardFromPicture;

struct VerdictCase {
    std::string name;
    EngineBoard board;
    int x, y;
    CheckResult expected;
};

// Black at the corner joins a string without liberties; white there captures it.
const std::initializer_list<std::string_view> CornerFight = {
    ".XO",
    "XO.",
    "O..",
};

// Row 9 pictures are written from column 0.
std::vector<VerdictCase> VerdictCases() {
    return {
        {"OffRight", EngineBoard{}, 19, 0, MoveOccupied},
        {"OffLeft", EngineBoard{}, -1, 5, MoveOccupied},
        {"Occupied", BoardFromPicture({"X"}, White, 9, 9), 9, 9, MoveOccupied},
        {"BlackNineIsOverline", BoardFromPicture({"...XXXX.XXXX"}, Black, 0, 9), 7, 9,
         MoveOverline},
        {"BlackExactlySevenWins", BoardFromPicture({"....XXXXXX"}, Black, 0, 9), 10, 9, MoveWins},
        {"BlackEightIsOverline", BoardFromPicture({"....XXXXXX.X"}, Black, 0, 9), 10, 9,
         MoveOverline},
        {"WhiteEightWins", BoardFromPicture({"....OOOOOOO"}, White, 0, 9), 11, 9, MoveWins},
        {"PlacedStoneOnOuterLineCounts", BoardFromPicture({"..XXXXXX"}, Black, 0, 9), 1, 9,
         MoveWins},
        {"OuterStonesBesideDoNotCount", BoardFromPicture({"XXXXXX"}, Black, 0, 9), 6, 9, MoveOk},
        {"WhiteOuterStonesBesideDoNotCount", BoardFromPicture({"OOOOOO"}, White, 0, 9), 6, 9,
         MoveOk},
        // Overline is counted over the whole board, outer lines included.
        {"BlackOverlineReachesOuterLine", BoardFromPicture({"XXXXXXX"}, Black, 0, 9), 7, 9,
         MoveOverline},
        {"DiagonalSevenWins",
         BoardFromPicture({"X.....", ".X....", "..X...", "...X..", "....X.", ".....X"}, Black, 3,
                          3),
         9, 9, MoveWins},
        {"AntiDiagonalSixIsNoWin",
         BoardFromPicture({".....O", "....O.", "...O..", "..O...", ".O...."}, White, 3, 3), 2, 9,
         MoveOk},
        {"SuicideInCorner", BoardFromPicture({".O", "O."}, Black), 0, 0, MoveSuicide},
        {"FillingOwnLastLibertyIsSuicide", BoardFromPicture(CornerFight, Black), 0, 0, MoveSuicide},
        {"CaptureIsNotSuicide", BoardFromPicture(CornerFight, White), 0, 0, MoveOk},
    };
}

TEST(EngineBoardCheck, VerdictTable) {
    for (const VerdictCase& c : VerdictCases()) {
        EXPECT_EQ(c.board.Check(c.x, c.y), c.expected) << c.name;
    }
}

// Black at (6, 5) takes the white stones left of it; white retakes at (5, 5) by capturing that
// single black stone. Ko only when black's capture was a single stone.
TEST(EngineBoardCheck, KoOnlyAfterSingleCapture) {
    struct KoCase {
        EngineBoard board;
        int blackCaptures;
        CheckResult retake;
    };
    const KoCase cases[] = {
        {BoardFromPicture(
             {
                 ".XO.",
                 "XO.O",
                 ".XO.",
             },
             Black, 4, 4),
         1, MoveKo},
        {BoardFromPicture(
             {
                 ".XXO.",
                 "XOO.O",
                 ".XXO.",
             },
             Black, 3, 4),
         2, MoveOk},
    };
    for (const KoCase& c : cases) {
        EngineBoard board = c.board;
        ASSERT_EQ(board.Play(6, 5), MoveOk);
        ASSERT_EQ(board.lastCaptured, c.blackCaptures);
        EXPECT_EQ(board.Check(5, 5), c.retake) << "after capturing " << c.blackCaptures;
    }
}

TEST(EngineBoardPlay, CaptureUpdatesCountersAndTurn) {
    EngineBoard board = BoardFromPicture(
        {
            ".XXO.",
            "XOO.O",
            ".XXO.",
        },
        Black, 3, 4);
    board.captureBalance = -1;
    const int movesBefore = board.moveCount;
    ASSERT_EQ(board.Play(6, 5), MoveOk);
    EXPECT_EQ(board.lastCaptured, 2);
    EXPECT_EQ(board.captureBalance, 1);
    EXPECT_EQ(board.sideToMove, White);
    EXPECT_EQ(board.moveCount, movesBefore + 1);
    EXPECT_EQ(board.lastX, 6);
    EXPECT_EQ(board.lastY, 5);
    EXPECT_EQ(board.At(4, 5), Empty);
    EXPECT_EQ(board.At(5, 5), Empty);

    // White takes the capturing stone back: the balance moves toward white.
    ASSERT_EQ(board.Play(5, 5), MoveOk);
    EXPECT_EQ(board.lastCaptured, 1);
    EXPECT_EQ(board.captureBalance, 0);
    EXPECT_EQ(board.At(6, 5), Empty);
}

TEST(EngineBoardPlay, WinningMovePassesTheTurn) {
    EngineBoard board = BoardFromPicture({"....OOOOOO"}, White, 0, 9);
    EXPECT_EQ(board.Play(10, 9), MoveWins);
    EXPECT_EQ(board.sideToMove, Black);
    EXPECT_EQ(board.At(10, 9), White);
}

TEST(EngineBoardPlay, RefusedMoveChangesNothing) {
    const EngineBoard before = BoardFromPicture(CornerFight, Black);
    for (auto [x, y, verdict] :
         {std::tuple{0, 0, MoveSuicide}, {1, 0, MoveOccupied}, {19, 3, MoveOccupied}}) {
        EngineBoard board = before;
        EXPECT_EQ(board.Play(x, y), verdict);
        EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0);
    }
}

TEST(WalkString, StopsAtTheFirstLibertyAndSkipsTheWall) {
    const EngineBoard board = BoardFromPicture(
        {
            "OOX",
            "O.X",
        },
        Black);
    VisitedPoints visited;
    EXPECT_EQ(WalkString(board.cell, 0, 0, Black, visited), -1);
    // Up and left are off the board, right is (1, 0); its down neighbour (1, 1) is the liberty.
    ASSERT_EQ(visited.Count(), 2);
    EXPECT_EQ(visited[0], CellIndex(0, 0));
    EXPECT_EQ(visited[1], CellIndex(1, 0));

    VisitedPoints none;
    EXPECT_EQ(WalkString(board.cell, 2, 0, Black, none), 0);  // the wall itself
    EXPECT_EQ(none.Count(), 0);
}

// The white string's last liberty is (7, 7); black there reaches it from above and from the left.
TEST(CaptureStones, StringReachedTwiceCountsOnce) {
    EngineBoard ring = BoardFromPicture(
        {
            ".XX.",
            "XOOX",
            "XO.X",
            ".XX.",
        },
        Black, 5, 5);
    ring.cell[CellIndex(7, 7)] = Black;
    EXPECT_EQ(CaptureStones(ring.cell, 7, 7, Black), 3);  // one string, reached twice
    EXPECT_EQ(ring.At(6, 6), Empty);
    EXPECT_EQ(ring.At(7, 6), Empty);
    EXPECT_EQ(ring.At(6, 7), Empty);
    EXPECT_EQ(CaptureStones(ring.cell, -1, 0, Black), 0);
}

// The judgement written out plainly, on a copy of the cells with the stone placed.
CheckResult ReferenceCheck(const EngineBoard& board, int x, int y) {
    if (!OnBoard(x, y) || board.At(x, y) != Empty) return MoveOccupied;
    const std::uint8_t me = board.sideToMove;
    EngineBoard copy = board;
    copy.cell[CellIndex(x, y)] = me;
    const int axes[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
    auto run = [&](int dx, int dy, bool innerOnly) {
        int n = 0;
        for (int px = x + dx, py = y + dy;
             (innerOnly ? InInner(px, py) : OnBoard(px, py)) && copy.At(px, py) == me;
             px += dx, py += dy) {
            ++n;
        }
        return n;
    };
    if (me == Black) {
        for (auto& a : axes) {
            if (run(a[0], a[1], false) + run(-a[0], -a[1], false) >= 7) return MoveOverline;
        }
    }
    for (auto& a : axes) {
        if (run(a[0], a[1], true) + run(-a[0], -a[1], true) >= 6) return MoveWins;
    }
    const int n = CaptureStones(copy.cell, x, y, me);
    if (board.lastCaptured == 1 && n == 1 && copy.At(board.lastX, board.lastY) == Empty) {
        return MoveKo;
    }
    VisitedPoints visited;
    if (WalkString(copy.cell, x, y, OpponentOf(me), visited) != -1) return MoveSuicide;
    return MoveOk;
}

// Play written out plainly: the plain judgement, then the stone, CaptureStones and the counters.
EngineBoard PlainPlay(EngineBoard board, int x, int y) {
    const CheckResult verdict = ReferenceCheck(board, x, y);
    if (verdict != MoveOk && verdict != MoveWins) return board;
    board.cell[CellIndex(x, y)] = board.sideToMove;
    board.lastCaptured = CaptureStones(board.cell, x, y, board.sideToMove);
    board.captureBalance += board.sideToMove == Black ? board.lastCaptured : -board.lastCaptured;
    board.sideToMove = OpponentOf(board.sideToMove);
    board.lastX = x;
    board.lastY = y;
    ++board.moveCount;
    return board;
}

// Random crowded games, so captures, ko, suicide and lines all come up: at every position the
// board's judgement must match the plain one at every point, every point where the lines give a
// verdict must be among the marked line points, and Play must leave the board the plain
// procedure leaves.
TEST(EngineBoardCheck, AgreesWithThePlainJudgementOverRandomGames) {
    std::mt19937 random(20240611);
    int verdictsSeen[6] = {};
    for (int game = 0; game < 20; ++game) {
        EngineBoard board;
        // A small window keeps the stones close together.
        std::uniform_int_distribution<int> coordinate(game % 2 == 0 ? 0 : 5,
                                                      game % 2 == 0 ? 8 : 14);
        for (int move = 0; move < 120; ++move) {
            for (int x = -1; x <= BoardSize; ++x) {
                for (int y = -1; y <= BoardSize; ++y) {
                    const CheckResult expected = ReferenceCheck(board, x, y);
                    ASSERT_EQ(board.Check(x, y), expected)
                        << "game " << game << " move " << move << " at " << x << "," << y;
                    ++verdictsSeen[expected];
                }
            }
            std::uint32_t linePoints[BoardSize];
            board.LinePoints(linePoints);
            for (int x = 0; x < BoardSize; ++x) {
                for (int y = 0; y < BoardSize; ++y) {
                    if (board.At(x, y) == Empty && board.LineVerdict(x, y) != MoveOk) {
                        ASSERT_TRUE((linePoints[x] >> y) & 1u)
                            << "game " << game << " move " << move << " at " << x << "," << y;
                    }
                }
            }
            // A refused point, or an occupied one once the window fills up, just passes.
            const int x = coordinate(random);
            const int y = coordinate(random);
            const EngineBoard expected = PlainPlay(board, x, y);
            board.Play(x, y);
            ASSERT_EQ(std::memcmp(&board, &expected, sizeof board), 0)
                << "game " << game << " move " << move << " at " << x << "," << y;
        }
    }
    for (int verdict = MoveOk; verdict <= MoveOverline; ++verdict) {
        EXPECT_GT(verdictsSeen[verdict], 0) << "verdict " << verdict << " never came up";
    }
}

}  // namespace
}  // namespace Bavolta::Beginner
