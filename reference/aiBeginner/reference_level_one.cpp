/*
 * Adapts LevelOneEngine to the plug-in's entry points, where the opaque handle is the engine
 * object itself. Initialize creates it, Think and Undo forward to it, and Finalize deletes it.
 * Describe builds the record that exposes these functions. PeekNextDraw and DepthLimit let tests
 * read the library's shared state.
 */
#include "reference/aiBeginner/reference_level_one.h"

#include <cstring>

#include "kit/rule_desc.h"
#include "reference/aiBeginner/level_one_engine.h"
#include "reference/aiBeginner/library_state.h"

namespace Bavolta::BeginnerReference {

namespace {
// The cast assumes the handle came from Initialize.
EngineBase* EngineOf(BAVOLTA_AI_HANDLE handle) { return static_cast<EngineBase*>(handle); }
}  // namespace

BAVOLTA_AI_HANDLE Initialize(const BAVOLTA_RULE_DESC* rule, int, BAVOLTA_LOG_HANDLE) {
    // A null rule, one that CheckRuleDesc rejects, or a version above 100 yields a null handle and
    // no engine.
    if (rule == nullptr || CheckRuleDesc(rule) == 0 || rule->version > 100) {
        return nullptr;
    }
    EngineBase* engine = new LevelOneEngine;
    return engine;
}

int Finalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE) {
    // Deleting a null handle does nothing, and the call still answers 1.
    delete EngineOf(handle);
    return 1;
}

int Think(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
          BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr) {
        return 0;
    }
    return EngineOf(handle)->TakeTurn(move, lastMove, log);
}

int Undo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr) {
        return 0;
    }
    return EngineOf(handle)->Undo(move, log);
}

BAVOLTA_AI_DESC Describe() {
    BAVOLTA_AI_DESC desc{};
    // "コンピュータ Lv.1 (reference)" in Shift-JIS.
    std::strncpy(desc.name, "\x83\x52\x83\x93\x83\x73\x83\x85\x81\x5b\x83\x5e Lv.1 (reference)",
                 sizeof desc.name - 1);
    // With equal first and last versions, only the current interface version is offered.
    desc.firstVersion = BAVOLTA_INTERFACE_VERSION;
    desc.lastVersion = BAVOLTA_INTERFACE_VERSION;
    desc.debugCount = 0;
    desc.Initialize = &Initialize;
    desc.Finalize = &Finalize;
    desc.Think = &Think;
    desc.Undo = &Undo;
    desc.Debug = nullptr;
    return desc;
}

int PeekNextDraw() {
    // Drawing from a copy shows the next value without advancing the generator the engine uses.
    Random15 copy = SharedState().random;
    return copy.Draw();
}

int DepthLimit() { return SharedState().depthLimit; }

}  // namespace Bavolta::BeginnerReference
