// The nine exports of the plug-in "コンピュータ Lv.2" over LevelTwoEngine. The log handle is
// never written: this engine says nothing in its log.
#include <cstring>
#include <ctime>
#include <new>

#include "kit/bavolta_ai.h"
#include "kit/rule_desc.h"
#include "plugins/aiStrong/level_two_engine.h"
#include "plugins/aiStrong/strong_random.h"

namespace {

// "コンピュータ Lv.2" in Shift-JIS: 17 bytes and the terminating zero.
constexpr char DisplayName[] = "\x83\x52\x83\x93\x83\x73\x83\x85\x81\x5b\x83\x5e Lv.2";
static_assert(sizeof DisplayName == 18);

Bavolta::LevelTwoEngine* EngineOf(BAVOLTA_AI_HANDLE handle) {
    return static_cast<Bavolta::LevelTwoEngine*>(handle);
}

}  // namespace

extern "C" {

BAVOLTA_EXPORT int BavoltaGetName(char* name32) {
    if (name32 != nullptr) std::memcpy(name32, DisplayName, sizeof DisplayName);
    return 0;
}

// One function serves both version exports, and one answering 0 serves Debug and DebugCount: the
// plug-in offers no debug maps and leaves the host's map as it is.
BAVOLTA_EXPORT int BavoltaGetFirstVersion(void) { return BAVOLTA_INTERFACE_VERSION; }
BAVOLTA_EXPORT int BavoltaGetLastVersion(void) __attribute__((alias("BavoltaGetFirstVersion")));

BAVOLTA_EXPORT int BavoltaDebugCount(void) { return 0; }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattribute-alias"
BAVOLTA_EXPORT int BavoltaDebug(BAVOLTA_AI_HANDLE handle, signed char* map, int index,
                                BAVOLTA_LOG_HANDLE log) __attribute__((alias("BavoltaDebugCount")));
#pragma GCC diagnostic pop

BAVOLTA_EXPORT BAVOLTA_AI_HANDLE BavoltaInitialize(const BAVOLTA_RULE_DESC* rule, int colour,
                                                   BAVOLTA_LOG_HANDLE) {
    if (rule == nullptr || CheckRuleDesc(rule) == 0) return nullptr;
    // The engine's game keeps the standard rule: under any other it would answer moves the host
    // refuses, so only records of that rule are taken, whatever their version.
    if (!HasStandardRuleValues(*rule)) return nullptr;
    // The host gives 1 or 2; any other colour would have the search play empty stones.
    if (colour != Bavolta::Game::Black && colour != Bavolta::Game::White) return nullptr;
    Bavolta::SeedStrongRandom(static_cast<unsigned int>(std::time(nullptr)));
    Bavolta::DrawStrongRandom();
    // The engine's board is allocated apart from the object, so running out of memory may also
    // surface as bad_alloc, which must not cross the C interface.
    try {
        return new Bavolta::LevelTwoEngine(colour);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BAVOLTA_EXPORT int BavoltaFinalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE) {
    delete EngineOf(handle);
    return 1;
}

BAVOLTA_EXPORT int BavoltaThink(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move,
                                const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE) {
    if (handle == nullptr || move == nullptr) return 0;
    return EngineOf(handle)->Think(*move, lastMove);
}

BAVOLTA_EXPORT int BavoltaUndo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE) {
    if (handle == nullptr || move == nullptr) return 0;
    return EngineOf(handle)->Undo(*move);
}

}  // extern "C"
