// "コンピュータ Lv.1" speed, the engine beside the first search kept as the reference (in
// reference/aiBeginner), measured in the same run on the same positions.
//
//   beginner_bench [--games N (100)] [--seed S (1)] [--crowded N (20)] [--crowded-reference]
//                  [--benchmark_...]
//
// 1. Matches: N seeded games of Lv.1 against "コンピュータ Lv.0" (colours alternating) and N of
//    Lv.1 against itself, through the engine's own entry (TakeTurn, the call behind the
//    plug-in's BavoltaThink), every move judged by the kit's Game::Play. At every turn of Lv.1
//    the reference takes the same turn from the same position and the same generator state; the
//    bench reports any difference in the move, the answer, the generator's next draw or the
//    depth limit. Both libraries read a clock that stands still, so the rule "a search of 11 s or
//    more lowers the depth to 2" treats them alike whatever the machine's load.
// 2. Crowded boards: N positions of 100 to 250 scattered stones (reference/crowded_positions.h),
//    one Think each; the reference thinks on them too with --crowded-reference (seconds each).
// 3. Google Benchmark: one root search on the position after 40 seeded self-play moves, by the
//    engine and by the reference, and one whole-board leaf evaluation.
//
// Times are the thinking thread's CPU time (CLOCK_THREAD_CPUTIME_ID), so other work on the
// machine does not count; the wall time is printed beside them. Game g seeds both Lv.1 libraries
// and the built-in engine with (S + g) * 2654435761; the digest of all moves printed per match
// changes when any move choice changes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <vector>

#include "bench/match_statistics.h"
#include "engine/builtin_engine.h"
#include "engine/random.h"
#include "kit/game.h"
#include "kit/rule_desc.h"
#include "plugins/aiBeginner/level_one_engine.h"
#include "plugins/aiBeginner/library_state.h"
#include "reference/aiBeginner/level_one_engine.h"
#include "reference/aiBeginner/library_state.h"
#include "reference/aiBeginner/reference_level_one.h"
#include "reference/aiBeginner/to_reference.h"
#include "reference/crowded_positions.h"

namespace {

using Bavolta::Game;
using Bavolta::Beginner::EngineBoard;
using Bavolta::Beginner::LevelOneEngine;
using Bavolta::Bench::GameSeed;
using Bavolta::Bench::Percentile;

constexpr int MaxPlies = 361;

double ThreadCpuMs() { return Bavolta::Bench::ClockMs(CLOCK_THREAD_CPUTIME_ID); }

double WallMs() { return Bavolta::Bench::ClockMs(CLOCK_MONOTONIC); }

std::uint64_t StoppedClock() { return 0; }

// Both Lv.1 libraries as if just loaded with `seed`, their clocks stopped.
void ResetBoth(std::uint32_t seed) {
    Bavolta::Beginner::ResetSharedState(seed);
    Bavolta::BeginnerReference::ResetSharedState(seed);
    Bavolta::Beginner::SharedState().clock = &StoppedClock;
    Bavolta::BeginnerReference::SharedState().clock = &StoppedClock;
}

int NextDraw() {
    Bavolta::Beginner::Random15 copy = Bavolta::Beginner::SharedState().random;
    return copy.Draw();
}

// Think times of one engine: thread CPU time and wall time, in milliseconds.
struct ThinkTimes {
    std::vector<double> cpu;
    std::vector<double> wall;

    template <class Think>
    int Time(Think think) {
        const double cpu0 = ThreadCpuMs();
        const double wall0 = WallMs();
        const int answer = think();
        cpu.push_back(ThreadCpuMs() - cpu0);
        wall.push_back(WallMs() - wall0);
        return answer;
    }
    double Total() const { return std::accumulate(cpu.begin(), cpu.end(), 0.0); }
    void Print(const char* who) const {
        std::printf(
            "  %-10s %5zu Thinks  total %9.1f ms  median %7.2f  p95 %7.2f  max %8.2f ms"
            "   (wall: p95 %7.2f  max %8.2f ms)\n",
            who, cpu.size(), Total(), Percentile(cpu, 0.5), Percentile(cpu, 0.95),
            cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end()), Percentile(wall, 0.95),
            wall.empty() ? 0.0 : *std::max_element(wall.begin(), wall.end()));
    }
};

struct MatchStats {
    ThinkTimes engine;
    ThinkTimes reference;
    int differences = 0;
    int beginnerWins = 0;
    int beginnerLosses = 0;
    int unfinished = 0;
    std::uint64_t digest = 1469598103934665603u;  // FNV-1a over every move played
};

// Lv.1 taking its turns twice: the engine, whose moves are played, and the reference beside it.
class LevelOnePair {
  public:
    LevelOnePair() {
        BAVOLTA_RULE_DESC rule;
        InitRuleDesc(&rule);
        reference = Bavolta::BeginnerReference::Initialize(&rule, 0, -1);
    }
    ~LevelOnePair() { Bavolta::BeginnerReference::Finalize(reference, -1); }

    int Think(BAVOLTA_MOVE* move, const BAVOLTA_MOVE* last, MatchStats& stats) {
        BAVOLTA_MOVE referenceMove{-1, -1};
        const int referenceAnswer = stats.reference.Time(
            [&] { return Bavolta::BeginnerReference::Think(reference, &referenceMove, last, -1); });
        const int answer = stats.engine.Time([&] { return engine.TakeTurn(move, last, -1); });
        const bool same =
            answer == referenceAnswer &&
            (answer == 0 || (move->x == referenceMove.x && move->y == referenceMove.y)) &&
            NextDraw() == Bavolta::BeginnerReference::PeekNextDraw() &&
            Bavolta::Beginner::SharedState().depthLimit == Bavolta::BeginnerReference::DepthLimit();
        if (!same) {
            stats.differences++;
            std::printf("  DIFFERENT at move %d: (%d, %d) against the reference's (%d, %d)\n",
                        engine.board.moveCount, move->x, move->y, referenceMove.x, referenceMove.y);
        }
        return answer;
    }

  private:
    LevelOneEngine engine;
    BAVOLTA_AI_HANDLE reference = nullptr;
};

// One side of a game: Lv.1 (with its reference) or the built-in engine.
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
    int Think(BAVOLTA_MOVE* move, const BAVOLTA_MOVE* last, MatchStats& stats) {
        return builtin ? Bavolta::AIThink(handle, move, last, -1)
                       : beginner.Think(move, last, stats);
    }
    bool IsBeginner() const { return !builtin; }

  private:
    bool builtin;
    BAVOLTA_AI_HANDLE handle = nullptr;
    LevelOnePair beginner;
};

void PlayGame(bool blackBuiltin, bool whiteBuiltin, std::uint32_t seed, MatchStats& stats) {
    Player black(blackBuiltin);
    Player white(whiteBuiltin);
    black.Start(Game::Black);
    white.Start(Game::White);
    Bavolta::SeedRandom(seed);
    ResetBoth(seed);
    Player* players[2] = {&black, &white};

    Game game;
    BAVOLTA_MOVE last{0, 0};
    for (int ply = 0; ply < MaxPlies; ++ply) {
        Player& mover = *players[game.GetTurn() == Game::Black ? 0 : 1];
        BAVOLTA_MOVE move{0, 0};
        const int answered = mover.Think(&move, ply == 0 ? nullptr : &last, stats);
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
    std::printf("%s, %d games:", title, games);
    if (againstBuiltin)
        std::printf(" Lv.1 won %d lost %d", stats.beginnerWins, stats.beginnerLosses);
    std::printf("  unfinished %d  digest %016llx  differences %d\n", stats.unfinished,
                static_cast<unsigned long long>(stats.digest), stats.differences);
    stats.reference.Print("reference");
    stats.engine.Print("engine");
    std::printf("  total Think time: reference / engine = %.1f\n",
                stats.reference.Total() / std::max(stats.engine.Total(), 1e-9));
}

// Crowded boards of 100 to 250 stones, one Think of the side to move on each.
void RunCrowded(int positions, bool withReference) {
    ThinkTimes engineTimes;
    ThinkTimes referenceTimes;
    int differences = 0;
    for (int i = 0; i < positions; ++i) {
        const int stones = 100 + 150 * i / std::max(positions - 1, 1);
        LevelOneEngine engine;
        Bavolta::BeginnerReference::LevelOneEngine reference;
        for (const BAVOLTA_MOVE& move : Bavolta::Bench::CrowdedPosition(1000u + i, stones)) {
            engine.board.Play(move.x, move.y);
            reference.board.Play(move.x, move.y);
        }
        ResetBoth(static_cast<std::uint32_t>(i));
        BAVOLTA_MOVE move{-1, -1};
        BAVOLTA_MOVE referenceMove{-1, -1};
        engineTimes.Time([&] { return engine.Think(&move, -1); });
        if (withReference) {
            referenceTimes.Time([&] { return reference.Think(&referenceMove, -1); });
            differences += move.x != referenceMove.x || move.y != referenceMove.y ||
                           NextDraw() != Bavolta::BeginnerReference::PeekNextDraw();
        }
    }
    std::printf("Crowded boards, %d positions of 100-250 stones:", positions);
    if (withReference) std::printf("  differences %d", differences);
    std::printf("\n");
    if (withReference) referenceTimes.Print("reference");
    engineTimes.Print("engine");
}

// A mid-game position: 40 seeded self-play moves of Lv.1, white to move next.
EngineBoard MidGame() {
    Bavolta::Beginner::ResetSharedState(1234);
    LevelOneEngine engine;
    BAVOLTA_MOVE move{};
    while (engine.board.moveCount < 40) engine.TakeTurn(&move, nullptr, -1);
    return engine.board;
}

void RootSearch(benchmark::State& state) {
    const EngineBoard board = MidGame();
    for (auto _ : state) {
        Bavolta::Beginner::ResetSharedState(1);
        benchmark::DoNotOptimize(LevelOneEngine::Search(board));
    }
}
BENCHMARK(RootSearch)->Unit(benchmark::kMillisecond);

void ReferenceRootSearch(benchmark::State& state) {
    const EngineBoard board = MidGame();
    const Bavolta::BeginnerReference::EngineBoard copy = Bavolta::Beginner::ToReference(board);
    for (auto _ : state) {
        Bavolta::BeginnerReference::ResetSharedState(1);
        benchmark::DoNotOptimize(
            Bavolta::BeginnerReference::LevelOneEngine::Search(copy, 0.0, 2147483647));
    }
}
BENCHMARK(ReferenceRootSearch)->Unit(benchmark::kMillisecond);

void Evaluate(benchmark::State& state) {
    const EngineBoard board = MidGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelOneEngine::Evaluate(board, board.sideToMove, 0));
    }
}
BENCHMARK(Evaluate);

}  // namespace

int main(int argc, char** argv) {
    int games = 100;
    int crowded = 20;
    bool crowdedReference = false;
    std::uint32_t seed = 1;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
            games = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--crowded") == 0 && i + 1 < argc) {
            crowded = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--crowded-reference") == 0) {
            crowdedReference = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (games > 0) {
        RunMatch("Lv.1 vs Lv.0", true, games, seed);
        RunMatch("Lv.1 vs itself", false, games, seed);
    }
    if (crowded > 0) RunCrowded(crowded, crowdedReference);
    std::fflush(stdout);

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
