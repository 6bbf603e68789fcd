#include "reference/aiBeginner/library_state.h"

namespace Bavolta::BeginnerReference {

namespace {
// Constant-initialized, so it is in place before the load notification seeds it.
constinit LibraryState sharedState;
}  // namespace

LibraryState& SharedState() { return sharedState; }

void ResetSharedState(std::uint32_t seed) {
    sharedState = LibraryState{};
    sharedState.random.Seed(seed);
}

}  // namespace Bavolta::BeginnerReference
