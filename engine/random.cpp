#include "engine/random.h"

namespace Bavolta {

namespace {

// A linear congruential generator whose bits 16..30 make the draw: the classic 15-bit C-library
// sequence, cheap and good enough for tie-breaks and opening moves.
std::uint32_t state = 1;

}  // namespace

int DrawRandom() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

void SeedRandom(std::uint32_t seed) { state = seed; }

}  // namespace Bavolta
