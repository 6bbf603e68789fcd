// The nine engine exports of "lefttop(cl sample)"; each forwards to the SampleEngine behind the
// handle. A null handle, move record, map or name buffer is answered with 0 and changes nothing.
#include <cstring>

#include "kit/bavolta_ai.h"
#include "kit/engine_binding.h"
#include "kit/rule_desc.h"
#include "plugins/aiSample/sample_engine.h"

namespace {

constexpr char kName[] = "lefttop(cl sample)";
// The copy in BavoltaGetName includes the terminating zero, which sizeof counts, so name and zero
// must fit 32 bytes.
static_assert(sizeof kName <= 32, "the name fits the host's 32-byte buffer");

SampleEngine* EngineOf(BAVOLTA_AI_HANDLE handle) { return static_cast<SampleEngine*>(handle); }

}  // namespace

extern "C" {

int BavoltaGetName(char* name32) {
    if (name32 == nullptr) return 0;
    // Copies the name and its zero and leaves the rest of the buffer as it was; the answer is 0
    // even when the name is written.
    std::memcpy(name32, kName, sizeof kName);
    return 0;
}

int BavoltaGetFirstVersion(void) { return BAVOLTA_INTERFACE_VERSION; }

int BavoltaGetLastVersion(void) { return BAVOLTA_INTERFACE_VERSION; }

BAVOLTA_AI_HANDLE BavoltaInitialize(const BAVOLTA_RULE_DESC* rule, int colour,
                                    BAVOLTA_LOG_HANDLE log) {
    // A record that CheckRuleDesc rejects gives a null handle, which later calls answer with 0.
    if (rule == nullptr || CheckRuleDesc(rule) == 0) return nullptr;
    LogPrintf(log, "lefttop(cl) AI initialized.\n");
    return new SampleEngine(rule, colour);
}

int BavoltaFinalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE log) {
    // Deleting a null handle does nothing, and the answer is still 1.
    delete EngineOf(handle);
    LogPrintf(log, "lefttop(cl) AI finalized.\n");
    return 1;
}

int BavoltaThink(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
                 BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || move == nullptr) return 0;
    return EngineOf(handle)->Think(move, lastMove, log);
}

int BavoltaUndo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || move == nullptr) return 0;
    return EngineOf(handle)->Undo(move, log);
}

int BavoltaDebug(BAVOLTA_AI_HANDLE handle, signed char* map, int index, BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || map == nullptr) return 0;
    return EngineOf(handle)->Debug(map, index, log);
}

// One debug map, index 0, matching SampleEngine::Debug.
int BavoltaDebugCount(void) { return 1; }

}  // extern "C"
