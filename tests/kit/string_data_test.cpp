#include "kit/string_data.h"

#include <gtest/gtest.h>

#include <set>

#include "kit/game.h"
#include "tests/kit/board_picture.h"

namespace {

using Bavolta::Board;
using Bavolta::Game;
using Bavolta::StringData;
using Bavolta::Testing::BoardFromPicture;
using Positions = std::set<StringData::Position>;

int LabelAt(const StringData& data, int x, int y) { return data.labels[y * 19 + x]; }

TEST(StringData, EmptyBoardHasNoStrings) {
    const StringData data(Board{});
    EXPECT_TRUE(data.strings.empty());
    for (int label : data.labels) EXPECT_EQ(label, -1);
}

TEST(StringData, CornerStone) {
    const StringData data(BoardFromPicture({"X"}));
    ASSERT_EQ(data.strings.size(), 1u);
    EXPECT_EQ(data.strings[0].id, 0);
    EXPECT_EQ(data.strings[0].colour, Game::Black);
    EXPECT_EQ(data.strings[0].liberties, (Positions{{0, 1}, {1, 0}}));
    EXPECT_EQ(data.strings[0].stones, (Positions{{0, 0}}));
}

TEST(StringData, StringsAreNumberedInColumnScanOrder) {
    // (3,3) is met first: x is the outer loop.
    StringData data;
    data.Build(BoardFromPicture({"", "", "", "...XX", "...O"}));
    ASSERT_EQ(data.strings.size(), 2u);
    EXPECT_EQ(data.strings[0].stones, (Positions{{3, 3}, {4, 3}}));
    EXPECT_EQ(data.strings[1].colour, Game::White);
    EXPECT_EQ(LabelAt(data, 3, 3), 0);
    EXPECT_EQ(LabelAt(data, 4, 3), 0);
    EXPECT_EQ(LabelAt(data, 3, 4), 1);
    EXPECT_EQ(LabelAt(data, 5, 3), -1);

    // Building again replaces the contents.
    data.Build(BoardFromPicture({"O"}));
    ASSERT_EQ(data.strings.size(), 1u);
    EXPECT_EQ(LabelAt(data, 3, 3), -1);
}

TEST(StringData, RingCountsItsInnerPointOnce) {
    const StringData data(BoardFromPicture({
        "",
        ".XXX",
        ".X.X",
        ".XXX",
    }));
    ASSERT_EQ(data.strings.size(), 1u);
    EXPECT_EQ(data.strings[0].stones.size(), 8u);
    EXPECT_EQ(data.strings[0].liberties.count({2, 2}), 1u);
    EXPECT_EQ(data.strings[0].liberties.size(), 13u);  // 12 around the outside and the centre
    EXPECT_EQ(data.strings[0].stones.begin()->x, 1);   // first stone: smallest x, then y
    EXPECT_EQ(data.strings[0].stones.begin()->y, 1);
}

TEST(StringData, IsShortOfLiberties) {
    // Black at (2,1) or (2,0) joins the two black columns; black at (17,0) joins the stone in
    // the top right corner.
    const StringData data(BoardFromPicture({
        "OX.X..............X",
        "OX.XO",
        ".OOO",
    }));
    struct Case {
        const char* what;
        int x, y;
        Game::EBlackOrWhite colour;
        bool expected;
    };
    for (const Case& c : {
             // Joined group {(1,0),(1,1),(3,0),(3,1),(2,1)}: (2,0) and (4,0), each once; the
             // point itself does not count.
             Case{"joining two strings", 2, 1, Game::Black, true},
             Case{"occupied point", 1, 1, Game::Black, false},
             Case{"no string of the colour nearby", 10, 10, Game::Black, false},
             // A lone stone in the corner would have two liberties, but joins nothing.
             Case{"lone stone short of liberties", 18, 18, Game::White, false},
             // (2,0) joins both black strings too: (4,0) and (2,1).
             Case{"black between the tops", 2, 0, Game::Black, true},
             // (4,2) joins white (4,1) and (1,2)-(3,2): plenty of liberties.
             Case{"white with many liberties", 4, 2, Game::White, false},
             // {(17,0),(18,0)}: (16,0), (17,1) and (18,1) are three, which is enough.
             Case{"joined group with exactly three liberties", 17, 0, Game::Black, false},
         }) {
        EXPECT_EQ(data.IsShortOfLiberties(c.x, c.y, c.colour), c.expected) << c.what;
    }
}

TEST(StringData, IsShortOfLibertiesIgnoresCapturesAndKeepsTheData) {
    // Black at (1,0) would capture white (0,0), but only the empty points count: the group
    // {(1,0),(2,0)} has (3,0) and (2,1), so it is short.
    const StringData data(BoardFromPicture({
        "O.X",
        "XO",
        "O",
    }));
    const StringData::LabelArray before = data.labels;
    EXPECT_TRUE(data.IsShortOfLiberties(1, 0, Game::Black));
    EXPECT_EQ(data.labels, before);
}

TEST(Game, StringAtAppendsOnlyAStringOfTheColour) {
    const Board position = BoardFromPicture({"XO"});
    StringData data;
    StringData::LabelArray labels;
    labels.fill(-1);
    Game::StringAt(data, labels, Game::Black, 1, 0, position);   // white stone: nothing
    Game::StringAt(data, labels, Game::Black, 5, 5, position);   // empty: nothing
    Game::StringAt(data, labels, Game::Black, -1, 0, position);  // off the board: nothing
    EXPECT_TRUE(data.strings.empty());
    Game::StringAt(data, labels, Game::White, 1, 0, position);
    ASSERT_EQ(data.strings.size(), 1u);
    EXPECT_EQ(data.strings[0].id, 0);
    EXPECT_EQ(labels[1], 0);
    EXPECT_EQ(data.strings[0].liberties, (Positions{{2, 0}, {1, 1}}));
}

}  // namespace
