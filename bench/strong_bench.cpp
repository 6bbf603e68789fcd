// aiStrong ("コンピュータ Lv.2"): the static evaluation that its search runs for every move it
// tries, and one root search, on a fixed mid-game position.
#include <benchmark/benchmark.h>

#include <random>

#include "plugins/aiStrong/level_two_engine.h"
#include "plugins/aiStrong/self_atari_check.h"

namespace {

using Bavolta::Game;
using Bavolta::LevelTwoEngine;

// 40 random legal moves that do not win in the 11x11 middle of the board (seed 1234), every one
// marked in the proximity map as the driver marks them; the engine plays black, to move.
void SetUpMidGame(LevelTwoEngine& engine) {
    std::mt19937 random(1234);
    while (engine.game.CountMove() < 40) {
        const int x = 4 + static_cast<int>(random() % 11);
        const int y = 4 + static_cast<int>(random() % 11);
        const auto colour = engine.game.GetTurn();
        if (engine.game.CheckMoveSelfAtari(engine.game.GetBoard(), x, y, colour) >
            Bavolta::CHECK_SELF_ATARI) {
            continue;
        }
        engine.game.PlaySelfAtari(x, y);
        engine.MarkProximity(x, y);
    }
}

void LoadAndEvaluate(benchmark::State& state) {
    LevelTwoEngine engine(Game::Black);
    SetUpMidGame(engine);
    for (auto _ : state) {
        engine.evaluator.Load(engine.game);
        benchmark::DoNotOptimize(engine.evaluator.Evaluate(Game::Black));
    }
}
BENCHMARK(LoadAndEvaluate);

void RootSearch(benchmark::State& state) {
    LevelTwoEngine engine(Game::Black);
    SetUpMidGame(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine.MaxNode(engine.searchDepth, -engine.infinity, engine.infinity));
    }
}
BENCHMARK(RootSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
