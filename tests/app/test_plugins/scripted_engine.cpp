// Engines that misbehave on purpose, so the host's handling of them can be tested. Each module
// is this file built with one of the SCRIPTED_* behaviours below:
//   SCRIPTED_ILLEGAL   Think answers (19, 0), a point off the board.
//   SCRIPTED_REFUSE    Initialize gives no handle.
//   SCRIPTED_CHATTY    Initialize writes 1 MiB into its log; Think plays the first point of the
//                      inner area in reading order that neither side has played.
//   SCRIPTED_NO_THINK  lacks the required export BavoltaThink, so it must not bind.
//   SCRIPTED_BAD_UNDO  plays as SCRIPTED_CHATTY, without the log; exports all nine functions:
//                      Undo always reports (18, 18), which never agrees with the host, and
//                      two debug maps, map i holding i + 1 at point (0, 0) and nothing else.
// Only SCRIPTED_BAD_UNDO exports Undo, Debug and DebugCount. None judges captures: the tests
// that use them end long before a capture could happen.
#include <unistd.h>

#include <cstring>

#include "kit/bavolta_ai.h"

namespace {

// Points played by either side, as the one engine of a test sees them.
bool played[19][19];

#if defined(SCRIPTED_ILLEGAL)
constexpr const char* EngineName = "scripted illegal";
#elif defined(SCRIPTED_REFUSE)
constexpr const char* EngineName = "scripted refuser";
#elif defined(SCRIPTED_CHATTY)
constexpr const char* EngineName = "scripted chatty";
#elif defined(SCRIPTED_NO_THINK)
constexpr const char* EngineName = "scripted no think";
#elif defined(SCRIPTED_BAD_UNDO)
constexpr const char* EngineName = "scripted bad undo";
#else
#error "choose a SCRIPTED_* behaviour"
#endif

#if defined(SCRIPTED_CHATTY)
// Far beyond what a pipe holds, so the host must keep draining the pipe while this call runs.
void WriteMebibyte(int log) {
    char line[64];
    std::memset(line, 'x', sizeof line);
    line[sizeof line - 1] = '\n';
    for (int i = 0; i < (1 << 20) / static_cast<int>(sizeof line); ++i) {
        const char* p = line;
        std::size_t left = sizeof line;
        while (left > 0) {
            const ssize_t n = write(log, p, left);
            if (n <= 0) return;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
}
#endif

}  // namespace

extern "C" {

BAVOLTA_EXPORT int BavoltaGetName(char* name32) {
    std::strncpy(name32, EngineName, 31);
    name32[31] = '\0';
    return 0;
}

BAVOLTA_EXPORT int BavoltaGetFirstVersion(void) { return BAVOLTA_INTERFACE_VERSION; }

BAVOLTA_EXPORT int BavoltaGetLastVersion(void) { return BAVOLTA_INTERFACE_VERSION; }

BAVOLTA_EXPORT BAVOLTA_AI_HANDLE BavoltaInitialize(const BAVOLTA_RULE_DESC*, int,
                                                   BAVOLTA_LOG_HANDLE log) {
#if defined(SCRIPTED_REFUSE)
    (void)log;
    return nullptr;
#elif defined(SCRIPTED_CHATTY)
    WriteMebibyte(log);
    std::memset(played, 0, sizeof played);
    return played;
#elif defined(SCRIPTED_BAD_UNDO)
    (void)log;
    std::memset(played, 0, sizeof played);
    return played;
#else
    (void)log;
    return played;
#endif
}

BAVOLTA_EXPORT int BavoltaFinalize(BAVOLTA_AI_HANDLE, BAVOLTA_LOG_HANDLE) { return 1; }

#if !defined(SCRIPTED_NO_THINK)
BAVOLTA_EXPORT int BavoltaThink(BAVOLTA_AI_HANDLE, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
                                BAVOLTA_LOG_HANDLE) {
#if defined(SCRIPTED_ILLEGAL)
    (void)lastMove;
    move->x = 19;
    move->y = 0;
    return 1;
#else
    if (lastMove != nullptr && lastMove->x >= 0 && lastMove->x < 19 && lastMove->y >= 0 &&
        lastMove->y < 19) {
        played[lastMove->y][lastMove->x] = true;
    }
    for (int y = 2; y <= 16; ++y) {
        for (int x = 2; x <= 16; ++x) {
            if (played[y][x]) continue;
            played[y][x] = true;
            move->x = x;
            move->y = y;
            return 1;
        }
    }
    return 0;
#endif
}
#endif

#if defined(SCRIPTED_BAD_UNDO)
BAVOLTA_EXPORT int BavoltaUndo(BAVOLTA_AI_HANDLE, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE) {
    move->x = 18;
    move->y = 18;
    return 1;
}

BAVOLTA_EXPORT int BavoltaDebugCount(void) { return 2; }

BAVOLTA_EXPORT int BavoltaDebug(BAVOLTA_AI_HANDLE, signed char* map, int index,
                                BAVOLTA_LOG_HANDLE) {
    map[0] = static_cast<signed char>(index + 1);
    return 1;
}
#endif

}  // extern "C"
