/*
 * Tests VirtualStraightData, which records, for each stone and each of the four directions, a line
 * reaching to the farthest stone of the same colour within a window of points, passing empty
 * points that become its holes and stopping at any other stone. Unlike StraightData, every stone
 * with a partner ahead gets its own record, so a later stone of the same line adds another.
 * Records are ordered by VirtualStraightData::Before and carry ids from the row-by-row scan, with
 * nearEnd and farEnd as member pointers. Fixed pictures go through Testing::ExpectLineRecords, and
 * random boards are checked against a direct walk of each line.
 */
#include "kit/virtual_straight_data.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/kit/board_picture.h"
#include "tests/kit/expect_line_records.h"

namespace Bavolta {
namespace {

using Testing::BoardFromPicture;
using Position = StraightData::Position;
using VirtualStraight = VirtualStraightData::VirtualStraight;
constexpr auto B = StoneColours::Black;
constexpr auto W = StoneColours::White;
constexpr auto E = StoneColours::None;
constexpr auto Off = StoneColours::OffBoard;

// The fields a test expects of one virtual straight, in the set's order.
struct Expected {
    StoneColours::EBlackOrWhite colour;
    int direction;
    int span;
    std::vector<Position> holes;
    Position end1;
    Position end2;
    StoneColours::EBlackOrWhite beyond1;
    StoneColours::EBlackOrWhite beyond2;
    bool nearIsEnd2;
    int edgeDistance;
    int id;
};

void ExpectRecords(const VirtualStraightData& data, const std::vector<Expected>& expected) {
    Testing::ExpectLineRecords(data, expected, [](const VirtualStraight& r, const Expected& e) {
        EXPECT_EQ(r.span, e.span);
        // Holes are compared in the order the record stores them, which is the order from end1
        // outwards.
        EXPECT_EQ(std::vector<Position>(r.holes.begin(), r.holes.end()), e.holes);
        // farEnd always names the end that nearEnd does not.
        EXPECT_EQ(r.farEnd, e.nearIsEnd2 ? &VirtualStraight::end1 : &VirtualStraight::end2);
    });
}

TEST(VirtualStraightDataTest, NothingOnAnEmptyBoardOrWithAWindowOfOneOrLess) {
    EXPECT_TRUE(VirtualStraightData(Board(), 8).empty());
    const Board pair = BoardFromPicture({"XX"}, 3, 3);
    // A window of one or less leaves no room for a second stone, so even an adjacent pair gives
    // nothing; a window of 2 just reaches it.
    EXPECT_TRUE(VirtualStraightData(pair, 1).empty());
    EXPECT_TRUE(VirtualStraightData(pair, 0).empty());
    EXPECT_TRUE(VirtualStraightData(pair, -5).empty());
    EXPECT_EQ(VirtualStraightData(pair, 2).size(), 1u);
}

TEST(VirtualStraightDataTest, PositionsGiveTheirRecordsInOrder) {
    struct Case {
        const char* name;
        Board board;
        int window;
        std::vector<Expected> records;
    };
    // In "own stone just past a full window", the window of 3 from (2,2) stops at (4,2), so the
    // black stone at (5,2) is only beyond2; (4,2) then starts its own record, with id 1. In "two
    // directions", (7,5) adds nothing, so (5,7) gets id 2.
    const Case cases[] = {
        {"one hole",
         BoardFromPicture({"X.X"}, 3, 3),
         8,
         {{B, 1, 3, {{4, 3}}, {3, 3}, {5, 3}, E, E, false, 3, 0}}},
        {"stone at the far end of the window",
         BoardFromPicture({"X......X"}),
         8,
         {{B,
           1,
           8,
           {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}},
           {0, 0},
           {7, 0},
           Off,
           E,
           false,
           0,
           0}}},
        {"stone just outside the window", BoardFromPicture({"X......X"}), 7, {}},
        {"an opponent stone between", BoardFromPicture({"XOX"}, 2, 9), 8, {}},
        {"run to the board's edge",
         BoardFromPicture({"OO"}, 17, 5),
         8,
         {{W, 1, 2, {}, {17, 5}, {18, 5}, E, Off, true, 0, 0}}},
        {"a later stone starts its own record",
         BoardFromPicture({"XX.X"}, 2, 9),
         8,
         {{B, 1, 4, {{4, 9}}, {2, 9}, {5, 9}, E, E, false, 2, 0},
          {B, 1, 3, {{4, 9}}, {3, 9}, {5, 9}, B, E, false, 3, 1}}},
        {"own stone just past a full window",
         BoardFromPicture({"X.XX"}, 2, 2),
         3,
         {{B, 1, 3, {{3, 2}}, {2, 2}, {4, 2}, E, B, false, 2, 0},
          {B, 1, 2, {}, {4, 2}, {5, 2}, E, E, false, 2, 1}}},
        {"two directions from one stone, each with its own holes",
         BoardFromPicture({"X.X", "...", "X.."}, 5, 5),
         8,
         {{B, 1, 3, {{6, 5}}, {5, 5}, {7, 5}, E, E, false, 5, 0},
          {B, 2, 3, {{5, 6}}, {5, 5}, {5, 7}, E, E, false, 5, 0},
          {B, 3, 3, {{6, 6}}, {5, 7}, {7, 5}, E, E, false, 5, 2}}},
        {"stones on outer lines take part",
         BoardFromPicture({"XX"}, 0, 9),
         8,
         {{B, 1, 2, {}, {0, 9}, {1, 9}, Off, E, false, 0, 0}}},
        {"equal span and direction: end1 by x, then y",
         BoardFromPicture({".O.O........O.O", "", "", "", "", "", "", "", "", "", ".O.O"}, 0, 2),
         8,
         {{W, 1, 3, {{2, 2}}, {1, 2}, {3, 2}, E, E, false, 1, 0},
          {W, 1, 3, {{2, 12}}, {1, 12}, {3, 12}, E, E, false, 1, 2},
          {W, 1, 3, {{13, 2}}, {12, 2}, {14, 2}, E, E, false, 2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRecords(VirtualStraightData(c.board, c.window), c.records);
    }
}

TEST(VirtualStraightDataTest, CopyNamesItsOwnEndsAndHoles) {
    // The ends are (16,3) and (18,3). end2 lies on the edge, at distance 0, so it is the near end
    // and end1 is the far one.
    const VirtualStraightData data(BoardFromPicture({"X.X"}, 16, 3), 8);
    ASSERT_EQ(data.size(), 1u);
    VirtualStraight copy = *data.begin();
    ASSERT_EQ(copy.nearEnd, &VirtualStraight::end2);
    EXPECT_EQ(&copy.NearEnd(), &copy.end2);
    EXPECT_EQ(&copy.FarEnd(), &copy.end1);
    copy.end1 = Position{0, 0};
    EXPECT_EQ(copy.FarEnd(), (Position{0, 0}));
    EXPECT_EQ(data.begin()->FarEnd(), (Position{16, 3}));
    ASSERT_EQ(copy.holes.size(), 1u);
    EXPECT_EQ(copy.holes[0], (Position{17, 3}));
}

TEST(VirtualStraightDataTest, ExtendEndInWindowPassesEmptyPointsAndStopsAtBlocked) {
    // Row 0 holds black at x 0, 2, 5 and 7, white at 6, and empty points at 1, 3 and 4.
    const Board board = BoardFromPicture({"X.X..XOX"});
    struct Case {
        int limit;
        int distance;
        Position end;
    };
    // The result is the step count to the farthest own stone within limit steps, and end moves
    // there. A limit of 1 or less finds none, so end stays at (0,0). Limits of 7 and 30 both stop
    // at 5, because the white stone at 6 blocks.
    const Case cases[] = {{0, 0, {0, 0}}, {-3, 0, {0, 0}}, {1, 0, {0, 0}}, {2, 2, {2, 0}},
                          {4, 2, {2, 0}}, {5, 5, {5, 0}},  {7, 5, {5, 0}}, {30, 5, {5, 0}}};
    for (const Case& c : cases) {
        Position end{0, 0};
        EXPECT_EQ(VirtualStraightData::ExtendEndInWindow(end, board, 0, 0, {1, 0}, B, c.limit),
                  c.distance)
            << "limit " << c.limit;
        EXPECT_EQ(end, c.end) << "limit " << c.limit;
    }
}

// Holds for every record of a build: its line from end1 to end2 holds only stones of its colour
// and its holes, in order; its span fits the window; no stone of its colour lies further on
// before the window ends or a blocked point comes.
TEST(VirtualStraightDataTest, RecordsDescribeTheirLinesOnRandomBoards) {
    std::mt19937 random(777);
    for (int round = 0; round < 40; ++round) {
        // Windows cycle through 2 to 13. About 15 percent of points are black and 10 percent
        // white.
        const int window = 2 + round % 12;
        Board board;
        for (int y = 0; y < Board::Size; ++y) {
            for (int x = 0; x < Board::Size; ++x) {
                const unsigned roll = random() % 100;
                if (roll < 15) board.Set(x, y, B);
                if (roll >= 15 && roll < 25) board.Set(x, y, W);
            }
        }
        const VirtualStraightData data(board, window);
        int expectedCount = 0;
        for (int y = 0; y < Board::Size; ++y) {
            for (int x = 0; x < Board::Size; ++x) {
                const auto c = board.Get(x, y);
                if (c == E) continue;
                for (int direction = 1; direction <= 4; ++direction) {
                    const DirectionStep d = DirectionVector(direction);
                    // An own stone must lie at most window - 1 steps ahead, so that the span,
                    // counted including both ends, stays within the window.
                    for (int i = 1; i < window; ++i) {
                        const auto v = board.Get(x + i * d.dx, y + i * d.dy);
                        if (v == c) {
                            ++expectedCount;
                            break;
                        }
                        if (v != E) break;
                    }
                }
            }
        }
        ASSERT_EQ(static_cast<int>(data.size()), expectedCount) << "round " << round;
        const VirtualStraight* previous = nullptr;
        for (const VirtualStraight& r : data) {
            if (previous) {
                // Each record must sort strictly after the one before it, so no two records are
                // equal under Before.
                ASSERT_TRUE(VirtualStraightData::Before(*previous, r));
            }
            previous = &r;
            const DirectionStep d = DirectionVector(r.direction);
            ASSERT_GE(r.span, 2);
            ASSERT_LE(r.span, window);
            EXPECT_EQ(r.end2,
                      (Position{r.end1.x + (r.span - 1) * d.dx, r.end1.y + (r.span - 1) * d.dy}));
            std::vector<Position> holes;
            for (int i = 1; i < r.span - 1; ++i) {
                const Position p{r.end1.x + i * d.dx, r.end1.y + i * d.dy};
                const auto v = board.Get(p.x, p.y);
                ASSERT_TRUE(v == E || v == r.colour);
                if (v == E) holes.push_back(p);
            }
            EXPECT_EQ(std::vector<Position>(r.holes.begin(), r.holes.end()), holes);
            EXPECT_EQ(board.Get(r.end2.x, r.end2.y), r.colour);
            // Beyond end2, up to the end of the window, the walk may meet empty points but no own
            // stone before it reaches a blocking stone.
            for (int i = r.span; i < window; ++i) {
                const auto v = board.Get(r.end1.x + i * d.dx, r.end1.y + i * d.dy);
                if (v != E && v != r.colour) break;
                ASSERT_NE(v, r.colour) << "a farther stone within the window was left out";
            }
        }
    }
}

}  // namespace
}  // namespace Bavolta
