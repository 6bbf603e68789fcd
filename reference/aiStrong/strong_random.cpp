#include "reference/aiStrong/strong_random.h"

#include <cstdint>

namespace Bavolta::StrongReference {
namespace {

std::uint32_t state = 1;

}  // namespace

void SeedStrongRandom(unsigned int seed) { state = seed; }

unsigned int StrongRandomState() { return state; }

// The classic linear congruential generator of the C standard's example: 15-bit draws are all
// the opening formulas need.
int DrawStrongRandom() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

}  // namespace Bavolta::StrongReference
