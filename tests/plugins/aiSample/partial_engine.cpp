// A test-only plug-in that exports part of the engine interface: PARTIAL_WITH_THINK adds
// BavoltaThink, PARTIAL_WITH_OPTIONALS the three optional exports. Its name fills all 32 bytes
// without a terminating zero.
#include <cstring>

#include "kit/bavolta_ai.h"

extern "C" {

int BavoltaGetName(char* name32) {
    std::memset(name32, 'N', 32);
    return 0;
}
int BavoltaGetFirstVersion(void) { return 100; }
int BavoltaGetLastVersion(void) { return 100; }
BAVOLTA_AI_HANDLE BavoltaInitialize(const BAVOLTA_RULE_DESC*, int, BAVOLTA_LOG_HANDLE) {
    return nullptr;
}
int BavoltaFinalize(BAVOLTA_AI_HANDLE, BAVOLTA_LOG_HANDLE) { return 1; }

#ifdef PARTIAL_WITH_THINK
int BavoltaThink(BAVOLTA_AI_HANDLE, BAVOLTA_MOVE*, const BAVOLTA_MOVE*, BAVOLTA_LOG_HANDLE) {
    return 0;
}
#endif

#ifdef PARTIAL_WITH_OPTIONALS
int BavoltaUndo(BAVOLTA_AI_HANDLE, BAVOLTA_MOVE*, BAVOLTA_LOG_HANDLE) { return 0; }
int BavoltaDebug(BAVOLTA_AI_HANDLE, signed char*, int, BAVOLTA_LOG_HANDLE) { return 0; }
int BavoltaDebugCount(void) { return 3; }
#endif

}  // extern "C"
