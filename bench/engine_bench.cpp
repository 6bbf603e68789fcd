// Engine match runner: plays seeded games between any two engines of the project through the
// engine interface, as the program calls them (Initialize, Think with the opponent's last move,
// Finalize; every move judged by the kit's Game::Play, an illegal move or no move being a
// resignation), and reports per engine the number of moves and the median, 95th percentile and
// maximum time of a Think, and the results.
//
//   engine_bench                       the built-in engine against itself (--games games), then
//                                      every plug-in built beside this program against it
//   engine_bench --black E --white E   one match; E is "builtin" or the path of a plug-in
//   options: --games N (20), --plugin-games N (4), --seed S (1), --moves (print each game)
//   engine_bench --benchmark_...       Google Benchmark: one seeded self-play game per iteration
//
// Game g of a run reseeds the built-in engines' generator with (S + g) * 2654435761 after both
// engines are created, so the built-in engine plays the same games every run. The plug-ins seed
// their own generators from the clock; their games vary unless they draw nothing.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/match_statistics.h"
#include "engine/builtin_engine.h"
#include "engine/random.h"
#include "kit/engine_binding.h"
#include "kit/game.h"
#include "kit/rule_desc.h"
#include "platform/shared_library.h"

namespace {

using Bavolta::Game;
using Bavolta::Bench::GameSeed;
using Bavolta::Bench::Percentile;

constexpr const char* BuiltinName = "builtin";
// A game that runs this long has gone wrong: the board holds 361 points.
constexpr int MaxPlies = 1000;

// An engine record with the label the report uses and the library it came from, if any.
struct Engine {
    std::string label;
    BAVOLTA_AI_DESC desc{};
    Bavolta::Platform::LibraryHandle library = nullptr;
};

bool OpenEngine(const std::string& what, Engine& engine) {
    if (what == BuiltinName) {
        engine.label = BuiltinName;
        Bavolta::GetBuiltinEngine(&engine.desc);
        return true;
    }
    const std::string path = std::filesystem::absolute(what).string();
    std::string error;
    engine.library = Bavolta::Platform::LoadLibrary(path, &error);
    if (engine.library == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (BindEngine(&engine.desc, engine.library) == 0) {
        std::fprintf(stderr, "%s lacks a required export\n", path.c_str());
        Bavolta::Platform::CloseLibrary(engine.library);
        engine.library = nullptr;
        return false;
    }
    engine.label = std::filesystem::path(path).filename().string();
    return true;
}

void CloseEngine(Engine& engine) {
    Bavolta::Platform::CloseLibrary(engine.library);
    engine.library = nullptr;
}

struct EngineStats {
    std::vector<double> thinkMs;
    int wins = 0;
    int losses = 0;
    int resignations = 0;
    int unfinished = 0;
};

struct GameRecord {
    std::string result;  // "B+7", "W+R", "unfinished"
    std::string moves;   // two letters a move, 'a' + x and 'a' + y
};

// Plays one game; the Think times go into the stats of the engine that thought.
GameRecord PlayGame(const Engine& black, const Engine& white, std::uint32_t seed, int logFd,
                    std::map<std::string, EngineStats>& stats) {
    BAVOLTA_RULE_DESC rule;
    InitRuleDesc(&rule);
    const Engine* engines[2] = {&black, &white};
    BAVOLTA_AI_HANDLE handles[2] = {black.desc.Initialize(&rule, Game::Black, logFd),
                                    white.desc.Initialize(&rule, Game::White, logFd)};
    // Each built-in engine's creation reseeds the shared generator from the clock.
    Bavolta::SeedRandom(seed);

    GameRecord record{"unfinished", {}};
    if (handles[0] == nullptr || handles[1] == nullptr) {
        record.result = handles[0] == nullptr ? "W+R" : "B+R";
    }
    Game game;
    BAVOLTA_MOVE last{0, 0};
    for (int ply = 0; ply < MaxPlies && record.result == "unfinished"; ++ply) {
        const int side = game.GetTurn() == Game::Black ? 0 : 1;
        const char* mover = side == 0 ? "B" : "W";
        const char* other = side == 0 ? "W" : "B";
        BAVOLTA_MOVE move{0, 0};
        const auto start = std::chrono::steady_clock::now();
        const int answered =
            engines[side]->desc.Think(handles[side], &move, ply == 0 ? nullptr : &last, logFd);
        const auto stop = std::chrono::steady_clock::now();
        stats[engines[side]->label].thinkMs.push_back(
            std::chrono::duration<double, std::milli>(stop - start).count());
        const Game::CheckResult check =
            answered != 0 ? game.Play(move.x, move.y) : Game::MoveOccupied;
        if (check > Game::MoveWins) {
            record.result = std::string(other) + "+R";
            break;
        }
        record.moves += static_cast<char>('a' + move.x);
        record.moves += static_cast<char>('a' + move.y);
        if (check == Game::MoveWins) record.result = std::string(mover) + "+7";
        last = move;
    }
    for (int side = 0; side < 2; ++side) {
        if (handles[side] != nullptr) engines[side]->desc.Finalize(handles[side], logFd);
    }

    const bool blackWon = record.result[0] == 'B';
    const bool resigned = record.result.size() == 3 && record.result[2] == 'R';
    if (record.result == "unfinished") {
        stats[black.label].unfinished++;
        stats[white.label].unfinished++;
    } else {
        const Engine& winner = blackWon ? black : white;
        const Engine& loser = blackWon ? white : black;
        stats[winner.label].wins++;
        stats[loser.label].losses++;
        if (resigned) stats[loser.label].resignations++;
    }
    return record;
}

void PrintStats(const std::map<std::string, EngineStats>& stats) {
    std::printf("%-16s %7s %10s %10s %10s %6s %6s %6s %6s\n", "engine", "moves", "median ms",
                "p95 ms", "max ms", "wins", "losses", "resign", "unfin");
    for (const auto& [label, s] : stats) {
        const double maxMs =
            s.thinkMs.empty() ? 0 : *std::max_element(s.thinkMs.begin(), s.thinkMs.end());
        std::printf("%-16s %7zu %10.3f %10.3f %10.3f %6d %6d %6d %6d\n", label.c_str(),
                    s.thinkMs.size(), Percentile(s.thinkMs, 0.5), Percentile(s.thinkMs, 0.95),
                    maxMs, s.wins, s.losses, s.resignations, s.unfinished);
    }
}

struct Options {
    std::string black;
    std::string white;
    int games = 20;
    int pluginGames = 4;
    std::uint32_t seed = 1;
    bool printMoves = false;
};

// Plays `games` games; with `alternate` the two engines swap colours after every game.
void RunMatch(const Engine& first, const Engine& second, int games, bool alternate,
              const Options& options, int logFd) {
    std::printf("== %s vs %s, %d games, seed %u%s\n", first.label.c_str(), second.label.c_str(),
                games, options.seed, alternate ? ", colours alternate" : "");
    std::map<std::string, EngineStats> stats;
    for (int g = 0; g < games; ++g) {
        const bool swap = alternate && g % 2 == 1;
        const Engine& black = swap ? second : first;
        const Engine& white = swap ? first : second;
        const GameRecord record = PlayGame(black, white, GameSeed(options.seed, g), logFd, stats);
        if (options.printMoves) {
            std::printf("game %d (%s black): %s:%s\n", g, black.label.c_str(),
                        record.result.c_str(), record.moves.c_str());
        }
    }
    PrintStats(stats);
    std::printf("\n");
}

std::filesystem::path ProgramDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--black" && hasValue) {
            options.black = argv[++i];
        } else if (arg == "--white" && hasValue) {
            options.white = argv[++i];
        } else if (arg == "--games" && hasValue) {
            options.games = std::atoi(argv[++i]);
        } else if (arg == "--plugin-games" && hasValue) {
            options.pluginGames = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--moves") {
            options.printMoves = true;
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return false;
        }
    }
    if (options.black.empty() != options.white.empty()) {
        std::fprintf(stderr, "--black and --white go together\n");
        return false;
    }
    return true;
}

int RunMatches(const Options& options) {
    const int logFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (!options.black.empty()) {
        Engine black;
        Engine white;
        if (!OpenEngine(options.black, black) || !OpenEngine(options.white, white)) return 1;
        RunMatch(black, white, options.games, false, options, logFd);
        CloseEngine(black);
        CloseEngine(white);
    } else {
        Engine builtin;
        OpenEngine(BuiltinName, builtin);
        RunMatch(builtin, builtin, options.games, false, options, logFd);
        for (const char* name : {"aiSample.so", "aiBeginner.so", "aiStrong.so"}) {
            const std::filesystem::path path = ProgramDirectory() / name;
            if (!std::filesystem::exists(path)) {
                std::printf("== %s not built: skipped\n\n", name);
                continue;
            }
            Engine plugin;
            if (!OpenEngine(path.string(), plugin)) continue;
            RunMatch(plugin, builtin, options.pluginGames, true, options, logFd);
            CloseEngine(plugin);
        }
    }
    if (logFd >= 0) close(logFd);
    return 0;
}

// One whole seeded game of the built-in engine against itself per iteration.
void BM_BuiltinSelfPlayGame(benchmark::State& state) {
    Engine builtin;
    OpenEngine(BuiltinName, builtin);
    std::map<std::string, EngineStats> stats;
    int game = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayGame(builtin, builtin, GameSeed(1, game), -1, stats));
        game = (game + 1) % 20;
    }
    state.counters["thinks"] = benchmark::Counter(
        static_cast<double>(stats[BuiltinName].thinkMs.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuiltinSelfPlayGame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark", 11) == 0) {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        }
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    return RunMatches(options);
}
