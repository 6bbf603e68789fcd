/*
 * Puts a LevelTwoEngine behind the plug-in's four entry points. Initialize checks the rule and
 * colour, seeds the shared generator from the clock and returns a new engine as the opaque handle.
 * Think, Undo, Finalize and RootValue cast that handle back. FillEngine puts the four entry points
 * into an engine record, and the random helpers let tests read and control the shared generator.
 */
#include "reference/aiStrong/reference_level_two.h"

#include <cstring>
#include <ctime>
#include <new>

#include "kit/rule_desc.h"
#include "reference/aiStrong/level_two_engine.h"
#include "reference/aiStrong/strong_random.h"

namespace Bavolta::StrongReference {
namespace {

LevelTwoEngine* EngineOf(BAVOLTA_AI_HANDLE handle) { return static_cast<LevelTwoEngine*>(handle); }

}  // namespace

BAVOLTA_AI_HANDLE Initialize(const BAVOLTA_RULE_DESC* rule, int colour, BAVOLTA_LOG_HANDLE) {
    if (rule == nullptr || CheckRuleDesc(rule) == 0) return nullptr;
    if (colour != Game::Black && colour != Game::White) return nullptr;
    SeedStrongRandom(static_cast<unsigned int>(std::time(nullptr)));
    // One draw right after seeding moves the generator on before the engine is built, so every
    // later draw, and each opening chosen from it, depends on this extra step.
    DrawStrongRandom();
    try {
        return new LevelTwoEngine(colour);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int Finalize(BAVOLTA_AI_HANDLE handle, BAVOLTA_LOG_HANDLE) {
    delete EngineOf(handle);
    return 1;
}

int Think(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, const BAVOLTA_MOVE* lastMove,
          BAVOLTA_LOG_HANDLE) {
    if (handle == nullptr || move == nullptr) return 0;
    return EngineOf(handle)->Think(*move, lastMove);
}

int Undo(BAVOLTA_AI_HANDLE handle, BAVOLTA_MOVE* move, BAVOLTA_LOG_HANDLE) {
    if (handle == nullptr || move == nullptr) return 0;
    return EngineOf(handle)->Undo(*move);
}

void FillEngine(BAVOLTA_AI_DESC* desc) {
    std::memset(desc, 0, sizeof *desc);
    std::strcpy(desc->name, "reference Lv.2");
    desc->firstVersion = BAVOLTA_INTERFACE_VERSION;
    desc->lastVersion = BAVOLTA_INTERFACE_VERSION;
    desc->Initialize = Initialize;
    desc->Finalize = Finalize;
    desc->Think = Think;
    desc->Undo = Undo;
}

void SeedRandom(unsigned int seed) { SeedStrongRandom(seed); }

unsigned int RandomState() { return StrongRandomState(); }

// Saves the state, draws once and seeds the saved state back, so the next real draw gives the same
// value as the one returned.
int PeekRandom() {
    const unsigned int state = StrongRandomState();
    const int next = DrawStrongRandom();
    SeedStrongRandom(state);
    return next;
}

int RootValue(BAVOLTA_AI_HANDLE handle) { return EngineOf(handle)->rootValue; }

}  // namespace Bavolta::StrongReference
