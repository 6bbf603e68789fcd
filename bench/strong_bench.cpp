// aiStrong ("コンピュータ Lv.2") speed against its first form (strong_reference), in one run:
//
//   strong_bench [--games N (100)] [--seed S (1)] [--crowded N (20)] [--match M] [--benchmark_...]
//
// Matches (M: "zero", "self", "one" or "all"): N seeded games each of Lv.2 against
// "コンピュータ Lv.0", against itself and against "コンピュータ Lv.1", colours alternating. Each
// Lv.2 side runs the reference engine and the plug-in's engine in step on the same moves; the host
// plays the reference's move, and every Think of the two is compared (move, root value, next draw
// of the generator) and timed in thread CPU time (CLOCK_THREAD_CPUTIME_ID) and wall time. Against
// Lv.1 the Lv.1 side likewise runs its reference (beginner_reference) beside the plug-in's engine.
// Then crowded positions (100 to 250 scattered stones, no win in one) are thought on by both. Last,
// Google Benchmark times the evaluation and one root search on a fixed mid-game position.
//
// Game g seeds every generator with (S + g) * 2654435761, so runs repeat exactly.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/match_statistics.h"
#include "engine/builtin_engine.h"
#include "engine/random.h"
#include "kit/rule_desc.h"
#include "plugins/aiBeginner/level_one_engine.h"
#include "plugins/aiBeginner/library_state.h"
#include "plugins/aiStrong/level_two_engine.h"
#include "plugins/aiStrong/self_atari_check.h"
#include "plugins/aiStrong/strong_random.h"
#include "reference/aiStrong/level_two_engine.h"
#include "reference/aiStrong/reference_level_two.h"
#include "reference/aiBeginner/reference_level_one.h"
#include "reference/crowded_positions.h"

namespace {

using Bavolta::Game;
using Bavolta::LevelTwoEngine;
using Bavolta::Bench::GameSeed;
using Bavolta::Bench::Percentile;

constexpr int MaxPlies = 361;

// Thread CPU time and wall time, in milliseconds.
struct Clock {
    double cpu = Bavolta::Bench::ClockMs(CLOCK_THREAD_CPUTIME_ID);
    double wall = Bavolta::Bench::ClockMs(CLOCK_MONOTONIC);
};

// The Think times of one engine.
struct Times {
    std::vector<double> cpu;
    std::vector<double> wall;

    void Add(const Clock& start) {
        const Clock stop;
        cpu.push_back(stop.cpu - start.cpu);
        wall.push_back(stop.wall - start.wall);
    }
    void Print(const char* label) const {
        const double total = std::accumulate(cpu.begin(), cpu.end(), 0.0);
        const double totalWall = std::accumulate(wall.begin(), wall.end(), 0.0);
        std::printf(
            "  %-18s %6zu Thinks  total %9.0f ms (wall %9.0f)  p50 %7.2f  p95 %7.2f  "
            "max %8.2f ms (wall max %8.2f)\n",
            label, cpu.size(), total, totalWall, Percentile(cpu, 0.5), Percentile(cpu, 0.95),
            cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end()),
            wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end()));
    }
};

struct MatchReport {
    Times strongReference;
    Times strongFast;
    Times beginnerReference;
    Times beginnerFast;
    int mismatches = 0;
};

int PeekStrongRandom() {
    const unsigned int state = Bavolta::StrongRandomState();
    const int next = Bavolta::DrawStrongRandom();
    Bavolta::SeedStrongRandom(state);
    return next;
}

class Side {
  public:
    virtual ~Side() = default;
    virtual int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) = 0;
};

// Lv.2: the reference and the plug-in's engine in step; the reference's move is played.
class LevelTwoSide : public Side {
  public:
    LevelTwoSide(int colour, MatchReport& report) : fast(colour), report(report) {
        BAVOLTA_RULE_DESC rule;
        reference = Bavolta::StrongReference::Initialize(InitRuleDesc(&rule), colour, -1);
    }
    ~LevelTwoSide() override { Bavolta::StrongReference::Finalize(reference, -1); }

    int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) override {
        Clock start;
        const int answered = Bavolta::StrongReference::Think(reference, &move, last, -1);
        report.strongReference.Add(start);
        BAVOLTA_MOVE own{-1, -1};
        start = Clock();
        const int fastAnswered = fast.Think(own, last);
        report.strongFast.Add(start);
        const bool searched = fast.game.CountMove() > 2;
        if (fastAnswered != answered || (answered != 0 && (own.x != move.x || own.y != move.y)) ||
            (searched && fast.rootValue != Bavolta::StrongReference::RootValue(reference)) ||
            PeekStrongRandom() != Bavolta::StrongReference::PeekRandom()) {
            ++report.mismatches;
        }
        return answered;
    }

  private:
    BAVOLTA_AI_HANDLE reference;
    LevelTwoEngine fast;
    MatchReport& report;
};

class LevelZeroSide : public Side {
  public:
    explicit LevelZeroSide(int colour) {
        BAVOLTA_RULE_DESC rule;
        handle = Bavolta::AIInitialize(InitRuleDesc(&rule), colour, -1);
    }
    ~LevelZeroSide() override { Bavolta::AIFinalize(handle, -1); }
    int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) override {
        return Bavolta::AIThink(handle, &move, last, -1);
    }

  private:
    BAVOLTA_AI_HANDLE handle;
};

// Lv.1: the plug-in's engine, and its reference beside it (whose move is played).
class LevelOneSide : public Side {
  public:
    LevelOneSide(int colour, MatchReport& report) : report(report) {
        BAVOLTA_RULE_DESC rule;
        reference = Bavolta::BeginnerReference::Initialize(InitRuleDesc(&rule), colour, -1);
    }
    ~LevelOneSide() override { Bavolta::BeginnerReference::Finalize(reference, -1); }

    int Think(BAVOLTA_MOVE& move, const BAVOLTA_MOVE* last) override {
        Clock start;
        const int answered = fast.TakeTurn(&move, last, -1);
        report.beginnerFast.Add(start);
        BAVOLTA_MOVE fastMove = move;
        start = Clock();
        const int referenceAnswered = Bavolta::BeginnerReference::Think(reference, &move, last, -1);
        report.beginnerReference.Add(start);
        if (referenceAnswered != answered || fastMove.x != move.x || fastMove.y != move.y) {
            ++report.mismatches;
        }
        return referenceAnswered;
    }

  private:
    Bavolta::Beginner::LevelOneEngine fast;
    BAVOLTA_AI_HANDLE reference;
    MatchReport& report;
};

enum class Kind { LevelZero, LevelOne, LevelTwo };

std::unique_ptr<Side> MakeSide(Kind kind, int colour, MatchReport& report) {
    switch (kind) {
        case Kind::LevelZero:
            return std::make_unique<LevelZeroSide>(colour);
        case Kind::LevelOne:
            return std::make_unique<LevelOneSide>(colour, report);
        default:
            return std::make_unique<LevelTwoSide>(colour, report);
    }
}

void PlayGame(Kind opponent, bool strongBlack, std::uint32_t seed, MatchReport& report) {
    std::unique_ptr<Side> black =
        MakeSide(strongBlack ? Kind::LevelTwo : opponent, Game::Black, report);
    std::unique_ptr<Side> white =
        MakeSide(strongBlack ? opponent : Kind::LevelTwo, Game::White, report);
    Bavolta::SeedStrongRandom(seed);
    Bavolta::StrongReference::SeedRandom(seed);
    Bavolta::SeedRandom(seed);
    Bavolta::Beginner::ResetSharedState(seed);
    Bavolta::BeginnerReference::ResetSharedState(seed);
    Game host;
    BAVOLTA_MOVE last{0, 0};
    for (int ply = 0; ply < MaxPlies; ++ply) {
        Side& mover = host.GetTurn() == Game::Black ? *black : *white;
        BAVOLTA_MOVE move{0, 0};
        if (mover.Think(move, ply == 0 ? nullptr : &last) == 0) return;
        if (host.Play(move.x, move.y) != Game::MoveOk) return;
        last = move;
    }
}

void RunMatch(const char* title, Kind opponent, int games, std::uint32_t seed) {
    MatchReport report;
    for (int g = 0; g < games; ++g) PlayGame(opponent, g % 2 == 0, GameSeed(seed, g), report);
    std::printf("%s, %d games, seed %u: %d mismatches\n", title, games, seed, report.mismatches);
    report.strongReference.Print("Lv.2 reference");
    report.strongFast.Print("Lv.2");
    if (!report.beginnerFast.cpu.empty()) {
        if (!report.beginnerReference.cpu.empty()) report.beginnerReference.Print("Lv.1 reference");
        report.beginnerFast.Print("Lv.1");
    }
    std::fflush(stdout);
}

// Crowded positions: every stone but the last set up in both engines' games as their drivers
// would have played them, then a Think with the last stone as the opponent's move.
void RunCrowded(int positions, std::uint32_t seed) {
    MatchReport report;
    for (int n = 0; n < positions; ++n) {
        const int stones = 100 + (positions > 1 ? 150 * n / (positions - 1) : 0);
        const std::vector<BAVOLTA_MOVE> moves =
            Bavolta::Bench::CrowdedPosition(GameSeed(seed, n), stones);
        const int colour = moves.size() % 2 == 0 ? Game::Black : Game::White;
        LevelTwoEngine fast(colour);
        Bavolta::StrongReference::LevelTwoEngine reference(colour);
        for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
            fast.game.PlaySelfAtari(moves[i].x, moves[i].y);
            fast.MarkProximity(moves[i].x, moves[i].y);
            reference.game.PlaySelfAtari(moves[i].x, moves[i].y);
            reference.MarkProximity(moves[i].x, moves[i].y);
        }
        BAVOLTA_MOVE referenceMove{-1, -1};
        BAVOLTA_MOVE fastMove{-1, -1};
        Clock start;
        const int referenceAnswered = reference.Think(referenceMove, &moves.back());
        report.strongReference.Add(start);
        start = Clock();
        const int fastAnswered = fast.Think(fastMove, &moves.back());
        report.strongFast.Add(start);
        if (referenceAnswered != fastAnswered || referenceMove.x != fastMove.x ||
            referenceMove.y != fastMove.y || reference.rootValue != fast.rootValue) {
            ++report.mismatches;
        }
    }
    std::printf("crowded positions (100-250 stones), %d positions, seed %u: %d mismatches\n",
                positions, seed, report.mismatches);
    report.strongReference.Print("Lv.2 reference");
    report.strongFast.Print("Lv.2");
    std::fflush(stdout);
}

// 40 random legal moves that do not win in the 11x11 middle of the board (seed 1234), every one
// marked in the proximity map as the driver marks them; the engine plays black, to move.
template <typename Engine>
void SetUpMidGame(Engine& engine) {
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

// The evaluation the search makes for each move it tries: the position one move on.
void EvaluateAfterMove(benchmark::State& state) {
    LevelTwoEngine engine(Game::Black);
    SetUpMidGame(engine);
    engine.evaluator.Load(engine.game);
    engine.game.PlaySelfAtari(9, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine.evaluator.EvaluateAfter(engine.game.GetBoard(), Game::Black));
    }
}
BENCHMARK(EvaluateAfterMove);

void ReferenceLoadAndEvaluate(benchmark::State& state) {
    Bavolta::StrongReference::LevelTwoEngine engine(Game::Black);
    SetUpMidGame(engine);
    for (auto _ : state) {
        engine.evaluator.Load(engine.game);
        benchmark::DoNotOptimize(engine.evaluator.Evaluate(Game::Black));
    }
}
BENCHMARK(ReferenceLoadAndEvaluate);

void RootSearch(benchmark::State& state) {
    LevelTwoEngine engine(Game::Black);
    SetUpMidGame(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine.MaxNode(engine.searchDepth, -engine.infinity, engine.infinity));
    }
}
BENCHMARK(RootSearch)->Unit(benchmark::kMillisecond);

void ReferenceRootSearch(benchmark::State& state) {
    Bavolta::StrongReference::LevelTwoEngine engine(Game::Black);
    SetUpMidGame(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine.MaxNode(engine.searchDepth, -engine.infinity, engine.infinity));
    }
}
BENCHMARK(ReferenceRootSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int games = 100;
    int crowded = 20;
    std::uint32_t seed = 1;
    std::string match = "all";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--games") == 0 && hasValue) {
            games = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--crowded") == 0 && hasValue) {
            crowded = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--match") == 0 && hasValue) {
            match = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    const bool benchmarksOnly = rest.size() > 1;
    if (!benchmarksOnly) {
        if (match == "all" || match == "zero")
            RunMatch("Lv.2 vs Lv.0", Kind::LevelZero, games, seed);
        if (match == "all" || match == "self")
            RunMatch("Lv.2 vs Lv.2", Kind::LevelTwo, games, seed);
        if (match == "all" || match == "one") RunMatch("Lv.1 vs Lv.2", Kind::LevelOne, games, seed);
        if (match == "all" || match == "crowded") RunCrowded(crowded, seed);
        return 0;
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
