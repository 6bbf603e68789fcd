#include "reference/aiBeginner/level_one_engine.h"

#include <climits>
#include <cstdio>

#include "platform/clock.h"
#include "platform/owner_message_box.h"
#include "reference/aiBeginner/library_state.h"

namespace Bavolta::BeginnerReference {

namespace {

constexpr int RootBound = INT_MAX;  // the root cuts nothing off
constexpr double PlyIncrement = 1.0;
constexpr double CapturePlyIncrement = 0.6;  // five capturing plies add up to exactly 3.0
constexpr int SlowSearchSeconds = 10;        // more whole seconds than this lowers the depth
constexpr int SlowDepthLimit = 2;

std::uint64_t NowMilliseconds(const LibraryState& state) {
    return state.clock != nullptr ? state.clock() : Platform::SteadyMilliseconds();
}

// Run scores by length 3..7: [own][bothOpen], for the evaluated colour and for its opponent.
struct RunScore {
    int ownBoth;
    int ownOne;
    int opponentBoth;
    int opponentOne;
};
constexpr RunScore RunScores[LineLength + 1] = {
    {0, 0, 0, 0},                   // 0 (unused)
    {0, 0, 0, 0},                   // 1
    {0, 0, 0, 0},                   // 2
    {2, 1, 2, 1},                   // 3
    {5, 3, 5, 3},                   // 4
    {100, 50, 1000, 50},            // 5
    {40000, 500, 50000, 1500},      // 6
    {100000, 100000, 99999, 99999}  // 7: the ends do not matter
};

// A direction of the run scan and the start points it takes, each leaving at least five inner
// points from the start onwards.
struct RunDirection {
    int dx, dy;
    int xFirst, xLast;
    int yFirst, yLast;
};
constexpr RunDirection RunDirections[4] = {
    {1, 0, 2, 12, 2, 16},
    {0, 1, 2, 16, 2, 12},
    {1, -1, 2, 12, 6, 16},
    {1, 1, 2, 12, 2, 12},
};

constexpr bool HasStoneAround(const EngineBoard& node, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if ((dx != 0 || dy != 0) && OnBoard(x + dx, y + dy) &&
                node.At(x + dx, y + dy) != Empty) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int LevelOneEngine::Think(BAVOLTA_MOVE* out, BAVOLTA_LOG_HANDLE) {
    LibraryState& state = SharedState();
    const std::uint64_t start = NowMilliseconds(state);
    Search(board, 0.0, RootBound);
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

int LevelOneEngine::Search(const EngineBoard& node, double depth, int bound) {
    LibraryState& state = SharedState();

    // Step 1. A leaf, scored for the side that has just moved.
    if (depth >= static_cast<double>(state.depthLimit)) {
        return Evaluate(node, OpponentOf(node.sideToMove), node.captureBalance);
    }

    // Step 2.
    MoveList candidates;
    GenerateMoves(node, candidates);

    // Step 3.
    const bool root = depth == 0.0;
    int best = -NoCandidateValue;
    int childBound = InitialChildBound;
    MoveList ties;

    // Step 4.
    for (int i = 0; i < candidates.count; ++i) {
        EngineBoard child = node;
        child.Play(candidates.X(i), candidates.Y(i));
        const double childDepth =
            depth + (child.lastCaptured > 0 ? CapturePlyIncrement : PlyIncrement);
        const int value = Search(child, childDepth, childBound);
        if (value > best) {
            best = value;
            childBound = -value;
            if (root) {
                ties.count = 0;
                ties.Add(candidates.X(i), candidates.Y(i));
            }
        } else if (value == best && root) {
            ties.Add(candidates.X(i), candidates.Y(i));
        }
        if (!root && value > bound) {
            return -value;
        }
    }

    // Step 5. The tie-break draws only when there is something to choose from.
    if (root) {
        state.chosenByLastSearch = ties.count > 0;
        if (ties.count > 0) {
            const int pick = state.random.Draw() % ties.count;
            state.chosenX = ties.X(pick);
            state.chosenY = ties.Y(pick);
        }
    }

    // Step 6.
    return -best;
}

int LevelOneEngine::Evaluate(const EngineBoard& board, std::uint8_t colour, int balance) {
    int score = 0;

    // Step 1. Captures, counted from black's side.
    if (balance != 0) {
        const int term = balance > 5 ? 1000 : balance * 200;
        score += colour == Black ? term : -term;
    }

    // Step 2. Runs that start in the inner area.
    for (const RunDirection& d : RunDirections) {
        for (int y = d.yFirst; y <= d.yLast; ++y) {
            for (int x = d.xFirst; x <= d.xLast; ++x) {
                const std::uint8_t stone = board.At(x, y);
                if (stone == Empty) {
                    continue;
                }
                const std::uint8_t before = board.At(x - d.dx, y - d.dy);
                if (before == stone) {
                    continue;  // not the start of its run
                }
                const bool openStart = before == Empty;
                int length = 1;
                int px = x + d.dx;
                int py = y + d.dy;
                while (length < LineLength && InInner(px, py) && board.At(px, py) == stone) {
                    ++length;
                    px += d.dx;
                    py += d.dy;
                }
                const bool openEnd =
                    length < LineLength && InInner(px, py) && board.At(px, py) == Empty;
                const RunScore& row = RunScores[length];
                const bool own = stone == colour;
                int value = 0;
                if (length == LineLength) {
                    value = own ? row.ownBoth : row.opponentBoth;
                } else if (openStart && openEnd) {
                    value = own ? row.ownBoth : row.opponentBoth;
                } else if (openStart || openEnd) {
                    value = own ? row.ownOne : row.opponentOne;
                }
                score += own ? value : -value;
            }
        }
    }
    return score;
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
    // A point with no stone around cannot win (a win needs a stone of the mover beside it), so
    // skipping it before the check changes no list.
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            if (node.At(x, y) != Empty || !HasStoneAround(node, x, y)) {
                continue;
            }
            const CheckResult verdict = node.Check(x, y);
            if (verdict == MoveWins) {
                candidates.count = 0;
                candidates.Add(x, y);
                return;
            }
            if (verdict == MoveOk) {
                candidates.Add(x, y);
            }
        }
    }
}

}  // namespace Bavolta::BeginnerReference
