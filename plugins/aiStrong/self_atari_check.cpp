// aiStrong's variants of the kit's move check and play, members of Bavolta::Game in the copy of
// the kit that aiStrong builds with BAVOLTA_SELF_ATARI.
#include "plugins/aiStrong/self_atari_check.h"

#include <array>

#include "kit/game.h"

namespace Bavolta {
namespace {

// Distinct liberties of the string that holds (x, y), counted up to `limit`: the check needs to
// tell none, one and more apart. Fixed arrays, since the search judges every candidate point.
int CountLiberties(const Board& position, int x, int y, int limit) {
    const Game::EBlackOrWhite value = position.Get(x, y);
    std::array<bool, Board::PointCount> seen{};
    std::array<short, Board::PointCount> stones;
    int stoneCount = 0;
    int liberties = 0;
    seen[y * Board::Size + x] = true;
    stones[stoneCount++] = static_cast<short>(y * Board::Size + x);
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int next = 0; next < stoneCount; ++next) {
        const int sx = stones[next] % Board::Size;
        const int sy = stones[next] / Board::Size;
        for (const auto& step : kSteps) {
            const int nx = sx + step[0];
            const int ny = sy + step[1];
            const Game::EBlackOrWhite v = position.Get(nx, ny);
            if (v == Game::OffBoard || (v != Game::None && v != value)) continue;
            const int index = ny * Board::Size + nx;
            if (seen[index]) continue;
            seen[index] = true;
            if (v == Game::None) {
                if (++liberties >= limit) return liberties;
            } else {
                stones[stoneCount++] = static_cast<short>(index);
            }
        }
    }
    return liberties;
}

}  // namespace

int Game::CheckMoveSelfAtari(const Board& position, int x, int y, EBlackOrWhite colour) const {
    // Step 1. Occupied, or off the board.
    if (Board::IsOut(x, y) || position.Get(x, y) != None) return CHECK_OCCUPIED;

    // Step 2. Everything below works on a copy.
    Board copy = position;
    copy.Set(x, y, StoneOf(colour));

    // Step 3. Black's overline counts the whole board.
    if (colour == Black && LineThrough(copy, x, y, Black, 0) > rule.lineLength) {
        return CHECK_OVERLINE;
    }

    // Step 4. The win counts the inner board only and comes before everything that follows.
    const int line = LineThrough(copy, x, y, colour, rule.outerInvalidLines);
    if (colour == Black ? line == rule.lineLength : line >= rule.lineLength) return CHECK_WIN;

    // Step 5.
    const int captured = Capture(copy, Opponent(colour), x, y);

    // Step 6. Suicide, then self-atari; a capturing move is never self-atari, so the ko test
    // below judges the same moves as the kit's.
    const int liberties = CountLiberties(copy, x, y, 2);
    if (liberties == 0) return CHECK_SUICIDE;
    if (liberties == 1 && captured == 0) return CHECK_SELF_ATARI;

    // Step 7. Ko: retaking the single stone that has just captured a single stone.
    if (captured == 1 && lastCaptured == 1 && !history.empty()) {
        const Move& last = history.back().move;
        if (copy.Get(last.x, last.y) == None) return CHECK_KO;
    }

    // Step 8.
    return CHECK_OK;
}

int Game::PlaySelfAtari(int x, int y) {
    const int result = CheckMoveSelfAtari(*board, x, y, turn);
    if (result >= CHECK_OCCUPIED) return result;

    board->Set(x, y, StoneOf(turn));
    lastCaptured = Capture(*board, Opponent(turn), x, y);
    history.push_back(Context{*board, Move{turn, x, y, lastCaptured}});
    if (result == CHECK_WIN) return CHECK_WIN;  // the winner keeps the turn
    turn = Opponent(turn);
    return CHECK_OK;  // a self-atari is played like any legal move
}

}  // namespace Bavolta
