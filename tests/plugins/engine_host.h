#pragma once

#include "kit/bavolta_ai.h"
#include "kit/game.h"
#include "kit/rule_desc.h"

// What a test needs to host a plug-in engine the way the program does.
namespace PluginTesting {

inline BAVOLTA_RULE_DESC StandardRule() {
    BAVOLTA_RULE_DESC rule;
    return *InitRuleDesc(&rule);
}

// Asks the engine on turn for its move as the program does: Think learns the host's last move,
// or none before the first. `move` is (-1, -1) where the engine leaves it alone. Answers what
// Think answers.
inline int ThinkOnTurn(const BAVOLTA_AI_DESC& desc, BAVOLTA_AI_HANDLE handle,
                       const Bavolta::Game& host, BAVOLTA_MOVE& move, BAVOLTA_LOG_HANDLE log) {
    BAVOLTA_MOVE last{};
    const BAVOLTA_MOVE* lastMove = nullptr;
    if (host.CountMove() > 0) {
        last = {host.GetLastMove().x, host.GetLastMove().y};
        lastMove = &last;
    }
    move = {-1, -1};
    return desc.Think(handle, &move, lastMove, log);
}

}  // namespace PluginTesting
