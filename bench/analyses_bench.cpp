// Times the position analyses that the built-in engine runs on every move and the board drawing
// on every redraw, on an empty, a mid-game and a crowded board.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "kit/game.h"
#include "kit/rule_desc.h"
#include "kit/straight_data.h"
#include "kit/threat_map.h"
#include "kit/virtual_straight_data.h"

namespace {

using Bavolta::Board;
using Bavolta::Game;

// A position after `moves` seeded random legal moves that do not win, under the standard rule.
Board PlayedPosition(int moves) {
    Game game;
    std::mt19937 random(1234);
    for (int tries = 0; moves > 0 && tries < 100000; ++tries) {
        const int x = static_cast<int>(random() % Board::Size);
        const int y = static_cast<int>(random() % Board::Size);
        if (game.CheckMove(game.GetBoard(), x, y, game.GetTurn()) != Game::MoveOk) continue;
        game.Play(x, y);
        --moves;
    }
    return game.GetBoard();
}

// Arg 0: empty board, 1: mid-game (60 moves), 2: crowded (240 moves).
const Board& Position(int which) {
    static const Board positions[3] = {Board(), PlayedPosition(60), PlayedPosition(240)};
    return positions[which];
}

int Stones(const Board& board) {
    int stones = 0;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) stones += board.Get(x, y) != Game::None;
    }
    return stones;
}

void Label(benchmark::State& state) {
    static const char* const names[3] = {"empty", "mid-game", "crowded"};
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(std::string(names[which]) + ", " + std::to_string(Stones(Position(which))) +
                   " stones");
}

BAVOLTA_RULE_DESC StandardRule() {
    BAVOLTA_RULE_DESC rule;
    InitRuleDesc(&rule);
    return rule;
}

void BM_ThreatMap(benchmark::State& state) {
    const Board& board = Position(static_cast<int>(state.range(0)));
    const BAVOLTA_RULE_DESC rule = StandardRule();
    PointMap map;
    for (auto _ : state) {
        Bavolta::ThreatMap(map, board, rule, Game::Black);
        benchmark::DoNotOptimize(map);
    }
    Label(state);
}

void BM_WinningPointMap(benchmark::State& state) {
    const Board& board = Position(static_cast<int>(state.range(0)));
    const BAVOLTA_RULE_DESC rule = StandardRule();
    PointMap map;
    for (auto _ : state) {
        Bavolta::WinningPointMap(map, board, rule, Game::Black);
        benchmark::DoNotOptimize(map);
    }
    Label(state);
}

void BM_StraightData(benchmark::State& state) {
    const Board& board = Position(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Bavolta::StraightData data(board);
        benchmark::DoNotOptimize(data.size());
    }
    Label(state);
}

void BM_VirtualStraightData(benchmark::State& state) {
    const Board& board = Position(static_cast<int>(state.range(0)));
    // The built-in engine's window: the standard line length plus one.
    const int window = StandardRule().lineLength + 1;
    for (auto _ : state) {
        Bavolta::VirtualStraightData data(board, window);
        benchmark::DoNotOptimize(data.size());
    }
    Label(state);
}

BENCHMARK(BM_ThreatMap)->DenseRange(0, 2);
BENCHMARK(BM_WinningPointMap)->DenseRange(0, 2);
BENCHMARK(BM_StraightData)->DenseRange(0, 2);
BENCHMARK(BM_VirtualStraightData)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
