/*
 * Wraps the AI class behind the engine interface's C entry points. GetBuiltinEngine fills a
 * descriptor with the name, the version range, the debug count and pointers to these functions.
 * AIInitialize checks the rule record, allocates an AI and reseeds the shared generator; the
 * returned handle is that AI pointer. Think, Undo and Debug cast the handle back and copy moves
 * between the interface's records and AI::Position.
 */
#include "engine/builtin_engine.h"

#include <cstring>

#include "engine/ai.h"
#include "engine/random.h"
#include "kit/rule_desc.h"
#include "platform/clock.h"

namespace Bavolta {

namespace {

// The engine's name in the program's 8-bit encoding (Shift-JIS): "コンピュータ Lv.0".
constexpr char EngineName[] =
    "\x83\x52\x83\x93\x83\x73\x83\x85\x81\x5b\x83\x5e\x20\x4c\x76\x2e\x30";

AI* EngineOf(BAVOLTA_AI_HANDLE handle) { return static_cast<AI*>(handle); }

AI::Position ToPosition(const BAVOLTA_MOVE& move) { return {move.x, move.y}; }

void WriteMove(BAVOLTA_MOVE* move, const AI::Position& position) {
    move->x = position.x;
    move->y = position.y;
}

}  // namespace

void GetBuiltinEngine(BAVOLTA_AI_DESC* desc) {
    // strncpy leaves no terminator when the name fills the buffer, so the next line always writes
    // one, cutting the name at size - 1.
    std::strncpy(desc->name, EngineName, sizeof desc->name - 1);
    desc->name[sizeof desc->name - 1] = '\0';
    desc->firstVersion = BAVOLTA_INTERFACE_VERSION;
    desc->lastVersion = BAVOLTA_INTERFACE_VERSION;
    desc->debugCount = AI::DebugBoardCount;
    desc->Initialize = AIInitialize;
    desc->Finalize = AIFinalize;
    desc->Think = AIThink;
    desc->Undo = AIUndo;
    desc->Debug = AIDebug;
}

extern "C" {

BAVOLTA_AI_HANDLE AIInitialize(const BAVOLTA_RULE_DESC* rule, int colour, BAVOLTA_LOG_HANDLE) {
    if (rule == nullptr || CheckRuleDesc(rule) == 0) return nullptr;
    AI* engine = new AI(*rule, colour);
    // The tick count is 32 bits wide, as the generator's seed.
    SeedRandom(static_cast<std::uint32_t>(Platform::SteadyMilliseconds()));
    return engine;
}

int AIFinalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE) {
    delete EngineOf(handle);
    return 1;
}

int AIThink(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
            BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || move == nullptr) return 0;
    AI::Position out = ToPosition(*move);
    AI::Position last{};
    // A null lastMove stays null, so Think plays no opponent move.
    if (lastMove != nullptr) last = ToPosition(*lastMove);
    const int result = EngineOf(handle)->Think(out, lastMove != nullptr ? &last : nullptr, log);
    // The record is written back even on 0, when out.x is -1.
    WriteMove(move, out);
    return result;
}

int AIUndo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || move == nullptr) return 0;
    AI::Position out = ToPosition(*move);
    const int result = EngineOf(handle)->Undo(out, log);
    WriteMove(move, out);
    return result;
}

int AIDebug(BAVOLTA_AI_HANDLE handle, signed char* map, int id, BAVOLTA_LOG_HANDLE log) {
    if (handle == nullptr || map == nullptr) return 0;
    return EngineOf(handle)->Debug(map, id, log);
}

}  // extern "C"

}  // namespace Bavolta
