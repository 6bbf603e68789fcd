// The tactical strategies of the built-in engine and its last fallback. Each reads the boards that
// Think has just built; none changes the game.

#include <vector>

#include "engine/ai.h"
#include "engine/random.h"
#include "kit/line_geometry.h"
#include "kit/straight_data.h"

namespace Bavolta {

namespace {

// Draws are 15 bits wide; the scalings below divide by this range.
constexpr int DrawRange = 32768;

// The reach of ExtendFive does not follow the rule's line length.
constexpr int FiveLength = 5;

int At(const PointMap& map, int x, int y) { return map[y * Board::Size + x]; }

}  // namespace

int AI::FindWin(Position& out, BAVOLTA_LOG_HANDLE) {
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            if (At(legalityBoard, x, y) == MoveWins) {
                out = {x, y};
                return 1;
            }
        }
    }
    return 0;
}

int AI::BlockWin(Position& out, BAVOLTA_LOG_HANDLE) {
    const int outer = rule.outerInvalidLines;
    for (int y = outer; y < Board::Size - outer; ++y) {
        for (int x = outer; x < Board::Size - outer; ++x) {
            if (At(opponentThreatBoard, x, y) == 0 && IsLegal(x, y)) {
                out = {x, y};
                return 1;
            }
        }
    }
    return 0;
}

// Lengthens an own open five by one at an end that leaves room for two more:
//   . X X X X X . .    the forward end is tried first, then the backward one.
int AI::ExtendFive(Position& out, const StraightData& straights, BAVOLTA_LOG_HANDLE) {
    const EBlackOrWhite own = StoneOf(colour);
    const Board& live = *board;
    for (const StraightData::Straight& straight : straights) {
        if (straight.length < FiveLength) break;
        if (straight.length != FiveLength || straight.colour != own) continue;
        if (straight.beyond1 != None || straight.beyond2 != None) continue;
        const DirectionStep d = DirectionVector(straight.direction);
        const Position end1{straight.end1.x, straight.end1.y};
        const Position end2{straight.end2.x, straight.end2.y};
        if (!IsInner(end2.x + d.dx, end2.y + d.dy) || !IsInner(end1.x - d.dx, end1.y - d.dy)) {
            continue;
        }
        struct Try {
            Position e;
            DirectionStep s;
            Position f;
        };
        const Try tries[2] = {{end2, d, end1}, {end1, {-d.dx, -d.dy}, end2}};
        for (const Try& attempt : tries) {
            const Position t{attempt.e.x + 2 * attempt.s.dx, attempt.e.y + 2 * attempt.s.dy};
            if (!IsInner(t.x, t.y)) continue;
            if (colour == Black) {
                const Position far{attempt.f.x - 2 * attempt.s.dx, attempt.f.y - 2 * attempt.s.dy};
                if (live.Get(t.x, t.y) != None || live.Get(far.x, far.y) == Black) continue;
            }
            const Position c{attempt.e.x + attempt.s.dx, attempt.e.y + attempt.s.dy};
            const CheckResult result = CheckMove(live, c.x, c.y, colour);
            if (result == MoveOk || result == MoveWins) {
                out = c;
                return 1;
            }
        }
    }
    return 0;
}

// Blocks an opponent point one stone short of a line, next to a stone whose longest straight is
// five long; one draw chooses among the candidates.
int AI::BlockFive(Position& out, BAVOLTA_LOG_HANDLE) {
    const int outer = rule.outerInvalidLines;
    std::vector<Position> candidates;
    for (int y = outer; y < Board::Size - outer; ++y) {
        for (int x = outer; x < Board::Size - outer; ++x) {
            if (!IsLegal(x, y) || At(opponentThreatBoard, x, y) != 1) continue;
            bool besideFive = false;
            for (int dy = -1; dy <= 1 && !besideFive; ++dy) {
                for (int dx = -1; dx <= 1 && !besideFive; ++dx) {
                    if ((dx != 0 || dy != 0) && !Board::IsOut(x + dx, y + dy) &&
                        At(straightBoard, x + dx, y + dy) == FiveLength) {
                        besideFive = true;
                    }
                }
            }
            if (besideFive) candidates.push_back({x, y});
        }
    }
    if (candidates.empty()) return 0;
    const int r = DrawRandom();
    out = candidates[r * static_cast<int>(candidates.size()) / DrawRange];
    return 1;
}

// The first two moves of a game go near the centre, without a legality test: the board is empty,
// or the answer is an empty neighbour of the one stone.
int AI::OpeningMove(Position& out, BAVOLTA_LOG_HANDLE) {
    constexpr int centre = 9;
    // -1, 0 or +1 for the lowest, middle and highest third of the draws.
    const auto axisStep = [] { return 3 * DrawRandom() / DrawRange - 1; };
    const int moves = CountMove();
    if (moves == 0) {
        // Divided by 32767, not by the range: the top draw reaches one point further.
        const int x = centre + 4 * DrawRandom() / 32767;
        const int y = centre - 4 * DrawRandom() / 32767;
        out = {x, y};
        return 1;
    }
    if (moves != 1) return 0;
    const Move first = GetMove(0);
    if (first.x == centre && first.y == centre) {
        const int x = centre + axisStep();
        const int y = centre + axisStep();
        out = (x == centre && y == centre) ? Position{centre + 1, centre} : Position{x, y};
        return 1;
    }
    const auto towardsCentre = [&](int coordinate) {
        if (coordinate < centre) return coordinate + 1;
        if (coordinate > centre) return coordinate - 1;
        return centre + axisStep();
    };
    const int x = towardsCentre(first.x);
    const int y = towardsCentre(first.y);
    out = {x, y};
    return 1;
}

// Any legal point, weighted towards the centre: (20 - distance)^2, 400 at the centre, 4 in a
// corner.
int AI::RandomMove(Position& out, const PointMap& legality, BAVOLTA_LOG_HANDLE) {
    std::vector<Position> candidates;
    std::vector<int> sums;
    candidates.reserve(Board::PointCount);
    sums.reserve(Board::PointCount);
    int total = 0;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const int result = At(legality, x, y);
            if (result != MoveOk && result != MoveWins) continue;
            const int distance = (x < 9 ? 9 - x : x - 9) + (y < 9 ? 9 - y : y - 9);
            total += (20 - distance) * (20 - distance);
            candidates.push_back({x, y});
            sums.push_back(total);
        }
    }
    if (candidates.empty()) return 0;
    const int v = DrawRandom() * total / DrawRange;
    std::size_t i = 0;
    while (sums[i] < v) ++i;
    out = candidates[i];
    return 1;
}

}  // namespace Bavolta
