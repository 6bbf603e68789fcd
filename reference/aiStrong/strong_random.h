#pragma once

namespace Bavolta::StrongReference {

// aiStrong's one pseudo-random generator, shared by every engine of the library. Initialize
// seeds it from the time; tests seed it directly to make the openings reproducible.
void SeedStrongRandom(unsigned int seed);

// The next value, 0..32767.
int DrawStrongRandom();

// The generator's state, unchanged by the call.
unsigned int StrongRandomState();

}  // namespace Bavolta::StrongReference
