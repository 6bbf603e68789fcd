#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// What the benches share: the seed of each game of a match, the percentiles of Think times and
// the clocks they are read from.
namespace Bavolta::Bench {

// The clock `id` in milliseconds: CLOCK_THREAD_CPUTIME_ID for the calling thread's CPU time, which
// other work on a shared machine hardly disturbs, CLOCK_MONOTONIC for wall time.
inline double ClockMs(clockid_t id) {
    timespec now{};
    clock_gettime(id, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The seed of game `index` of a match: spread over the 32-bit range, so that neighbouring games
// do not start from nearly equal draws.
inline std::uint32_t GameSeed(std::uint32_t baseSeed, int index) {
    return (baseSeed + static_cast<std::uint32_t>(index)) * 2654435761u;
}

// The nearest-rank percentile of `values` (`fraction` 0.5 is the median); 0 for none.
inline double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t rank =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

}  // namespace Bavolta::Bench
