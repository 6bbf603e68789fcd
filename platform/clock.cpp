/*
 * Reads std::chrono::steady_clock and converts the time since its epoch to whole milliseconds,
 * truncating any remainder.
 */
#include "platform/clock.h"

#include <chrono>

namespace Bavolta::Platform {

std::uint64_t SteadyMilliseconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

}  // namespace Bavolta::Platform
