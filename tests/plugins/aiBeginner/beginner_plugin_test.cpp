// The real aiBeginner module, loaded by its full path and bound with the kit's BindEngine as the
// program does, played through the nine exports with every move judged by the kit's game.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <future>
#include <string>
#include <thread>

#include "kit/engine_binding.h"
#include "kit/game.h"
#include "platform/shared_library.h"
#include "tests/plugins/engine_host.h"
#include "tests/plugins/odd_calls.h"

// The module seeds its tie-break generator from time() when it is loaded. This program exports
// its own time(), which comes first in the symbol lookup, so every load draws the same sequence
// and every run plays the same games: their outcome and their length do not vary between runs.
extern "C" std::time_t time(std::time_t* out) noexcept {
    constexpr std::time_t fixed = 21;  // short games, so each test takes about a second
    if (out != nullptr) {
        *out = fixed;
    }
    return fixed;
}

namespace {

using Bavolta::Game;
using PluginTesting::StandardRule;
using PluginTesting::ThinkOnTurn;

// "コンピュータ Lv.1" in Shift-JIS.
constexpr char BeginnerName[] = "\x83\x52\x83\x93\x83\x73\x83\x85\x81\x5b\x83\x5e Lv.1";

struct BoundPlugin {
    explicit BoundPlugin(const char* path) : library(Bavolta::Platform::LoadLibrary(path)) {
        bound = library != nullptr ? BindEngine(&desc, library) : 0;
    }
    ~BoundPlugin() { Close(); }
    void Close() {
        Bavolta::Platform::CloseLibrary(library);
        library = nullptr;
    }
    Bavolta::Platform::LibraryHandle library;
    BAVOLTA_AI_DESC desc{};
    int bound = 0;
};

TEST(BeginnerPlugin, BindsWithItsNameAndOffersNoDebugMap) {
    BoundPlugin plugin(AIBEGINNER_PATH);
    ASSERT_EQ(plugin.bound, 1);
    EXPECT_STREQ(plugin.desc.name, BeginnerName);
    EXPECT_EQ(plugin.desc.firstVersion, 100);
    EXPECT_EQ(plugin.desc.lastVersion, 100);
    EXPECT_EQ(plugin.desc.debugCount, 0);
    EXPECT_NE(plugin.desc.Undo, nullptr);
    EXPECT_NE(plugin.desc.Debug, nullptr);
}

TEST(BeginnerPlugin, InitializeTakesOnlyValidRecords) {
    BoundPlugin plugin(AIBEGINNER_PATH);
    ASSERT_EQ(plugin.bound, 1);
    BAVOLTA_RULE_DESC custom = StandardRule();
    custom.version = 99;
    BAVOLTA_RULE_DESC newer = StandardRule();
    newer.version = 101;
    BAVOLTA_RULE_DESC badMagic = StandardRule();
    badMagic.magic[0] = 'b';
    BAVOLTA_RULE_DESC wrongLength = StandardRule();
    wrongLength.lineLength = 6;
    // Custom rules the board cannot play: it knows line length 7 and 2 outer lines only.
    BAVOLTA_RULE_DESC customFive = custom;
    customFive.lineLength = 5;
    customFive.outerInvalidLines = 0;
    BAVOLTA_RULE_DESC customOuterOne = custom;
    customOuterOne.outerInvalidLines = 1;
    BAVOLTA_RULE_DESC customEight = custom;
    customEight.lineLength = 8;
    const BAVOLTA_RULE_DESC standard = StandardRule();
    const struct {
        const char* name;
        const BAVOLTA_RULE_DESC* rule;
        bool handle;
    } cases[] = {
        {"none", nullptr, false},
        {"standard", &standard, true},
        {"version 99 with the standard values", &custom, true},
        {"version 101", &newer, false},
        {"bad magic", &badMagic, false},
        {"line length 6", &wrongLength, false},
        {"custom 5, 0", &customFive, false},
        {"custom 7, 1", &customOuterOne, false},
        {"custom 8, 2", &customEight, false},
    };
    for (const auto& c : cases) {
        BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(c.rule, Game::Black, -1);
        EXPECT_EQ(handle != nullptr, c.handle) << c.name;
        EXPECT_EQ(plugin.desc.Finalize(handle, -1), 1) << c.name;
    }
}

TEST(BeginnerPlugin, NullArgumentsAnswerZero) {
    BoundPlugin plugin(AIBEGINNER_PATH);
    ASSERT_EQ(plugin.bound, 1);
    const auto getName = reinterpret_cast<BAVOLTA_GETNAME_PROC>(
        Bavolta::Platform::FindSymbol(plugin.library, "BavoltaGetName"));
    ASSERT_NE(getName, nullptr);
    EXPECT_EQ(getName(nullptr), 0);
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(&rule, Game::Black, -1);
    ASSERT_NE(handle, nullptr);
    testing::internal::CaptureStderr();
    PluginTesting::ExpectNullArgumentsAnswerZero(plugin.desc, handle, -1);
    // A refused Debug shows no message box either.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    plugin.desc.Finalize(handle, -1);
}

struct GameOutcome {
    Game::EBlackOrWhite winner = Game::None;
    Game::EBlackOrWhite resigned = Game::None;
    int plies = 0;
};

// Hosts one game the way the program does: each engine learns the opponent's last move from
// Think, and the host judges every answer with its own game.
GameOutcome HostGame(const BAVOLTA_AI_DESC& black, const BAVOLTA_AI_DESC& white) {
    const BAVOLTA_RULE_DESC rule = StandardRule();
    const BAVOLTA_AI_DESC* descs[3] = {nullptr, &black, &white};
    BAVOLTA_AI_HANDLE handles[3] = {nullptr, black.Initialize(&rule, Game::Black, -1),
                                    white.Initialize(&rule, Game::White, -1)};
    GameOutcome outcome;
    if (handles[1] == nullptr || handles[2] == nullptr) {
        ADD_FAILURE() << "no handle";
        return outcome;
    }
    Game host;
    while (outcome.winner == Game::None && outcome.resigned == Game::None && outcome.plies < 361) {
        const Game::EBlackOrWhite side = host.GetTurn();
        BAVOLTA_MOVE move;
        if (ThinkOnTurn(*descs[side], handles[side], host, move, -1) == 0) {
            outcome.resigned = side;
            break;
        }
        const Game::CheckResult result = host.Play(move.x, move.y);
        if (result >= Game::MoveOccupied) {
            ADD_FAILURE() << "illegal move (" << move.x << ", " << move.y << ") verdict " << result
                          << " at ply " << outcome.plies;
            outcome.resigned = side;
            break;
        }
        ++outcome.plies;
        if (result == Game::MoveWins) outcome.winner = side;
    }
    black.Finalize(handles[1], -1);
    white.Finalize(handles[2], -1);
    return outcome;
}

#ifdef AISAMPLE_PATH
TEST(BeginnerPlugin, BeatsTheSampleWithLegalMovesInBothColours) {
    BoundPlugin beginner(AIBEGINNER_PATH);
    BoundPlugin sample(AISAMPLE_PATH);
    ASSERT_EQ(beginner.bound, 1);
    ASSERT_EQ(sample.bound, 1);
    for (Game::EBlackOrWhite colour : {Game::Black, Game::White}) {
        const GameOutcome outcome = colour == Game::Black ? HostGame(beginner.desc, sample.desc)
                                                          : HostGame(sample.desc, beginner.desc);
        EXPECT_EQ(outcome.resigned, Game::None) << "Lv.1 as colour " << colour;
        EXPECT_EQ(outcome.winner, colour) << "after " << outcome.plies << " plies";
    }
}
#endif

// Both colours from one library, sharing its state, as when the program lets it play itself.
TEST(BeginnerPlugin, PlaysItselfToTheEndWithLegalMoves) {
    BoundPlugin beginner(AIBEGINNER_PATH);
    ASSERT_EQ(beginner.bound, 1);
    const GameOutcome outcome = HostGame(beginner.desc, beginner.desc);
    EXPECT_EQ(outcome.resigned, Game::None);
    EXPECT_NE(outcome.winner, Game::None) << "after " << outcome.plies << " plies";
}

TEST(BeginnerPlugin, UndoReportsTheHostsLastMove) {
    BoundPlugin plugin(AIBEGINNER_PATH);
    ASSERT_EQ(plugin.bound, 1);
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(&rule, Game::White, -1);
    ASSERT_NE(handle, nullptr);
    Game host;
    for (const BAVOLTA_MOVE& black : {BAVOLTA_MOVE{9, 9}, BAVOLTA_MOVE{5, 5}}) {
        ASSERT_LT(host.Play(black.x, black.y), Game::MoveOccupied);
        BAVOLTA_MOVE reply{};
        ASSERT_EQ(plugin.desc.Think(handle, &reply, &black, -1), 1);
        ASSERT_LT(host.Play(reply.x, reply.y), Game::MoveOccupied);
    }
    while (host.CountMove() > 0) {
        host.Undo();
        BAVOLTA_MOVE out{-1, -1};
        ASSERT_EQ(plugin.desc.Undo(handle, &out, -1), 1);
        const Game::Move last = host.GetLastMove();  // all zero once the record is empty
        EXPECT_EQ(out.x, last.x);
        EXPECT_EQ(out.y, last.y);
    }
    // Back at the start, the engine plays black's opening again.
    BAVOLTA_MOVE opening{};
    ASSERT_EQ(plugin.desc.Think(handle, &opening, nullptr, -1), 1);
    EXPECT_EQ(opening.x, 9);
    EXPECT_EQ(opening.y, 9);
    plugin.desc.Finalize(handle, -1);
}

// Without a host program to draw it, the message box text goes to standard error.
TEST(BeginnerPlugin, DebugShowsTheIndexThenTheStones) {
    BoundPlugin plugin(AIBEGINNER_PATH);
    ASSERT_EQ(plugin.bound, 1);
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(&rule, Game::White, -1);
    ASSERT_NE(handle, nullptr);
    const BAVOLTA_MOVE black{3, 8};
    BAVOLTA_MOVE reply{};
    ASSERT_EQ(plugin.desc.Think(handle, &reply, &black, -1), 1);

    PointMap map;
    std::memset(map, static_cast<unsigned char>(PointMapNone), sizeof map);
    testing::internal::CaptureStderr();
    plugin.desc.Debug(handle, map, 7, -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "7\n");
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            const int expected = x == 3 && y == 8 ? 1 : x == reply.x && y == reply.y ? 2 : 0;
            EXPECT_EQ(map[y * 19 + x], expected) << x << "," << y;
        }
    }
    plugin.desc.Finalize(handle, -1);
}

// Loading lowers every thread of this process to idle priority where the system lets it come
// back, and unloading brings every thread back to where it was, whoever runs the test.
TEST(BeginnerPlugin, UnloadingLeavesEveryThreadWhereItWas) {
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(errno, 0);

    // A second thread that waits until it is told to end, as the log readers of the program do.
    std::promise<pid_t> started;
    std::promise<void> finish;
    std::thread helper([&] {
        started.set_value(gettid());
        finish.get_future().wait();
    });
    const pid_t helperId = started.get_future().get();
    auto niceOf = [](pid_t thread) { return getpriority(PRIO_PROCESS, static_cast<id_t>(thread)); };

    BoundPlugin plugin(AIBEGINNER_PATH);
    ASSERT_NE(plugin.library, nullptr);
    const int loaded = getpriority(PRIO_PROCESS, 0);
    EXPECT_TRUE(loaded == 19 || loaded == before) << loaded;
    EXPECT_EQ(niceOf(helperId), loaded);
    plugin.Close();
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), before);
    EXPECT_EQ(niceOf(helperId), before);

    finish.set_value();
    helper.join();
}

// As an ordinary user without the right to raise a priority again (RLIMIT_NICE 0), loading
// leaves the priority alone. The test drops from root to "nobody" in a child process.
TEST(BeginnerPlugin, OrdinaryUserKeepsItsPriority) {
    errno = 0;
    if (geteuid() != 0 || getpriority(PRIO_PROCESS, 0) != 0) GTEST_SKIP() << "needs root at nice 0";
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noRaise{0, 0};
        if (setrlimit(RLIMIT_NICE, &noRaise) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
            std::_Exit(77);
        }
        void* library = dlopen(AIBEGINNER_PATH, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) std::_Exit(2);
        if (getpriority(PRIO_PROCESS, 0) != 0) std::_Exit(3);
        dlclose(library);
        std::_Exit(getpriority(PRIO_PROCESS, 0) == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become nobody here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
