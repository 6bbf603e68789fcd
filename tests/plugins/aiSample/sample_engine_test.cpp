/*
 * Drives the sample engine through the bound record as the host would. SampleEngineTest binds the
 * sample library and sends all log output to a LogPipe. Start initializes one colour with a rule,
 * and TearDown finalizes whatever handle Start made. The tests check that the engine picks the
 * first legal inner point, scanning rows from the top left. They check the debug map of Game check
 * codes for the points it tried, and that Undo reports the move left last, or (0, 0) when none
 * remain. They also check zero answers for no move, a refused map index and null arguments, and
 * the exact log lines of Initialize and Finalize.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "kit/game.h"
#include "kit/rule_desc.h"
#include "tests/plugins/aiSample/sample_fixture.h"
#include "tests/plugins/odd_calls.h"

namespace {

using Bavolta::Game;
using SampleTesting::BoundEngine;
using SampleTesting::LogPipe;
using SampleTesting::StandardRule;

// Exact log lines; the lifecycle tests compare the whole pipe text with their concatenation, so
// any extra line fails.
constexpr const char* kInitialized = "lefttop(cl) AI initialized.\n";
constexpr const char* kFinalized = "lefttop(cl) AI finalized.\n";

// One sample engine of one colour, started by the test, its log on a real pipe.
class SampleEngineTest : public testing::Test {
  protected:
    // An ASSERT here only leaves Start, not the calling test; gtest still records the failure.
    void Start(int colour, const BAVOLTA_RULE_DESC& rule = StandardRule()) {
        ASSERT_EQ(engine.bound, 1);
        handle = engine.desc.Initialize(&rule, colour, log.WriteEnd());
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override {
        // Finalize runs only for a handle Start obtained; TearDown runs before the members are
        // destroyed, so the library is still loaded and the pipe still open.
        if (handle != nullptr) engine.desc.Finalize(handle, log.WriteEnd());
    }
    BAVOLTA_MOVE Think(const BAVOLTA_MOVE* last) {
        // -7 is off the board, so a value left in place shows Think did not write the move.
        BAVOLTA_MOVE out{-7, -7};
        EXPECT_EQ(engine.desc.Think(handle, &out, last, log.WriteEnd()), 1);
        return out;
    }
    void DebugMap(PointMap map) {
        // Points the engine does not report keep PointMapNone; index 0 is the only map the sample
        // offers.
        std::memset(map, PointMapNone, sizeof(PointMap));
        EXPECT_EQ(engine.desc.Debug(handle, map, 0, log.WriteEnd()), 1);
    }

    BoundEngine engine{AISAMPLE_PATH};
    LogPipe log;
    BAVOLTA_AI_HANDLE handle = nullptr;
};

TEST_F(SampleEngineTest, BlackOpensAtTheFirstInnerPoint) {
    Start(Game::Black);
    const BAVOLTA_MOVE move = Think(nullptr);
    EXPECT_EQ(move.x, 2);
    EXPECT_EQ(move.y, 2);
    PointMap map;
    DebugMap(map);
    for (int i = 0; i < 361; ++i) {
        // 361 = 19 × 19 points, indexed y * 19 + x; 2 * 19 + 2 = 40 is (2, 2), the only point
        // tried on an empty board.
        EXPECT_EQ(map[i], i == 2 * 19 + 2 ? 0 : PointMapNone) << "point " << i;
    }
}

TEST_F(SampleEngineTest, WhiteAnswersBesideBlacksStoneAndUndoReportsIt) {
    Start(Game::White);
    const BAVOLTA_MOVE black{2, 2};
    const BAVOLTA_MOVE move = Think(&black);
    // Scanning from (2, 2): black holds it, so (3, 2) is the first legal point, and (4, 2) is
    // never tried and stays PointMapNone.
    EXPECT_EQ(move.x, 3);
    EXPECT_EQ(move.y, 2);
    PointMap map;
    DebugMap(map);
    EXPECT_EQ(map[2 * 19 + 2], Game::MoveOccupied);
    EXPECT_EQ(map[2 * 19 + 3], Game::MoveOk);
    EXPECT_EQ(map[2 * 19 + 4], PointMapNone);

    BAVOLTA_MOVE out{-7, -7};
    // Each Undo takes back one move and reports the move now last: without white's (3, 2) that is
    // black's (2, 2), and with the game empty it is (0, 0).
    ASSERT_EQ(engine.desc.Undo(handle, &out, log.WriteEnd()), 1);
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, 2);
    ASSERT_EQ(engine.desc.Undo(handle, &out, log.WriteEnd()), 1);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
}

TEST_F(SampleEngineTest, SuicidePointIsPassedOverWithItsCode) {
    // Black surrounds (6,2) while white fills row 2 from the left:
    //   row 1:  . . . . X .
    //   row 2:  O O O X . X      <- (6,2) is suicide for white
    //   row 3:  . . . . X .
    Start(Game::White);
    const BAVOLTA_MOVE blackMoves[] = {{6, 1}, {7, 2}, {6, 3}, {5, 2}};
    const BAVOLTA_MOVE whiteExpected[] = {{2, 2}, {3, 2}, {4, 2}, {8, 2}};
    // White's scan starts at (2, 2) each time and passes over its own earlier stones, so it fills
    // row 2 from the left until black's (5, 2) closes the ring round (6, 2).
    for (int i = 0; i < 4; ++i) {
        const BAVOLTA_MOVE move = Think(&blackMoves[i]);
        EXPECT_EQ(move.x, whiteExpected[i].x) << "move " << i;
        EXPECT_EQ(move.y, whiteExpected[i].y) << "move " << i;
    }
    PointMap map;
    DebugMap(map);
    // Index 2 * 19 + 6 is (6, 2), refused as suicide; (7, 2) is black's, and (8, 2) is the chosen
    // point.
    EXPECT_EQ(map[2 * 19 + 6], Game::MoveSuicide);
    EXPECT_EQ(map[2 * 19 + 7], Game::MoveOccupied);
    EXPECT_EQ(map[2 * 19 + 8], Game::MoveOk);
}

TEST_F(SampleEngineTest, NoLegalInnerPointIsNoMove) {
    // Custom rule with 7 outer lines: the inner area is the 5x5 block (7..11, 7..11). The engine
    // fills it from the top left, white from the bottom right, and no line can win.
    BAVOLTA_RULE_DESC rule = StandardRule();
    rule.version = 99;
    rule.lineLength = 13;
    rule.outerInvalidLines = 7;
    Start(Game::Black, rule);
    Game host;
    ASSERT_TRUE(host.SetRule(&rule));

    BAVOLTA_MOVE last{};
    const BAVOLTA_MOVE* lastMove = nullptr;
    // Black's 13 moves fill inner indices 0 to 12 from the top left. White plays index 24 down to
    // 13 at (7 + i % 5, 7 + i / 5), so 24 is (11, 11) and 13 is (10, 9), and the 25 points fill
    // with no clash.
    for (int whiteIndex = 24; host.CountMove() < 25; --whiteIndex) {
        const BAVOLTA_MOVE move = Think(lastMove);
        ASSERT_EQ(host.Play(move.x, move.y), Game::MoveOk);
        if (host.CountMove() == 25) break;
        last = {7 + whiteIndex % 5, 7 + whiteIndex / 5};
        ASSERT_EQ(host.Play(last.x, last.y), Game::MoveOk);
        lastMove = &last;
    }
    // An outer point; the engine takes it in and then finds every inner point refused.
    last = {0, 0};  // white passes to the outer area
    ASSERT_EQ(host.Play(0, 0), Game::MoveOk);

    BAVOLTA_MOVE out{-7, -7};
    // No move: the answer is 0 and out keeps its -7 sentinel.
    EXPECT_EQ(engine.desc.Think(handle, &out, &last, log.WriteEnd()), 0);
    EXPECT_EQ(out.x, -7);
    EXPECT_EQ(out.y, -7);
    PointMap map;
    DebugMap(map);
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            const bool inner = x >= 7 && x <= 11 && y >= 7 && y <= 11;
            if (inner) {
                // Each inner point was tried and refused with a code from MoveOccupied up to
                // MoveOverline, while no outer point was tried.
                EXPECT_GE(map[y * 19 + x], Game::MoveOccupied) << x << ", " << y;
                EXPECT_LE(map[y * 19 + x], Game::MoveOverline) << x << ", " << y;
            } else {
                EXPECT_EQ(map[y * 19 + x], PointMapNone) << x << ", " << y;
            }
        }
    }
}

TEST_F(SampleEngineTest, DebugOffersOnlyMapZero) {
    Start(Game::Black);
    Think(nullptr);
    PointMap map;
    std::memset(map, 0x11, sizeof map);
    // Indices 1 and -1 are refused with 0, and the map, pre-filled with 0x11, is not written.
    for (int index : {1, -1}) {
        EXPECT_EQ(engine.desc.Debug(handle, map, index, log.WriteEnd()), 0);
        for (signed char value : map) ASSERT_EQ(value, 0x11);
    }
}

// The host never takes back a move of an empty game; a stray Undo reports (0, 0) and harms nothing.
TEST_F(SampleEngineTest, UndoOfAnEmptyGameReportsZeros) {
    Start(Game::Black);
    BAVOLTA_MOVE out{-7, -7};
    EXPECT_EQ(engine.desc.Undo(handle, &out, log.WriteEnd()), 1);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    // The stray Undo left no trace: black still opens at (2, 2).
    const BAVOLTA_MOVE move = Think(nullptr);
    EXPECT_EQ(move.x, 2);
    EXPECT_EQ(move.y, 2);
}

TEST_F(SampleEngineTest, NullArgumentsAnswerZero) {
    const auto getName = reinterpret_cast<BAVOLTA_GETNAME_PROC>(
        Bavolta::Platform::FindSymbol(engine.library, "BavoltaGetName"));
    ASSERT_NE(getName, nullptr);
    // A null name buffer gets 0 even before any engine is initialized.
    EXPECT_EQ(getName(nullptr), 0);
    Start(Game::Black);
    PluginTesting::ExpectNullArgumentsAnswerZero(engine.desc, handle, log.WriteEnd());
}

TEST(SampleLifecycle, LogLinesOfInitializeAndFinalize) {
    BoundEngine engine(AISAMPLE_PATH);
    ASSERT_EQ(engine.bound, 1);
    LogPipe log;
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handle = engine.desc.Initialize(&rule, Game::Black, log.WriteEnd());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(engine.desc.Finalize(handle, log.WriteEnd()), 1);
    // Finalize of a null handle still answers 1 and writes its line, hence two finalized lines
    // below.
    EXPECT_EQ(engine.desc.Finalize(nullptr, log.WriteEnd()), 1);
    // Text closes the write end and joins the reader, so every line written is in before
    // comparing.
    EXPECT_EQ(log.Text(), std::string(kInitialized) + kFinalized + kFinalized);
}

TEST(SampleLifecycle, RefusedRuleGivesNoHandleAndNoLine) {
    BoundEngine engine(AISAMPLE_PATH);
    ASSERT_EQ(engine.bound, 1);
    LogPipe log;
    BAVOLTA_RULE_DESC rule = StandardRule();
    rule.version = 101;
    // A rule version the sample refuses, then a null rule: neither gives a handle, and nothing
    // reaches the log.
    EXPECT_EQ(engine.desc.Initialize(&rule, Game::White, log.WriteEnd()), nullptr);
    EXPECT_EQ(engine.desc.Initialize(nullptr, Game::White, log.WriteEnd()), nullptr);
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
