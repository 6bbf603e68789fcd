// "コンピュータ Lv.1" speed: seeded games through the engine's own entry (the same TakeTurn that
// the plug-in's BavoltaThink calls), every move judged by the kit's Game::Play, reporting the
// median, 95th percentile and maximum time of a Think; then Google Benchmark times one root
// search on a fixed mid-game position.
//
//   beginner_bench [--games N (10)] [--seed S (1)] [--benchmark_...]
//
// Game g seeds Lv.1's generator, and the built-in engine's, with (S + g) * 2654435761, so every
// run plays the same games; the digest of all moves printed per match tells at once whether a
// change to the engine altered a choice.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/match_statistics.h"
#include "engine/builtin_engine.h"
#include "engine/random.h"
#include "kit/game.h"
#include "kit/rule_desc.h"
#include "plugins/aiBeginner/level_one_engine.h"
#include "plugins/aiBeginner/library_state.h"

namespace {

using Bavolta::Game;
using Bavolta::Beginner::LevelOneEngine;
using Bavolta::Bench::GameSeed;
using Bavolta::Bench::Percentile;

constexpr int MaxPlies = 361;

// One side of a game: Lv.1 driven directly, or the built-in engine through its entry points.
class Player {
  public:
    explicit Player(bool builtin) : builtin(builtin) {}
    ~Player() {
        if (handle != nullptr) Bavolta::AIFinalize(handle, -1);
    }
    void Start(Game::EBlackOrWhite colour) {
        if (builtin) {
            BAVOLTA_RULE_DESC rule;
            InitRuleDesc(&rule);
            handle = Bavolta::AIInitialize(&rule, colour, -1);
        }
    }
    int Think(BAVOLTA_MOVE* move, const BAVOLTA_MOVE* last) {
        return builtin ? Bavolta::AIThink(handle, move, last, -1)
                       : beginner.TakeTurn(move, last, -1);
    }
    bool IsBeginner() const { return !builtin; }

  private:
    bool builtin;
    BAVOLTA_AI_HANDLE handle = nullptr;
    LevelOneEngine beginner;
};

struct MatchStats {
    std::vector<double> beginnerThinkMs;
    int beginnerWins = 0;
    int beginnerLosses = 0;
    int unfinished = 0;
    std::uint64_t digest = 1469598103934665603u;  // FNV-1a over every move played
};

void PlayGame(bool blackBuiltin, bool whiteBuiltin, std::uint32_t seed, MatchStats& stats) {
    Player black(blackBuiltin);
    Player white(whiteBuiltin);
    black.Start(Game::Black);
    white.Start(Game::White);
    Bavolta::SeedRandom(seed);
    Bavolta::Beginner::ResetSharedState(seed);
    Player* players[2] = {&black, &white};

    Game game;
    BAVOLTA_MOVE last{0, 0};
    for (int ply = 0; ply < MaxPlies; ++ply) {
        Player& mover = *players[game.GetTurn() == Game::Black ? 0 : 1];
        BAVOLTA_MOVE move{0, 0};
        const auto start = std::chrono::steady_clock::now();
        const int answered = mover.Think(&move, ply == 0 ? nullptr : &last);
        const auto stop = std::chrono::steady_clock::now();
        if (mover.IsBeginner()) {
            stats.beginnerThinkMs.push_back(
                std::chrono::duration<double, std::milli>(stop - start).count());
        }
        const Game::CheckResult check =
            answered != 0 ? game.Play(move.x, move.y) : Game::MoveOccupied;
        for (int value : {move.x, move.y}) {
            stats.digest = (stats.digest ^ static_cast<std::uint64_t>(value)) * 1099511628211u;
        }
        if (check >= Game::MoveWins) {
            const bool moverWon = check == Game::MoveWins;
            if (black.IsBeginner() != white.IsBeginner()) {
                (mover.IsBeginner() == moverWon ? stats.beginnerWins : stats.beginnerLosses)++;
            }
            return;
        }
        last = move;
    }
    stats.unfinished++;
}

void RunMatch(const char* title, bool againstBuiltin, int games, std::uint32_t seed) {
    MatchStats stats;
    for (int g = 0; g < games; ++g) {
        // Against Lv.0 the colours alternate, Lv.1 black in the even games.
        const bool beginnerBlack = !againstBuiltin || g % 2 == 0;
        PlayGame(!beginnerBlack, againstBuiltin && beginnerBlack, GameSeed(seed, g), stats);
    }
    const auto& t = stats.beginnerThinkMs;
    std::printf("%-22s %3d games %5zu Thinks  median %8.2f ms  p95 %8.2f ms  max %8.2f ms", title,
                games, t.size(), Percentile(t, 0.5), Percentile(t, 0.95),
                t.empty() ? 0.0 : *std::max_element(t.begin(), t.end()));
    if (againstBuiltin) std::printf("  won %d lost %d", stats.beginnerWins, stats.beginnerLosses);
    std::printf("  unfinished %d  digest %016llx\n", stats.unfinished,
                static_cast<unsigned long long>(stats.digest));
}

// A mid-game position: 40 seeded self-play moves of Lv.1, white to move next.
Bavolta::Beginner::EngineBoard MidGame() {
    Bavolta::Beginner::ResetSharedState(1234);
    LevelOneEngine engine;
    BAVOLTA_MOVE move{};
    while (engine.board.moveCount < 40) engine.TakeTurn(&move, nullptr, -1);
    return engine.board;
}

void RootSearch(benchmark::State& state) {
    const Bavolta::Beginner::EngineBoard board = MidGame();
    for (auto _ : state) {
        Bavolta::Beginner::ResetSharedState(1);
        benchmark::DoNotOptimize(LevelOneEngine::Search(board, 0.0, INT_MAX));
    }
}
BENCHMARK(RootSearch)->Unit(benchmark::kMillisecond);

void Evaluate(benchmark::State& state) {
    const Bavolta::Beginner::EngineBoard board = MidGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelOneEngine::Evaluate(board, board.sideToMove, 0));
    }
}
BENCHMARK(Evaluate);

}  // namespace

int main(int argc, char** argv) {
    int games = 10;
    std::uint32_t seed = 1;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
            games = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            rest.push_back(argv[i]);
        }
    }
    RunMatch("Lv.1 vs Lv.0", true, games, seed);
    RunMatch("Lv.1 vs itself", false, games, seed);

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
