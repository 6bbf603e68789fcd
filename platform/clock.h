#pragma once

#include <cstdint>

namespace Bavolta::Platform {

// Milliseconds on a steady clock from an unspecified start. It never goes back, so the difference
// of two readings is an elapsed time; it says nothing about the time of day.
std::uint64_t SteadyMilliseconds();

}  // namespace Bavolta::Platform
