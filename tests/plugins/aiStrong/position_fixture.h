#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <vector>

#include "kit/game.h"

namespace Bavolta::Testing {

// Reaches a game's protected state so that a test can set up a position directly instead of
// finding a sequence of legal moves that leads to it.
struct GameAccess : Game {
    static Board& BoardOf(Game& game) { return *(game.*(&GameAccess::board)); }
    static std::vector<Context>& HistoryOf(Game& game) { return game.*(&GameAccess::history); }
    static EBlackOrWhite& TurnOf(Game& game) { return game.*(&GameAccess::turn); }
    static int& LastCapturedOf(Game& game) { return game.*(&GameAccess::lastCaptured); }
};

// Row y of a picture is line y of the board: 'X' black, 'O' white, anything else empty. Rows may
// be shorter than 19 points and missing rows are empty.
using Picture = std::vector<std::string>;

inline std::vector<std::pair<int, int>> StonesOf(const Picture& picture) {
    std::vector<std::pair<int, int>> stones;
    for (int y = 0; y < static_cast<int>(picture.size()); ++y) {
        for (int x = 0; x < static_cast<int>(picture[y].size()); ++x) {
            if (picture[y][x] == 'X' || picture[y][x] == 'O') stones.emplace_back(x, y);
        }
    }
    return stones;
}

// Puts the picture on the game as if the position had just arisen by a move of the side not to
// move: one history entry holds the board, so that taking back a later move restores it.
inline void SetPosition(Game& game, const Picture& picture, Game::EBlackOrWhite toMove) {
    assert(picture.size() <= 19);
    game.Reset();
    Board& board = GameAccess::BoardOf(game);
    for (const auto& [x, y] : StonesOf(picture)) {
        board.Set(x, y, picture[y][x] == 'X' ? Game::Black : Game::White);
    }
    GameAccess::HistoryOf(game).push_back(
        Game::Context{board, Game::Move{Game::Opponent(toMove), 0, 0, 0}});
    GameAccess::TurnOf(game) = toMove;
    GameAccess::LastCapturedOf(game) = 0;
}

// Everything a search or a take-back must leave as it found it.
struct GameSnapshot {
    Board board;
    std::vector<Game::Move> moves;
    Game::EBlackOrWhite turn;
    int lastCaptured;

    explicit GameSnapshot(const Game& game)
        : board(game.GetBoard()), turn(game.GetTurn()), lastCaptured(game.GetLastCaptured()) {
        for (int i = 0; i < game.CountMove(); ++i) moves.push_back(game.GetMove(i));
    }
    bool operator==(const GameSnapshot& other) const {
        if (moves.size() != other.moves.size()) return false;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Game::Move& a = moves[i];
            const Game::Move& b = other.moves[i];
            if (a.colour != b.colour || a.x != b.x || a.y != b.y || a.captured != b.captured) {
                return false;
            }
        }
        return board == other.board && turn == other.turn && lastCaptured == other.lastCaptured;
    }
};

}  // namespace Bavolta::Testing
