#include "plugins/aiBeginner/level_one_engine.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/owner_message_box.h"
#include "plugins/aiBeginner/leaf_score.h"
#include "plugins/aiBeginner/library_state.h"

namespace Bavolta::Beginner {

namespace {

constexpr int SlowSearchSeconds = 10;  // more whole seconds than this lowers the depth
constexpr int SlowDepthLimit = 2;

std::uint64_t NowMilliseconds(const LibraryState& state) {
    return state.clock != nullptr ? state.clock() : Platform::SteadyMilliseconds();
}

}  // namespace

int LevelOneEngine::Think(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE) {
    LibraryState& state = SharedState();
    const std::uint64_t start = NowMilliseconds(state);
    Search(board);
    const std::uint64_t elapsed = NowMilliseconds(state) - start;
    if (elapsed / 1000 > SlowSearchSeconds && state.depthLimit == LibraryState::InitialDepthLimit) {
        state.depthLimit = SlowDepthLimit;  // for good: it never rises while the library is loaded
    }
    if (!state.chosenByLastSearch) {
        return 0;  // no candidate at all: the host takes this as resignation
    }
    out->x = state.chosenX;
    out->y = state.chosenY;
    return 1;
}

int LevelOneEngine::Debug(signed char* map, int index, BAVOLTA_LOG_HANDLE) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", index);
    Platform::ShowMessageBoxWithoutOwner(text, "");
    for (int x = 0; x < BoardSize; ++x) {
        for (int y = 0; y < BoardSize; ++y) {
            map[y * BoardSize + x] = static_cast<signed char>(board.At(x, y));
        }
    }
    return 1;
}

int LevelOneEngine::Search(const EngineBoard& node) {
    LibraryState& state = SharedState();
    MoveList ties;
    const int value = LevelOneSearch(state.depthLimit).SearchRoot(node, ties);

    // The tie-break draws only when there is something to choose from.
    state.chosenByLastSearch = ties.count > 0;
    if (ties.count > 0) {
        const int pick = state.random.Draw() % ties.count;
        state.chosenX = ties.X(pick);
        state.chosenY = ties.Y(pick);
    }
    return value;
}

int LevelOneEngine::Evaluate(const EngineBoard& board, std::uint8_t colour, int balance) {
    return LeafScore(colour, balance, ScoreAllRuns(board.cell));
}

}  // namespace Bavolta::Beginner
