#pragma once

#include <cstdint>

namespace Bavolta {

// The one pseudo-random generator that every built-in engine of the program shares. Each draw is
// a 15-bit value, 0..32767; the engine's scalings of a draw rest on that range.
int DrawRandom();

// Restarts the sequence from `seed`. An engine's creation seeds it from the tick count; tests and
// the bench call it after creating their engines to make games repeatable. Not part of the
// engine interface.
void SeedRandom(std::uint32_t seed);

}  // namespace Bavolta
