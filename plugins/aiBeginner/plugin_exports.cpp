// The nine exports of the plug-in "コンピュータ Lv.1" over the engine in beginner_engine, and the
// library's load and unload notifications. Nothing else leaves this library.

#include <cstring>
#include <ctime>

#include "kit/bavolta_ai.h"
#include "kit/rule_desc.h"
#include "platform/process_priority.h"
#include "plugins/aiBeginner/engine_base.h"
#include "plugins/aiBeginner/level_one_engine.h"
#include "plugins/aiBeginner/library_state.h"

using Bavolta::Beginner::EngineBase;
using Bavolta::Beginner::LevelOneEngine;

namespace {

// "コンピュータ Lv.1" in Shift-JIS.
constexpr char EngineName[] = "\x83\x52\x83\x93\x83\x73\x83\x85\x81\x5b\x83\x5e Lv.1";

EngineBase* EngineOf(BAVOLTA_AI_HANDLE handle) { return static_cast<EngineBase*>(handle); }

// Load: a fresh state seeded from the time, and the whole host process to idle priority so the
// search never takes the machine from the user. Where the system would not let the host back up
// after the unload, its priority is left alone instead.
__attribute__((constructor)) void OnLibraryLoad() {
    Bavolta::Beginner::ResetSharedState(static_cast<std::uint32_t>(std::time(nullptr)));
    Bavolta::Platform::LowerProcessToIdlePriority();
}

__attribute__((destructor)) void OnLibraryUnload() { Bavolta::Platform::RestoreProcessPriority(); }

}  // namespace

extern "C" {

BAVOLTA_EXPORT int BavoltaGetName(char* name32) {
    if (name32 == nullptr) return 0;
    std::strncpy(name32, EngineName, 32);
    name32[31] = '\0';
    return 0;
}

BAVOLTA_EXPORT int BavoltaGetFirstVersion(void) { return BAVOLTA_INTERFACE_VERSION; }

BAVOLTA_EXPORT int BavoltaGetLastVersion(void) { return BAVOLTA_INTERFACE_VERSION; }

BAVOLTA_EXPORT BAVOLTA_AI_HANDLE BavoltaInitialize(const BAVOLTA_RULE_DESC* rule, int,
                                                   BAVOLTA_LOG_HANDLE) {
    // A custom rule would be played as the standard one, with moves the host refuses: refused.
    if (rule == nullptr || CheckRuleDesc(rule) == 0 || rule->version > 100 ||
        !HasStandardRuleValues(*rule)) {
        return nullptr;
    }
    EngineBase* engine = new LevelOneEngine;
    return engine;
}

BAVOLTA_EXPORT int BavoltaFinalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE) {
    delete EngineOf(handle);
    return 1;
}

BAVOLTA_EXPORT int BavoltaThink(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move,
                                const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || move == nullptr) {
        return 0;
    }
    return EngineOf(handle)->TakeTurn(move, lastMove, log);
}

BAVOLTA_EXPORT int BavoltaUndo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move,
                               BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || move == nullptr) {
        return 0;
    }
    return EngineOf(handle)->Undo(move, log);
}

BAVOLTA_EXPORT int BavoltaDebug(BAVOLTA_AI_HANDLE handle, signed char* map, int index,
                                BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || map == nullptr) {
        return 0;
    }
    return EngineOf(handle)->Debug(map, index, log);
}

BAVOLTA_EXPORT int BavoltaDebugCount(void) { return 0; }

}  // extern "C"
