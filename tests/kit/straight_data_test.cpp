/*
 * Tests StraightData, which gathers every run of two or more same-coloured stones along four
 * directions into a set ordered by StraightData::Before, together with its helpers
 * DirectionVector, EdgeDistance and MeasureStraight. Fixed pictures are checked record by record
 * through Testing::ExpectLineRecords, and random boards are checked against ReferenceStraights,
 * which measures every stone in every direction. The expected order is longer straights first,
 * then lower direction, then end1 by x and then y. A record's id is the set's size when its first
 * stone was reached in a row-by-row scan. nearEnd is a pointer to member, so a copied record reads
 * its own end fields.
 */
#include "kit/straight_data.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "tests/kit/board_picture.h"
#include "tests/kit/expect_line_records.h"

namespace Bavolta {
namespace {

using Testing::BoardFromPicture;
using Position = StraightData::Position;
using Straight = StraightData::Straight;
constexpr auto B = StoneColours::Black;
constexpr auto W = StoneColours::White;
constexpr auto E = StoneColours::None;
constexpr auto Off = StoneColours::OffBoard;

TEST(DirectionVectorTest, HasSixEntriesWithNoLineAtBothEnds) {
    // Indexes 1 to 4 step along x, along y, up to the right and down to the right; 0 and 5 hold
    // {100, 100}, a step that leaves the board at once.
    const DirectionStep expected[6] = {{100, 100}, {1, 0}, {0, 1}, {1, -1}, {1, 1}, {100, 100}};
    for (int direction = 0; direction < 6; ++direction) {
        EXPECT_EQ(DirectionVector(direction), expected[direction]) << direction;
    }
    // Outside the table: no line either, never a read past it.
    for (const int direction : {-1, 6, 127}) {
        EXPECT_EQ(DirectionVector(direction), (DirectionStep{100, 100})) << direction;
    }
}

TEST(EdgeDistanceTest, IsTheDistanceToTheNearestEdge) {
    struct Case {
        Position p;
        int distance;
    };
    // Each distance is the smallest of x, y, 18 - x and 18 - y: for (15,9) that is 18 - 15 = 3,
    // for (9,17) it is 1, and for (10,8) it is min(10, 8, 8, 10) = 8.
    const Case cases[] = {{{0, 0}, 0},  {{9, 9}, 9},  {{3, 3}, 3},  {{15, 9}, 3},
                          {{18, 5}, 0}, {{4, 12}, 4}, {{9, 17}, 1}, {{10, 8}, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeDistance(c.p), c.distance) << c.p.x << "," << c.p.y;
    }
}

// The fields a test expects of one straight, in the set's order.
struct Expected {
    StoneColours::EBlackOrWhite colour;
    int direction;
    int length;
    Position end1;
    Position end2;
    StoneColours::EBlackOrWhite beyond1;
    StoneColours::EBlackOrWhite beyond2;
    // True when the record's nearEnd should name end2, the end nearer a board edge; edgeDistance
    // is that end's distance.
    bool nearIsEnd2;
    int edgeDistance;
    // The number of records already in the set when the stone that first gave this straight was
    // scanned, so straights from one stone share an id.
    int id;
};

void ExpectStraights(const StraightData& data, const std::vector<Expected>& expected) {
    // Only length is checked here; this lambda is the record-specific check handed to
    // ExpectLineRecords.
    Testing::ExpectLineRecords(data, expected, [](const Straight& s, const Expected& e) {
        EXPECT_EQ(s.length, e.length);
    });
}

TEST(StraightDataTest, EmptyBoardAndLoneStonesGiveNoStraights) {
    EXPECT_TRUE(StraightData(Board()).empty());
    // The stones stand two points apart, so no two touch along a row, a column or either diagonal.
    const Board lone = BoardFromPicture({
        "X.O.X",
        ".....",
        "O.X.O",
        ".....",
        "X.O.X",
    });
    EXPECT_TRUE(StraightData(lone).empty());
}

TEST(StraightDataTest, PositionsGiveTheirStraightsInOrder) {
    struct Case {
        const char* name;
        Board board;
        std::vector<Expected> straights;
    };
    // In "equal length", scanning row by row meets (3,2) first, then (3,8), then (1,10), which
    // gives ids 0, 1 and 2; sorting by end1.x puts (1,10) first. In "near end is end2", end1 (9,9)
    // is 9 from an edge and end2 (15,9) is 3, so end2 is the near end and the edge distance is 3.
    const Case cases[] = {
        {"pair at (3,3)",
         BoardFromPicture({"XX"}, 3, 3),
         {{B, 1, 2, {3, 3}, {4, 3}, E, E, false, 3, 0}}},
        {"white five on row 7 after a black pair",
         BoardFromPicture({"..........XX", "", "", "", "", "", "..OOOOO"}, 0, 1),
         {{W, 1, 5, {2, 7}, {6, 7}, E, E, false, 2, 1},
          {B, 1, 2, {10, 1}, {11, 1}, E, E, false, 1, 0}}},
        {"column at the corner",
         BoardFromPicture({"X", "X", "X", "X", "X"}),
         {{B, 2, 5, {0, 0}, {0, 4}, Off, E, false, 0, 0}}},
        {"rising diagonal",
         BoardFromPicture({"..O", ".O.", "O.."}, 4, 4),
         {{W, 3, 3, {4, 6}, {6, 4}, E, E, false, 4, 0}}},
        {"near end is end2",
         BoardFromPicture({"XXXXXXX"}, 9, 9),
         {{B, 1, 7, {9, 9}, {15, 9}, E, E, true, 3, 0}}},
        {"one stone starts a row and a column; a diagonal found later",
         BoardFromPicture({"XX", "X."}, 5, 5),
         {{B, 1, 2, {5, 5}, {6, 5}, E, E, false, 5, 0},
          {B, 2, 2, {5, 5}, {5, 6}, E, E, false, 5, 0},
          {B, 3, 2, {5, 6}, {6, 5}, E, E, false, 5, 2}}},
        {"equal length and direction: end1 by x, then y",
         BoardFromPicture({"...XX", "", "", "", "", "", "...XX", "", ".XX"}, 0, 2),
         {{B, 1, 2, {1, 10}, {2, 10}, E, E, false, 1, 2},
          {B, 1, 2, {3, 2}, {4, 2}, E, E, false, 2, 0},
          {B, 1, 2, {3, 8}, {4, 8}, E, E, false, 3, 1}}},
        {"longer first; a white stone beyond",
         BoardFromPicture({"XXXO", "", "OO"}, 8, 8),
         {{B, 1, 3, {8, 8}, {10, 8}, E, W, false, 8, 0},
          {W, 1, 2, {8, 10}, {9, 10}, E, E, false, 8, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectStraights(StraightData(c.board), c.straights);
    }
}

TEST(StraightDataTest, CopyNamesItsOwnNearEnd) {
    const StraightData data(BoardFromPicture({"XXXXXXX"}, 9, 9));
    // The copy's nearEnd is a member pointer, not an address, so NearEnd() follows whichever
    // object it is called on.
    Straight copy = *data.begin();
    ASSERT_EQ(copy.nearEnd, &Straight::end2);
    EXPECT_EQ(&copy.NearEnd(), &copy.end2);
    copy.end2 = Position{1, 1};
    EXPECT_EQ(copy.NearEnd(), (Position{1, 1}));
    // Changing the copy's end2 leaves the stored record's near end at (15,9).
    EXPECT_EQ(data.begin()->NearEnd(), (Position{15, 9}));
}

TEST(StraightDataTest, BuildStartsFromAnEmptySet) {
    StraightData data(BoardFromPicture({"XX"}, 3, 3));
    // Build discards the black pair, so only the white column remains, with id 0.
    data.Build(BoardFromPicture({"O", "O", "O"}, 0, 0));
    ExpectStraights(data, {{W, 2, 3, {0, 0}, {0, 2}, Off, E, false, 0, 0}});
}

TEST(StraightDataTest, MeasureStraightReportsALoneStoneAsLengthOne) {
    const Board board = BoardFromPicture({"X"}, 18, 18);
    Straight s;
    // Direction 4 steps (1,1). From (18,18) the next point is off the board, so the length is 1
    // and both ends stay at the start.
    EXPECT_EQ(StraightData::MeasureStraight(s, board, 18, 18, 4), 1);
    EXPECT_EQ(s.end1, (Position{18, 18}));
    EXPECT_EQ(s.end2, (Position{18, 18}));
    EXPECT_EQ(s.beyond1, E);
    // The point before the start, (17,17), is empty, and the point after it, (19,19), is off the
    // board. With both ends equal, nearEnd stays on end1.
    EXPECT_EQ(s.beyond2, Off);
    EXPECT_EQ(s.nearEnd, &Straight::end1);
}

// Every stone measured in every direction, each record offered to an ordered set that keeps the
// first of equal ones: the plain form of the build.
std::vector<Straight> ReferenceStraights(const Board& board) {
    struct Order {
        bool operator()(const Straight& a, const Straight& b) const {
            return StraightData::Before(a, b);
        }
    };
    // The set treats records that Before ranks neither way as equal. Measuring from a later stone
    // of the same straight therefore finds a record that is not inserted, and the earlier record
    // keeps its id.
    std::set<Straight, Order> set;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            if (board.Get(x, y) == E) continue;
            Straight record;
            // The id is fixed once per stone, before any direction is measured, so straights first
            // met at the same stone share it.
            record.id = static_cast<int>(set.size());
            record.colour = board.Get(x, y);
            for (int direction = 1; direction <= 4; ++direction) {
                record.direction = static_cast<signed char>(direction);
                // Lone stones measure 1 and are left out; only runs of two or more become records.
                if (StraightData::MeasureStraight(record, board, x, y, direction) >= 2) {
                    set.insert(record);
                }
            }
        }
    }
    return {set.begin(), set.end()};
}

TEST(StraightDataTest, MatchesMeasuringEveryStoneOnRandomBoards) {
    // A fixed seed makes the boards the same on every run. Density rises from 10 to 69 percent
    // over the rounds.
    std::mt19937 random(20240601);
    for (int round = 0; round < 60; ++round) {
        const int density = 10 + round;  // percent of points holding a stone
        // Every third board also stores the off-board value on some points: runs of it that
        // touch the edge must still be found from their first point.
        const unsigned kinds = round % 3 == 2 ? 3 : 2;
        const StoneColours::EBlackOrWhite values[3] = {B, W, Off};
        Board board;
        for (int y = 0; y < Board::Size; ++y) {
            for (int x = 0; x < Board::Size; ++x) {
                if (static_cast<int>(random() % 100) < density) {
                    board.Set(x, y, values[random() % kinds]);
                }
            }
        }
        const std::vector<Straight> expected = ReferenceStraights(board);
        const StraightData data(board);
        // Asserting equal sizes first keeps the walk below within the range of data.
        ASSERT_EQ(data.size(), expected.size()) << "round " << round;
        auto it = data.begin();
        for (const Straight& e : expected) {
            const Straight& s = *it++;
            // Neither record sorting before the other means that the ordering fields agree; the
            // remaining fields are compared one by one.
            ASSERT_FALSE(StraightData::Before(s, e) || StraightData::Before(e, s));
            EXPECT_EQ(s.id, e.id);
            EXPECT_EQ(s.colour, e.colour);
            EXPECT_EQ(s.beyond1, e.beyond1);
            EXPECT_EQ(s.beyond2, e.beyond2);
            EXPECT_EQ(s.nearEnd, e.nearEnd);
            EXPECT_EQ(s.edgeDistance, e.edgeDistance);
        }
    }
}

}  // namespace
}  // namespace Bavolta
