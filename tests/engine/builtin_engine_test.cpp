/*
 * Exercises the built-in engine in two ways: through its C entry points on an opaque handle, and
 * through the AI class directly. Handle tests create an engine with AIInitialize, drive it with
 * AIThink, AIUndo and AIDebug, and release it with AIFinalize. Class tests build a position with
 * PlayPicture, call Think, and read the debug boards through DebugBoard. Every debug board is a
 * 361-entry array indexed y * 19 + x. Several checks expect a board to stay PointMapNone when a
 * move is decided without any scoring.
 */
#include "engine/builtin_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/ai.h"
#include "engine/random.h"
#include "kit/game.h"
#include "kit/threat_map.h"
#include "position_fixture.h"
#include "tests/plugins/odd_calls.h"

namespace Bavolta {
namespace {

using Testing::CustomRule;
using Testing::DebugBoard;
using Testing::Picture;
using Testing::PlayPicture;
using Testing::StandardRule;

// Log handle passed to every engine call in these tests; one Think call below passes the same
// value as a literal.
constexpr BAVOLTA_LOG_HANDLE NoLog = -1;

// Returns true when no entry has been set away from PointMapNone, which also holds for an empty
// vector; used to show that a debug board received no scores.
bool AllNone(const std::vector<signed char>& map) {
    for (signed char v : map) {
        if (v != PointMapNone) return false;
    }
    return true;
}

TEST(BuiltinEngine, RecordDescribesTheEngine) {
    BAVOLTA_AI_DESC desc;
    // Filling the record with 0x55 first means any field GetBuiltinEngine leaves unwritten shows
    // up as a wrong value rather than a lucky zero, and it is why the last name byte is checked
    // for a terminator.
    std::memset(&desc, 0x55, sizeof desc);
    GetBuiltinEngine(&desc);
    // "コンピュータ Lv.0" in Shift-JIS.
    EXPECT_STREQ(desc.name, "\x83\x52\x83\x93\x83\x73\x83\x85\x81\x5b\x83\x5e Lv.0");
    EXPECT_EQ(desc.name[31], '\0');
    EXPECT_EQ(desc.firstVersion, 100);
    EXPECT_EQ(desc.lastVersion, 100);
    EXPECT_EQ(desc.debugCount, 6);
    EXPECT_EQ(desc.Initialize, &AIInitialize);
    EXPECT_EQ(desc.Finalize, &AIFinalize);
    EXPECT_EQ(desc.Think, &AIThink);
    EXPECT_EQ(desc.Undo, &AIUndo);
    EXPECT_EQ(desc.Debug, &AIDebug);
}

TEST(BuiltinEngine, InitializeTakesOnlyRecordsThatCheckRuleDescAccepts) {
    BAVOLTA_RULE_DESC wrongVersion = StandardRule();
    wrongVersion.version = 101;
    struct Case {
        const char* name;
        const BAVOLTA_RULE_DESC* rule;
        bool accepted;
    };
    const BAVOLTA_RULE_DESC standard = StandardRule();
    const BAVOLTA_RULE_DESC custom = CustomRule(5, 0);
    const BAVOLTA_RULE_DESC tooLong = CustomRule(14, 0);
    // Only the record's presence, its version and its line length vary, so each rejection has a
    // single cause: a null record, version 101, or a custom line length of 14.
    const Case cases[] = {
        {"no record", nullptr, false},
        {"version 101", &wrongVersion, false},
        {"custom line length 14", &tooLong, false},
        {"standard", &standard, true},
        {"custom 5, 0", &custom, true},
    };
    for (const Case& c : cases) {
        BAVOLTA_AI_HANDLE handle = AIInitialize(c.rule, Game::White, NoLog);
        EXPECT_EQ(handle != nullptr, c.accepted) << c.name;
        // AIFinalize must answer 1 for the null handle of a rejected record as well, so the loop
        // releases every case without branching.
        EXPECT_EQ(AIFinalize(handle, NoLog), 1) << c.name;
    }
}

TEST(BuiltinEngine, NullArgumentsAnswerZero) {
    BAVOLTA_AI_DESC desc;
    GetBuiltinEngine(&desc);
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = AIInitialize(&rule, Game::Black, NoLog);
    ASSERT_NE(handle, nullptr);
    PluginTesting::ExpectNullArgumentsAnswerZero(desc, handle, NoLog);
    AIFinalize(handle, NoLog);
}

TEST(BuiltinEngine, OpensAsBlackAndHandsOutItsBoards) {
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = AIInitialize(&rule, Game::Black, NoLog);
    ASSERT_NE(handle, nullptr);
    BAVOLTA_MOVE move{0, 0};
    // With no opponent move given, the engine plays the opening move, which must fall within
    // columns 9 to 13 and rows 5 to 9.
    ASSERT_EQ(AIThink(handle, &move, nullptr, NoLog), 1);
    EXPECT_GE(move.x, 9);
    EXPECT_LE(move.x, 13);
    EXPECT_GE(move.y, 5);
    EXPECT_LE(move.y, 9);

    std::vector<signed char> map(361, PointMapNone);
    ASSERT_EQ(AIDebug(handle, map.data(), 2, NoLog), 1);
    // The opening move is decided without scoring, so board 2 keeps its PointMapNone fill.
    EXPECT_TRUE(AllNone(map)) << "OpeningMove decided: no scores";
    ASSERT_EQ(AIDebug(handle, map.data(), 0, NoLog), 1);
    // Board 0 is a legality map: every point reads MoveOk, which shows the opening move is not yet
    // on the position the boards describe.
    for (signed char v : map) EXPECT_EQ(v, Game::MoveOk) << "the boards show the empty board";

    // Ids 6 and -1 lie outside the six boards the record reports, so AIDebug must answer 0 and
    // leave the buffer alone; the fill of 7 exposes any write.
    for (int id : {6, -1}) {
        std::vector<signed char> untouched(361, 7);
        EXPECT_EQ(AIDebug(handle, untouched.data(), id, NoLog), 0) << id;
        EXPECT_EQ(untouched, std::vector<signed char>(361, 7)) << id;
    }
    AIFinalize(handle, NoLog);
}

TEST(BuiltinEngine, UndoReportsTheMoveNowLastThenZeros) {
    const BAVOLTA_RULE_DESC rule = StandardRule();
    // White replies to Black's (3, 15) with (4, 14). Each undo then reports the move that is last
    // afterwards: first Black's stone, then 0, 0 for an empty game, and still 0, 0 with a result
    // of 1 when there is nothing left to undo.
    BAVOLTA_AI_HANDLE handle = AIInitialize(&rule, Game::White, NoLog);
    const BAVOLTA_MOVE black{3, 15};
    BAVOLTA_MOVE move{-1, -1};
    ASSERT_EQ(AIThink(handle, &move, &black, NoLog), 1);
    EXPECT_EQ(move.x, 4);
    EXPECT_EQ(move.y, 14);
    ASSERT_EQ(AIUndo(handle, &move, NoLog), 1);
    EXPECT_EQ(move.x, 3);
    EXPECT_EQ(move.y, 15);
    ASSERT_EQ(AIUndo(handle, &move, NoLog), 1);
    EXPECT_EQ(move.x, 0);
    EXPECT_EQ(move.y, 0);
    ASSERT_EQ(AIUndo(handle, &move, NoLog), 1);
    EXPECT_EQ(move.x, 0);
    EXPECT_EQ(move.y, 0);
    AIFinalize(handle, NoLog);
}

TEST(BuiltinEngine, ThinkFollowsTheRuleItWasGiven) {
    struct Case {
        const char* name;
        BAVOLTA_RULE_DESC rule;
        Picture picture;
        AI::Position expected;
    };
    const Case cases[] = {
        // FindWin decides: the score board stays empty.
        {"standard: black completes seven",
         StandardRule(),
         {9, {"....XXXXXX", "", "", "", "", "", "..O.O.O.O.O.O"}},
         {3, 9}},
        {"line length 5: black completes five",
         CustomRule(5, 0),
         {9, {"...XXXX", "", "", "", "", "", "..O.O.O.O"}},
         {2, 9}},
        // Without outer lines the top row counts: the white four is blocked at its first end.
        {"line length 5, no outer lines: block on the edge",
         CustomRule(5, 0),
         {0,
          {".OOOO", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "X..X..X..X"}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI engine(c.rule, Game::Black);
        PlayPicture(engine, c.picture);
        AI::Position out{0, 0};
        ASSERT_EQ(engine.Think(out, nullptr, NoLog), 1);
        EXPECT_EQ(out, c.expected);
        EXPECT_TRUE(AllNone(DebugBoard(engine, 2)));
        // Only x is compared, which confirms that the returned move was also played on the
        // engine's own game.
        EXPECT_EQ(engine.GetLastMove().x, c.expected.x) << "the move is played on its own game";
    }
}

TEST(BuiltinEngine, BoardsDescribeThePositionAfterTheOpponentsMove) {
    AI engine(StandardRule(), Game::White);
    // Black's third stone (7, 9) arrives with Think; the white stones only balance the turns.
    PlayPicture(engine, {0,
                         {"..................O", "", "", "", "", "", "", "", "", "....XX", "", "",
                          "", "", "", "", "", "", "O"}});
    // A fixed seed makes the engine's reply, and therefore every board read below, the same on
    // each run.
    SeedRandom(1);
    const AI::Position black{7, 9};
    AI::Position out{-7, -7};
    ASSERT_EQ(engine.Think(out, &black, -1), 1);
    Board position = engine.GetBoard();
    // The engine's own reply is removed from a copy of its board, leaving the position just after
    // Black's move that boards 3 and 4 must match.
    position.Set(out.x, out.y, Game::None);

    const auto at = [](int x, int y) { return y * 19 + x; };
    const std::vector<signed char> legality = DebugBoard(engine, 0);
    EXPECT_EQ(legality[at(7, 9)], Game::MoveOccupied);
    EXPECT_EQ(legality[at(out.x, out.y)], Game::MoveOk);

    std::vector<signed char> straights(361, PointMapNone);
    // Only Black's adjacent pair (4, 9) and (5, 9) counts as a straight of 2; the stone at (7, 9)
    // stands apart behind a hole.
    straights[at(4, 9)] = straights[at(5, 9)] = 2;
    EXPECT_EQ(DebugBoard(engine, 1), straights);

    // The chosen point carries the score 99 on board 2.
    EXPECT_EQ(DebugBoard(engine, 2)[at(out.x, out.y)], 99);

    PointMap own;
    PointMap opponent;
    ThreatMap(own, position, StandardRule(), Game::White);
    ThreatMap(opponent, position, StandardRule(), Game::Black);
    EXPECT_EQ(DebugBoard(engine, 3), std::vector<signed char>(own, own + 361));
    EXPECT_EQ(DebugBoard(engine, 4), std::vector<signed char>(opponent, opponent + 361));

    // (4, 9) reaches (7, 9) across the hole (6, 9) within the window of 8.
    std::vector<signed char> virtualStraights(361, PointMapNone);
    for (int x = 4; x <= 7; ++x) virtualStraights[at(x, 9)] = 4;
    EXPECT_EQ(DebugBoard(engine, 5), virtualStraights);
}

TEST(BuiltinEngine, BoardsShowNothingBeforeTheFirstThink) {
    AI engine(StandardRule(), Game::Black);
    // Before any Think, every board from 0 up to DebugBoardCount reads PointMapNone, including the
    // legality board that later shows MoveOk.
    for (int id = 0; id < AI::DebugBoardCount; ++id) {
        EXPECT_EQ(DebugBoard(engine, id), std::vector<signed char>(361, PointMapNone)) << id;
    }
}

}  // namespace
}  // namespace Bavolta
