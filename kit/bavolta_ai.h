/* Bavolta engine interface.
 *
 * The one header an engine plug-in author includes. A plug-in is a shared
 * library named "ai*.so" that exports the nine functions declared at the end
 * with C linkage; the program loads it by full path and calls every export on
 * its GUI thread, one call at a time. The records below cross the library
 * boundary, so their layouts are fixed and checked at compile time.
 */
#ifndef BAVOLTA_AI_H
#define BAVOLTA_AI_H

#ifdef __cplusplus
extern "C" {
#endif

/* Interface version every engine reports as its first and last version. */
#define BAVOLTA_INTERFACE_VERSION 100

/* Rule record: 24 bytes, little-endian signed 32-bit numbers. */
typedef struct BAVOLTA_RULE_DESC {
    char magic[8];          /* "BVDESC!" and a zero byte */
    int version;            /* 100 standard rule, 99 custom rule */
    int lineLength;         /* stones in a winning line */
    int mustBeOne;          /* always 1 */
    int outerInvalidLines;  /* lines on each edge that do not count toward a win */
} BAVOLTA_RULE_DESC;

/* A point of the board, column x and row y, each 0..18. */
typedef struct BAVOLTA_MOVE {
    int x;
    int y;
} BAVOLTA_MOVE;

/* 361 signed bytes in board order (index y*19 + x). */
typedef signed char PointMap[361];
#define PointMapNone ((signed char)0x80)

/* Write end of the log pipe of the engine's colour; plain text goes here. */
typedef int BAVOLTA_LOG_HANDLE;

/* Opaque engine handle; null means the engine refused to start. */
typedef void* BAVOLTA_AI_HANDLE;

typedef int (*BAVOLTA_GETNAME_PROC)(char* name32);
typedef int (*BAVOLTA_GETVERSION_PROC)(void);
typedef BAVOLTA_AI_HANDLE (*BAVOLTA_INITIALIZE_PROC)(const BAVOLTA_RULE_DESC* rule, int colour,
                                                     BAVOLTA_LOG_HANDLE log);
typedef int (*BAVOLTA_FINALIZE_PROC)(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE log);
typedef int (*BAVOLTA_THINK_PROC)(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move,
                                  const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE log);
typedef int (*BAVOLTA_UNDO_PROC)(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move,
                                 BAVOLTA_LOG_HANDLE log);
typedef int (*BAVOLTA_DEBUG_PROC)(BAVOLTA_AI_HANDLE handle, signed char* map, int index,
                                  BAVOLTA_LOG_HANDLE log);
typedef int (*BAVOLTA_DEBUGCOUNT_PROC)(void);

/* Engine record kept by the program per engine; never crosses the interface. */
typedef struct BAVOLTA_AI_DESC {
    char name[32];
    int firstVersion;
    int lastVersion;
    int debugCount;
    BAVOLTA_INITIALIZE_PROC Initialize;
    BAVOLTA_FINALIZE_PROC Finalize;
    BAVOLTA_THINK_PROC Think;
    BAVOLTA_UNDO_PROC Undo;   /* may be null */
    BAVOLTA_DEBUG_PROC Debug; /* may be null */
} BAVOLTA_AI_DESC;

#ifdef __cplusplus
#define BAVOLTA_STATIC_ASSERT static_assert
#else
#define BAVOLTA_STATIC_ASSERT _Static_assert
#endif
BAVOLTA_STATIC_ASSERT(sizeof(BAVOLTA_RULE_DESC) == 24, "rule record is 24 bytes");
BAVOLTA_STATIC_ASSERT(__builtin_offsetof(BAVOLTA_RULE_DESC, version) == 8, "version at 8");
BAVOLTA_STATIC_ASSERT(__builtin_offsetof(BAVOLTA_RULE_DESC, lineLength) == 12, "lineLength at 12");
BAVOLTA_STATIC_ASSERT(__builtin_offsetof(BAVOLTA_RULE_DESC, mustBeOne) == 16, "mustBeOne at 16");
BAVOLTA_STATIC_ASSERT(__builtin_offsetof(BAVOLTA_RULE_DESC, outerInvalidLines) == 20,
                      "outerInvalidLines at 20");
BAVOLTA_STATIC_ASSERT(sizeof(BAVOLTA_MOVE) == 8, "a move is two 32-bit integers");
BAVOLTA_STATIC_ASSERT(sizeof(PointMap) == 361, "a debug map is 361 signed bytes");
BAVOLTA_STATIC_ASSERT(sizeof(BAVOLTA_AI_HANDLE) == 8, "handles are 64 bits wide");

/* The nine exports of a plug-in; the first six are required. The log handle
 * is always the last argument. */
#if defined(BAVOLTA_PLUGIN_BUILD)
#define BAVOLTA_EXPORT __attribute__((visibility("default")))
#else
#define BAVOLTA_EXPORT
#endif
BAVOLTA_EXPORT int BavoltaGetName(char* name32);
BAVOLTA_EXPORT int BavoltaGetFirstVersion(void);
BAVOLTA_EXPORT int BavoltaGetLastVersion(void);
BAVOLTA_EXPORT BAVOLTA_AI_HANDLE BavoltaInitialize(const BAVOLTA_RULE_DESC* rule, int colour,
                                                   BAVOLTA_LOG_HANDLE log);
BAVOLTA_EXPORT int BavoltaFinalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE log);
BAVOLTA_EXPORT int BavoltaThink(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move,
                                const BAVOLTA_MOVE* lastMove, BAVOLTA_LOG_HANDLE log);
BAVOLTA_EXPORT int BavoltaUndo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move,
                               BAVOLTA_LOG_HANDLE log);
BAVOLTA_EXPORT int BavoltaDebug(BAVOLTA_AI_HANDLE handle, signed char* map, int index,
                                BAVOLTA_LOG_HANDLE log);
BAVOLTA_EXPORT int BavoltaDebugCount(void);

#ifdef __cplusplus
}
#endif

#endif /* BAVOLTA_AI_H */
