// Two sample engines play a whole game against each other through the engine interface, the way
// the program hosts them: each answer is checked and played on a game of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "kit/game.h"
#include "tests/plugins/aiSample/sample_fixture.h"

namespace {

using Bavolta::Game;
using SampleTesting::BoundEngine;
using SampleTesting::LogPipe;
using SampleTesting::StandardRule;
using SampleTesting::ThinkOnTurn;

// The sample's choice, worked out on the host's game: the first legal inner point.
bool FirstLegalInnerPoint(const Game& game, BAVOLTA_MOVE& point) {
    const int outer = game.GetRule().outerInvalidLines;
    for (int y = outer; y < 19 - outer; ++y) {
        for (int x = outer; x < 19 - outer; ++x) {
            if (game.CheckMove(game.GetBoard(), x, y, game.GetTurn()) < Game::MoveOccupied) {
                point = {x, y};
                return true;
            }
        }
    }
    return false;
}

TEST(SampleGame, TwoSampleEnginesPlayAWholeGame) {
    // Both colours bind the same library, as the program does when one plug-in plays both.
    BoundEngine black(AISAMPLE_PATH);
    BoundEngine white(AISAMPLE_PATH);
    ASSERT_EQ(black.bound, 1);
    ASSERT_EQ(white.bound, 1);
    LogPipe blackLog, whiteLog;
    const BAVOLTA_RULE_DESC rule = StandardRule();
    BAVOLTA_AI_HANDLE handles[3] = {};
    handles[Game::Black] = black.desc.Initialize(&rule, Game::Black, blackLog.WriteEnd());
    handles[Game::White] = white.desc.Initialize(&rule, Game::White, whiteLog.WriteEnd());
    ASSERT_NE(handles[Game::Black], nullptr);
    ASSERT_NE(handles[Game::White], nullptr);
    const BAVOLTA_AI_DESC* descs[3] = {nullptr, &black.desc, &white.desc};
    const BAVOLTA_LOG_HANDLE logs[3] = {-1, blackLog.WriteEnd(), whiteLog.WriteEnd()};

    Game host;
    Game::CheckResult result = Game::MoveOk;
    bool resigned = false;
    int captures = 0;
    for (int ply = 0; ply < 2000 && result == Game::MoveOk && !resigned; ++ply) {
        const Game::EBlackOrWhite side = host.GetTurn();
        BAVOLTA_MOVE expected{};
        const bool hasMove = FirstLegalInnerPoint(host, expected);
        BAVOLTA_MOVE move;
        const int answer = ThinkOnTurn(*descs[side], handles[side], host, move, logs[side]);
        ASSERT_EQ(answer != 0, hasMove) << "ply " << ply;
        if (answer == 0) {
            resigned = true;
            break;
        }
        ASSERT_EQ(move.x, expected.x) << "ply " << ply;
        ASSERT_EQ(move.y, expected.y) << "ply " << ply;
        PointMap map;
        ASSERT_EQ(descs[side]->Debug(handles[side], map, 0, logs[side]), 1);
        EXPECT_EQ(map[move.y * 19 + move.x], host.CheckMove(host.GetBoard(), move.x, move.y, side));
        result = host.Play(move.x, move.y);
        ASSERT_LT(result, Game::MoveOccupied) << "ply " << ply;
        captures += host.GetLastCaptured();
    }
    EXPECT_TRUE(result == Game::MoveWins || resigned) << "the game must come to an end";
    EXPECT_GT(captures, 0);

    for (int side : {Game::Black, Game::White}) {
        EXPECT_EQ(descs[side]->Finalize(handles[side], logs[side]), 1);
    }
    const std::string lines = "lefttop(cl) AI initialized.\nlefttop(cl) AI finalized.\n";
    EXPECT_EQ(blackLog.Text(), lines);
    EXPECT_EQ(whiteLog.Text(), lines);
}

}  // namespace
