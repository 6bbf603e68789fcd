#pragma once

#include <cstdint>

#include "kit/bavolta_ai.h"

// "コンピュータ Lv.1" as it was first written: the straightforward search that rescans the whole
// board at every leaf. Tests and benches keep it as the reference that the plug-in's faster
// search must agree with move for move, value for value and draw for draw. It has its own board,
// its own shared state and its own generator, so it runs beside the real engine in one process.
//
// The four engine functions have the plug-in's signatures, so they fill a BAVOLTA_AI_DESC.
namespace Bavolta::BeginnerReference {

BAVOLTA_AI_HANDLE Initialize(const BAVOLTA_RULE_DESC* rule, int colour, BAVOLTA_LOG_HANDLE log);
int Finalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE log);
int Think(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
          BAVOLTA_LOG_HANDLE log);
int Undo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE log);

// An engine record over the functions above, named "コンピュータ Lv.1 (reference)"; it offers
// no debug map.
BAVOLTA_AI_DESC Describe();

// Puts the reference's shared state back as at load (depth limit 3, no chosen move, the steady
// clock) and seeds its generator with `seed`. (Defined beside the state, in library_state.cpp.)
void ResetSharedState(std::uint32_t seed);

// The generator's next draw (0..32767), leaving the generator as it is.
int PeekNextDraw();

// The depth limit the reference's searches use now: 3, or 2 after a search of 11 s or more.
int DepthLimit();

}  // namespace Bavolta::BeginnerReference
