#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "kit/bavolta_ai.h"
#include "kit/game.h"

// Crowded positions for the engines' worst cases: many stones scattered over the whole board,
// every one a legal move of the side to move under the standard rule, and neither side able to
// win with its next stone. Engines find many candidate points there and no quick win that ends
// their search early.
namespace Bavolta::Bench {

namespace Detail {

// True when `colour` wins by a stone on some empty point of the lines through (x, y), up to six
// points away, or anywhere on the board when `everywhere`.
inline bool HasWinNear(const Game& game, int x, int y, bool everywhere) {
    const Board& board = game.GetBoard();
    auto wins = [&](int px, int py) {
        if (Board::IsOut(px, py) || board.Get(px, py) != Game::None) return false;
        return game.CheckMove(board, px, py, Game::Black) == Game::MoveWins ||
               game.CheckMove(board, px, py, Game::White) == Game::MoveWins;
    };
    if (everywhere) {
        for (int py = 0; py < Board::Size; ++py) {
            for (int px = 0; px < Board::Size; ++px) {
                if (wins(px, py)) return true;
            }
        }
        return false;
    }
    static constexpr int Axes[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& axis : Axes) {
        for (int d = -6; d <= 6; ++d) {
            if (d != 0 && wins(x + d * axis[0], y + d * axis[1])) return true;
        }
    }
    return false;
}

inline int StonesOn(const Board& board) {
    int stones = 0;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) stones += board.Get(x, y) != Game::None;
    }
    return stones;
}

}  // namespace Detail

// The moves, black first, of a position with `stones` stones (at most about 250) drawn from
// `seed` (std::mt19937): uniform random points of the whole board, each kept only when it is a
// legal move that does not win and leaves no winning point for either side. Replaying them with
// Game::Play gives the position, the side to move being the one after the last move. Returns
// fewer stones only when no such point was found in a great many tries.
inline std::vector<BAVOLTA_MOVE> CrowdedPosition(std::uint32_t seed, int stones) {
    std::mt19937 random(seed);
    Game game;
    std::vector<BAVOLTA_MOVE> moves;
    int onBoard = 0;
    for (int tries = 0; onBoard < stones && tries < 200000; ++tries) {
        const int x = static_cast<int>(random() % Board::Size);
        const int y = static_cast<int>(random() % Board::Size);
        if (game.CheckMove(game.GetBoard(), x, y, game.GetTurn()) != Game::MoveOk) continue;
        game.Play(x, y);
        const int now = Detail::StonesOn(game.GetBoard());
        const bool captured = now != onBoard + 1;
        if (Detail::HasWinNear(game, x, y, captured)) {
            game.Undo();
            continue;
        }
        onBoard = now;
        moves.push_back(BAVOLTA_MOVE{x, y});
    }
    return moves;
}

}  // namespace Bavolta::Bench
