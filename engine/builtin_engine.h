#pragma once

#include "kit/bavolta_ai.h"

namespace Bavolta {

// Fills `desc` with the built-in engine "コンピュータ Lv.0": interface version 100, six debug
// maps and the five entry points below. The program lists it beside the plug-ins.
void GetBuiltinEngine(BAVOLTA_AI_DESC* desc);

// The entry points, with the engine interface's signatures. The log handle is never written.
extern "C" {
// No handle for a missing record or one that CheckRuleDesc refuses (versions 99 and 100 are
// taken). Seeds the shared generator from the tick count.
BAVOLTA_AI_HANDLE AIInitialize(const BAVOLTA_RULE_DESC* rule, int colour, BAVOLTA_LOG_HANDLE log);
// Destroys the engine; a null handle is accepted. Always 1.
int AIFinalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE log);
// Think, Undo and Debug answer 0 and change nothing for a null handle, move record or map.
int AIThink(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
            BAVOLTA_LOG_HANDLE log);
int AIUndo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE log);
int AIDebug(BAVOLTA_AI_HANDLE handle, signed char* map, int id, BAVOLTA_LOG_HANDLE log);
}

}  // namespace Bavolta
