// build/bin/aiStrong.so as the program sees it: bound through BindEngine and played against the
// other engines, every move judged by the program's own kit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "kit/engine_binding.h"
#include "kit/game.h"
#include "kit/rule_desc.h"
#include "platform/shared_library.h"
#include "tests/plugins/engine_host.h"
#include "tests/plugins/odd_calls.h"
#ifdef HAVE_BUILTIN_ENGINE
#include "engine/builtin_engine.h"
#include "engine/random.h"
#endif

namespace Bavolta {
namespace {

// A bound plug-in library, released at the end of the test.
class Plugin {
  public:
    // The descriptor is zeroed before binding, and `bound` is true only when the library loaded
    // and BindEngine answered 1. Each test asserts `bound` before it calls through `desc`.
    explicit Plugin(const char* path) : library(Platform::LoadLibrary(path)) {
        std::memset(&desc, 0, sizeof desc);
        bound = library != nullptr && BindEngine(&desc, library) == 1;
    }
    ~Plugin() { Platform::CloseLibrary(library); }
    // Copying is disabled so that each loaded library is closed by exactly one destructor.
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    Platform::LibraryHandle library;
    BAVOLTA_AI_DESC desc;
    bool bound;
};

// The null device stands for a log window.
class NullLog {
  public:
    // Every plugin call receives this descriptor as its log. O_CLOEXEC keeps it from being
    // inherited by child processes.
    NullLog() : fd(open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
    ~NullLog() { close(fd); }
    const int fd;
};

using PluginTesting::StandardRule;

TEST(StrongPluginTest, BindsWithItsNameVersionsAndNoDebugMaps) {
    Plugin plugin(STRONG_PLUGIN_PATH);
    ASSERT_TRUE(plugin.bound);
    // The array holds the name's bytes plus the terminating zero, 18 bytes in all, and both
    // comparisons cover every one of them.
    const char expected[18] = "\x83\x52\x83\x93\x83\x73\x83\x85\x81\x5b\x83\x5e Lv.2";
    EXPECT_EQ(std::memcmp(plugin.desc.name, expected, sizeof expected), 0);
    EXPECT_EQ(plugin.desc.firstVersion, 100);
    EXPECT_EQ(plugin.desc.lastVersion, 100);
    // With debugCount at 0 no debug maps are offered, yet Debug must still be present, answer 0
    // and leave the map alone.
    EXPECT_EQ(plugin.desc.debugCount, 0);
    ASSERT_NE(plugin.desc.Undo, nullptr);
    ASSERT_NE(plugin.desc.Debug, nullptr);

    auto getName = reinterpret_cast<BAVOLTA_GETNAME_PROC>(
        Platform::FindSymbol(plugin.library, "BavoltaGetName"));
    char name[32];
    // Filling the buffer with 'z' shows how far GetName writes: byte 18 must still be 'z'.
    std::memset(name, 'z', sizeof name);
    EXPECT_EQ(getName(name), 0);
    EXPECT_EQ(std::memcmp(name, expected, sizeof expected), 0);
    EXPECT_EQ(name[18], 'z');  // 18 bytes written, no more

    NullLog log;
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(&rule, Game::Black, log.fd);
    ASSERT_NE(handle, nullptr);
    PointMap map;
    std::memset(map, PointMapNone, sizeof map);
    EXPECT_EQ(plugin.desc.Debug(handle, map, 0, log.fd), 0);
    for (signed char cell : map) ASSERT_EQ(cell, PointMapNone);
    EXPECT_EQ(plugin.desc.Finalize(handle, log.fd), 1);
    // Finalize also answers 1 for a null handle. The loop in the next test depends on this, since
    // it finalizes refused handles too.
    EXPECT_EQ(plugin.desc.Finalize(nullptr, log.fd), 1);
}

TEST(StrongPluginTest, InitializeJudgesTheRuleRecordAndTheColour) {
    Plugin plugin(STRONG_PLUGIN_PATH);
    ASSERT_TRUE(plugin.bound);
    NullLog log;
    BAVOLTA_RULE_DESC custom = StandardRule();
    // Each variant copies the standard rule and changes one field: version 99 turns the record
    // into a custom rule, and version 101 is newer than the engine's last version.
    custom.version = 99;
    BAVOLTA_RULE_DESC tooNew = StandardRule();
    tooNew.version = 101;
    BAVOLTA_RULE_DESC badCustom = custom;
    badCustom.lineLength = 14;
    // Valid custom rules that the engine's game, always under the standard rule, cannot play.
    BAVOLTA_RULE_DESC customFive = custom;
    customFive.lineLength = 5;
    customFive.outerInvalidLines = 0;
    BAVOLTA_RULE_DESC customOuterThree = custom;
    customOuterThree.outerInvalidLines = 3;
    const BAVOLTA_RULE_DESC standard = StandardRule();

    struct Case {
        const char* name;
        const BAVOLTA_RULE_DESC* rule;
        int colour;
        bool accepted;
    } cases[] = {
        {"standard", &standard, Game::Black, true},
        {"standard", &standard, Game::White, true},
        {"version 99 with the standard values", &custom, Game::White, true},
        {"none", nullptr, Game::Black, false},
        {"version 101", &tooNew, Game::Black, false},
        {"custom 14, 2", &badCustom, Game::Black, false},
        {"custom 5, 0", &customFive, Game::Black, false},
        {"custom 7, 3", &customOuterThree, Game::White, false},
        {"standard", &standard, 0, false},
        {"standard", &standard, 3, false},
    };
    // Every handle is passed to Finalize, whether Initialize accepted it or not. Colours 0 and 3
    // lie outside Black and White and must be refused.
    for (const Case& c : cases) {
        BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(c.rule, c.colour, log.fd);
        EXPECT_EQ(handle != nullptr, c.accepted) << c.name << ", colour " << c.colour;
        plugin.desc.Finalize(handle, log.fd);
    }
}

TEST(StrongPluginTest, NullArgumentsAnswerZero) {
    Plugin plugin(STRONG_PLUGIN_PATH);
    ASSERT_TRUE(plugin.bound);
    const auto getName = reinterpret_cast<BAVOLTA_GETNAME_PROC>(
        Platform::FindSymbol(plugin.library, "BavoltaGetName"));
    // A null name buffer must answer 0 rather than write anywhere.
    EXPECT_EQ(getName(nullptr), 0);
    NullLog log;
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(&rule, Game::Black, log.fd);
    ASSERT_NE(handle, nullptr);
    PluginTesting::ExpectNullArgumentsAnswerZero(plugin.desc, handle, log.fd);
    plugin.desc.Finalize(handle, log.fd);
}

// A last move far off the board is refused by the engine's game; marking its neighbourhood must
// not overflow (the sanitizer build traps that). The engine then opens as if nothing was played.
TEST(StrongPluginTest, LastMoveFarOffTheBoardIsPassedOver) {
    Plugin plugin(STRONG_PLUGIN_PATH);
    ASSERT_TRUE(plugin.bound);
    NullLog log;
    const BAVOLTA_RULE_DESC rule = StandardRule();
    // Each last move puts one coordinate at INT_MAX or INT_MIN, where the neighbourhood steps
    // around it would leave the int range.
    for (const BAVOLTA_MOVE last : {BAVOLTA_MOVE{5, INT_MAX}, BAVOLTA_MOVE{INT_MAX, 5},
                                    BAVOLTA_MOVE{INT_MIN, 5}, BAVOLTA_MOVE{5, INT_MIN}}) {
        BAVOLTA_AI_HANDLE handle = plugin.desc.Initialize(&rule, Game::White, log.fd);
        ASSERT_NE(handle, nullptr);
        // The output starts off the board, so an answer that never writes it fails the range check
        // below.
        BAVOLTA_MOVE move{-1, -1};
        EXPECT_EQ(plugin.desc.Think(handle, &move, &last, log.fd), 1);
        // With the last move passed over, the engine opens on a board with no stones; its answer
        // must lie from 4 to 14 on both axes.
        EXPECT_TRUE(move.x >= 4 && move.x <= 14 && move.y >= 4 && move.y <= 14)
            << "(" << move.x << ", " << move.y << ") after (" << last.x << ", " << last.y << ")";
        plugin.desc.Finalize(handle, log.fd);
    }
}

// One side of a game: an engine record and its handle.
struct Player {
    BAVOLTA_AI_DESC desc;
    BAVOLTA_AI_HANDLE handle = nullptr;
};

// `winner` is set only by a MoveWins result. `resigned` is set by a missing move or a refused one,
// and `illegal` by the refused one alone. `moves` is the move count when the game stopped.
struct Outcome {
    Game::EBlackOrWhite winner = Game::None;
    Game::EBlackOrWhite resigned = Game::None;
    Game::EBlackOrWhite illegal = Game::None;  // resigned by an illegal move
    int moves = 0;
};

// Plays one game the way the program does: Think with the opponent's last move, the answer
// judged and played by the program's own game; no move or an illegal one is a resignation.
Outcome PlayGame(Player& black, Player& white, int log) {
    const BAVOLTA_RULE_DESC rule = StandardRule();
    black.handle = black.desc.Initialize(&rule, Game::Black, log);
    white.handle = white.desc.Initialize(&rule, Game::White, log);
    // EXPECT rather than ASSERT lets the game go on, so that both Finalize calls below still run.
    EXPECT_NE(black.handle, nullptr);
    EXPECT_NE(white.handle, nullptr);
#ifdef HAVE_BUILTIN_ENGINE
    // A fixed seed keeps the built-in engine's choices the same on every run.
    SeedRandom(12345);  // the built-in engine's draws, when it plays
#endif
    Game game;
    Outcome outcome;
    // 361 is the number of board points. The cap stops a game that never ends, and
    // ExpectWholeGames then reports such a game as a failure.
    while (outcome.winner == Game::None && outcome.resigned == Game::None &&
           game.CountMove() < 361) {
        const Game::EBlackOrWhite side = game.GetTurn();
        Player& player = side == Game::Black ? black : white;
        BAVOLTA_MOVE move;
        // ThinkOnTurn hands the engine the opponent's last move from `game`; an answer of 0 means
        // no move was given, which counts as resigning.
        if (PluginTesting::ThinkOnTurn(player.desc, player.handle, game, move, log) == 0) {
            outcome.resigned = side;
            break;
        }
        const Game::CheckResult result = game.Play(move.x, move.y);
        // Results from MoveOccupied upward are refusals. Such a move both resigns and is marked
        // illegal, and the kit's game is not advanced.
        if (result >= Game::MoveOccupied) {
            outcome.resigned = outcome.illegal = side;
            break;
        }
        // A win ends the game through the loop condition, with the winning move already counted.
        if (result == Game::MoveWins) outcome.winner = side;
    }
    outcome.moves = game.CountMove();
    black.desc.Finalize(black.handle, log);
    white.desc.Finalize(white.handle, log);
    return outcome;
}

void ExpectWholeGames(BAVOLTA_AI_DESC opponent, int games) {
    Plugin strong(STRONG_PLUGIN_PATH);
    ASSERT_TRUE(strong.bound);
    NullLog log;
    for (int round = 0; round < games; ++round) {
        // Each round starts with fresh handles, since Player copies the descriptor and resets
        // `handle`.
        Player strongSide{strong.desc};
        Player otherSide{opponent};
        // The strong engine plays black in even rounds and white in odd ones, so two rounds cover
        // both colours.
        const bool strongIsBlack = round % 2 == 0;
        const Game::EBlackOrWhite strongColour = strongIsBlack ? Game::Black : Game::White;
        const Outcome outcome = strongIsBlack ? PlayGame(strongSide, otherSide, log.fd)
                                              : PlayGame(otherSide, strongSide, log.fd);
        // Only an illegal move by the strong engine fails the test; the opponent may resign or
        // play illegally without fault.
        EXPECT_NE(outcome.illegal, strongColour) << "round " << round;
        EXPECT_TRUE(outcome.winner != Game::None || outcome.resigned != Game::None)
            << "round " << round << ": no end after " << outcome.moves << " moves";
    }
}

TEST(StrongPluginGameTest, PlaysWholeGamesAgainstItself) {
    // A second Plugin on the same path gives the opponent its own descriptor, and each side
    // creates its own handle through Initialize.
    Plugin other(STRONG_PLUGIN_PATH);
    ASSERT_TRUE(other.bound);
    ExpectWholeGames(other.desc, 1);  // one game has it play both colours
}

#ifdef AISAMPLE_PLUGIN_PATH
TEST(StrongPluginGameTest, PlaysWholeGamesAgainstTheSample) {
    Plugin other(AISAMPLE_PLUGIN_PATH);
    ASSERT_TRUE(other.bound);
    ExpectWholeGames(other.desc, 2);
}
#endif

#ifdef AIBEGINNER_PLUGIN_PATH
TEST(StrongPluginGameTest, PlaysWholeGamesAgainstLevelOne) {
    Plugin other(AIBEGINNER_PLUGIN_PATH);
    ASSERT_TRUE(other.bound);
    ExpectWholeGames(other.desc, 2);
}
#endif

#ifdef HAVE_BUILTIN_ENGINE
TEST(StrongPluginGameTest, PlaysWholeGamesAgainstLevelZero) {
    // The built-in engine is bound directly, with no library to load or close.
    BAVOLTA_AI_DESC builtin;
    GetBuiltinEngine(&builtin);
    ExpectWholeGames(builtin, 2);
}
#endif

TEST(StrongPluginGameTest, UndoFollowsTheProgramsRecord) {
    Plugin strong(STRONG_PLUGIN_PATH);
    ASSERT_TRUE(strong.bound);
    NullLog log;
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = strong.desc.Initialize(&rule, Game::White, log.fd);
    ASSERT_NE(handle, nullptr);

    // A person plays black; the engine answers twice.
    Game game;
    for (const BAVOLTA_MOVE person : {BAVOLTA_MOVE{9, 9}, BAVOLTA_MOVE{9, 7}}) {
        // Each move is played on the kit's game and accepted there before the engine hears of it,
        // so both records hold the same moves.
        ASSERT_LT(game.Play(person.x, person.y), Game::MoveOccupied);
        BAVOLTA_MOVE answer;
        ASSERT_EQ(strong.desc.Think(handle, &answer, &person, log.fd), 1);
        ASSERT_LT(game.Play(answer.x, answer.y), Game::MoveOccupied);
    }
    // Taking back everything, two half-moves at a time, as the program does.
    while (game.CountMove() > 0) {
        // Each pass takes one step back on both records. The engine's Undo writes into `now` the
        // point that is then the last move, which must match the kit's record.
        game.Undo();
        BAVOLTA_MOVE now{-1, -1};
        ASSERT_EQ(strong.desc.Undo(handle, &now, log.fd), 1);
        const Game::Move last = game.GetLastMove();
        EXPECT_EQ(now.x, last.x);
        EXPECT_EQ(now.y, last.y);
    }
    // Finalize runs only when every assertion above passed, because a failed ASSERT returns from
    // the test early.
    strong.desc.Finalize(handle, log.fd);
}

}  // namespace
}  // namespace Bavolta
