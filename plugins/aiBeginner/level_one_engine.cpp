#include "plugins/aiBeginner/level_one_engine.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/owner_message_box.h"
#include "plugins/aiBeginner/candidate_scan.h"
#include "plugins/aiBeginner/library_state.h"
#include "plugins/aiBeginner/line_scores.h"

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

int LevelOneEngine::CaptureTerm(std::uint8_t colour, int balance) {
    if (balance == 0) {
        return 0;
    }
    const int term = balance > 5 ? 1000 : balance * 200;
    return colour == Black ? term : -term;
}

int LevelOneEngine::Evaluate(const EngineBoard& board, std::uint8_t colour, int balance) {
    return CaptureTerm(colour, balance) + ScoreAllRuns(board.cell).For(colour);
}

void LevelOneEngine::GenerateMoves(const EngineBoard& node, MoveList& candidates) {
    candidates.count = 0;
    if (node.moveCount == 0) {
        candidates.Add(9, 9);
        return;
    }
    if (node.moveCount == 1) {
        for (int i = 0; i < CellCount; ++i) {
            if (node.cell[i] == Empty) {
                continue;
            }
            const int sx = i / BoardSize;
            const int sy = i % BoardSize;
            for (int y = sy - 1; y <= sy + 1; ++y) {
                for (int x = sx - 1; x <= sx + 1; ++x) {
                    if ((x != sx || y != sy) && OnBoard(x, y)) {
                        candidates.Add(x, y);
                    }
                }
            }
            return;
        }
        return;
    }
    CandidateScan(node).Visit([&candidates](int index, bool mayCapture) {
        candidates.Add(index / BoardSize, index % BoardSize, mayCapture);
        return true;
    });
}

}  // namespace Bavolta::Beginner
