/*
 * Keeps one game per handle under its own copy of the rule record and answers each turn with the
 * first legal inner point, scanning row by row from the top. Think must receive the opponent's
 * moves to keep that game in step. The check codes of the last scan stay in debugMap for Debug.
 */
#include "plugins/aiSample/sample_engine.h"

#include <cstring>

SampleEngine::SampleEngine(const BAVOLTA_RULE_DESC* rule, int colour) : colour(colour) {
    // The game gets a pointer to this member copy, not to the caller's record.
    std::memcpy(&this->rule, rule, sizeof this->rule);
    game.SetRule(&this->rule);
    std::memset(debugMap, PointMapNone, sizeof debugMap);
}

int SampleEngine::Think(BAVOLTA_MOVE* out, const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE) {
    if (lastMove != nullptr) game.Play(lastMove->x, lastMove->y);
    std::memset(debugMap, PointMapNone, sizeof debugMap);

    // With outer 2 the scan runs x and y over 2..16.
    const int outer = rule.outerInvalidLines;
    const auto me = static_cast<Bavolta::Game::EBlackOrWhite>(colour);
    for (int y = outer; y <= 18 - outer; ++y) {
        for (int x = outer; x <= 18 - outer; ++x) {
            const Bavolta::Game::CheckResult code = game.CheckMove(game.GetBoard(), x, y, me);
            // Points after the chosen one keep PointMapNone.
            debugMap[y * 19 + x] = static_cast<signed char>(code);
            if (code == Bavolta::Game::MoveOk || code == Bavolta::Game::MoveWins) {
                out->x = x;
                out->y = y;
                game.Play(x, y);
                return 1;
            }
        }
    }
    return 0;
}

int SampleEngine::Undo(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE) {
    // The host sends no Undo to an empty game; one that comes anyway changes nothing.
    if (game.CountMove() != 0) game.Undo();
    const Bavolta::Game::Move last = game.GetLastMove();
    out->x = last.x;
    out->y = last.y;
    return 1;
}

int SampleEngine::Debug(signed char* map, int index, BAVOLTA_LOG_HANDLE) const {
    if (index != 0) return 0;
    std::memcpy(map, debugMap, sizeof debugMap);
    return 1;
}
