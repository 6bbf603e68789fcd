#pragma once

#include "kit/bavolta_ai.h"

// "コンピュータ Lv.2" as first written, behind functions shaped like the plug-in's exports so that
// they can fill an engine record. The tests and benches play it beside the plug-in's engine and
// compare every choice; it is never part of the plug-in.
namespace Bavolta::StrongReference {

BAVOLTA_AI_HANDLE Initialize(const BAVOLTA_RULE_DESC* rule, int colour, BAVOLTA_LOG_HANDLE log);
int Finalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE log);
int Think(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
          BAVOLTA_LOG_HANDLE log);
int Undo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE log);

// An engine record over the four functions above; name "reference Lv.2", no debug maps.
void FillEngine(BAVOLTA_AI_DESC* desc);

// The reference's own generator, apart from the plug-in's: seeding, its state, and the value the
// next draw will give; the last two leave the generator as it is.
void SeedRandom(unsigned int seed);
unsigned int RandomState();
int PeekRandom();

// The value that the engine's last root search reached (its final alpha, 2147483647 for a
// winning point).
int RootValue(BAVOLTA_AI_HANDLE handle);

}  // namespace Bavolta::StrongReference
