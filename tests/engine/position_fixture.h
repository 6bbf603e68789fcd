#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ai.h"
#include "engine/random.h"
#include "kit/game.h"
#include "kit/rule_desc.h"
#include "kit/straight_data.h"

namespace Bavolta::Testing {

// A drawn position: `rows` start at board row `top`, and character i of a row is column i.
// 'X' is a black stone, 'O' a white one, anything else an empty point.
struct Picture {
    int top;
    std::vector<std::string> rows;
};

// Calls `visit(x, y, colour)` for each stone of the picture in reading order.
template <class Visit>
void ForEachStone(const Picture& picture, Visit visit) {
    for (int row = 0; row < static_cast<int>(picture.rows.size()); ++row) {
        const std::string& line = picture.rows[row];
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            if (line[x] == 'X') visit(x, picture.top + row, Game::Black);
            if (line[x] == 'O') visit(x, picture.top + row, Game::White);
        }
    }
}

// Seeds spread over the 32-bit range; consecutive small seeds give nearly equal first draws.
inline std::uint32_t Spread(std::uint32_t i) { return i * 2654435761u; }

// The first draw after SeedRandom(seed), leaving the generator seeded with it again.
inline int PeekDraw(std::uint32_t seed) {
    SeedRandom(seed);
    const int draw = DrawRandom();
    SeedRandom(seed);
    return draw;
}

inline BAVOLTA_RULE_DESC StandardRule() {
    BAVOLTA_RULE_DESC rule;
    InitRuleDesc(&rule);
    return rule;
}

inline BAVOLTA_RULE_DESC CustomRule(int lineLength, int outer) {
    BAVOLTA_RULE_DESC rule = StandardRule();
    rule.version = 99;
    rule.lineLength = lineLength;
    rule.outerInvalidLines = outer;
    return rule;
}

// Plays the picture's stones on `game` through Game::Play, black and white by turns, each colour
// in reading order, so that the game has a real history. A picture must hold as many black
// stones as white ones, or one more, and no stone may capture or win.
inline void PlayPicture(Game& game, const Picture& picture) {
    std::vector<std::pair<int, int>> black;
    std::vector<std::pair<int, int>> white;
    ForEachStone(picture, [&](int x, int y, Game::EBlackOrWhite colour) {
        (colour == Game::Black ? black : white).push_back({x, y});
    });
    ASSERT_TRUE(black.size() == white.size() || black.size() == white.size() + 1)
        << "unbalanced picture: " << black.size() << " black, " << white.size() << " white";
    for (std::size_t i = 0; i < black.size(); ++i) {
        ASSERT_EQ(game.Play(black[i].first, black[i].second), Game::MoveOk)
            << "black " << black[i].first << "," << black[i].second;
        if (i < white.size()) {
            ASSERT_EQ(game.Play(white[i].first, white[i].second), Game::MoveOk)
                << "white " << white[i].first << "," << white[i].second;
        }
    }
}

// Builds Think's boards for the engine's current position, as Think does before its chain.
inline void Analyse(AI& engine) {
    const StraightData straights(engine.GetBoard());
    engine.BuildBoards(straights);
}

inline std::vector<signed char> DebugBoard(const AI& engine, int id) {
    std::vector<signed char> map(361, PointMapNone);
    EXPECT_EQ(engine.Debug(map.data(), id, -1), 1);
    return map;
}

}  // namespace Bavolta::Testing

namespace Bavolta {

// Lets GoogleTest print engine moves.
inline void PrintTo(const AI::Position& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

}  // namespace Bavolta

namespace Bavolta::Testing {

// The picture's stones set straight onto a board, for analyses that need no game.
inline Board BoardFrom(const Picture& picture) {
    Board board;
    ForEachStone(picture,
                 [&](int x, int y, Game::EBlackOrWhite colour) { board.Set(x, y, colour); });
    return board;
}

}  // namespace Bavolta::Testing
