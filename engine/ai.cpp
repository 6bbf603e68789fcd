#include "engine/ai.h"

#include <cstring>
#include <initializer_list>

#include "kit/line_geometry.h"
#include "kit/straight_data.h"
#include "kit/threat_map.h"
#include "kit/virtual_straight_data.h"

namespace Bavolta {

namespace {

// Raises the `count` points from `first` along `direction` to `count`; PointMapNone, the smallest
// signed byte, always gives way.
void RaiseAlongLine(PointMap& map, const StraightData::Position& first, int direction, int count) {
    const DirectionStep d = DirectionVector(direction);
    for (int i = 0; i < count; ++i) {
        signed char& value = map[(first.y + i * d.dy) * Board::Size + first.x + i * d.dx];
        if (count > value) value = static_cast<signed char>(count);
    }
}

}  // namespace

int CountMaskedCells(const Board& board, int mask) {
    int count = 0;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            if ((static_cast<int>(board.Get(x, y)) & mask) != 0) ++count;
        }
    }
    return count;
}

AI::AI(const BAVOLTA_RULE_DESC& ruleDesc, int colour)
    : colour(static_cast<EBlackOrWhite>(static_cast<signed char>(colour & 0xff))), rule(ruleDesc) {
    SetRule(&rule);
    // Think writes every board; until then a board asked for shows nothing rather than garbage.
    for (PointMap* map : {&legalityBoard, &straightBoard, &scoreBoard, &threatBoard,
                          &opponentThreatBoard, &virtualStraightBoard}) {
        std::memset(*map, PointMapNone, sizeof *map);
    }
}

int AI::Think(Position& out, const Position* lastMove, BAVOLTA_LOG_HANDLE log) {
    // Step 1. The host has already judged the opponent's move.
    if (lastMove != nullptr) Play(lastMove->x, lastMove->y);
    // Step 2.
    out.x = -1;
    // Steps 3 to 7.
    const StraightData straights(*board);
    BuildBoards(straights);
    // Step 8. The first strategy that picks a move decides.
    if (FindWin(out, log) == 0 && BlockWin(out, log) == 0 && ExtendFive(out, straights, log) == 0 &&
        BlockFive(out, log) == 0 && OpeningMove(out, log) == 0 && EvaluateMoves(out, log) == 0) {
        RandomMove(out, legalityBoard, log);
    }
    // Step 9.
    if (out.x == -1) return 0;
    Play(out.x, out.y);
    return 1;
}

void AI::BuildBoards(const StraightData& straights) {
    const Board& live = *board;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            legalityBoard[y * Board::Size + x] =
                static_cast<signed char>(CheckMove(live, x, y, colour));
        }
    }

    // On every stone of a straight: the length of the longest straight through it.
    std::memset(straightBoard, PointMapNone, sizeof straightBoard);
    for (const StraightData::Straight& straight : straights) {
        RaiseAlongLine(straightBoard, straight.end1, straight.direction, straight.length);
    }

    ThreatMap(threatBoard, live, rule, colour);
    ThreatMap(opponentThreatBoard, live, rule, Opponent(colour));

    std::memset(virtualStraightBoard, PointMapNone, sizeof virtualStraightBoard);
    const VirtualStraightData virtualStraights(live, rule.lineLength + 1);
    for (const VirtualStraightData::VirtualStraight& line : virtualStraights) {
        RaiseAlongLine(virtualStraightBoard, line.end1, line.direction, line.span);
    }

    // Filled by EvaluateMoves only when the chain reaches it.
    std::memset(scoreBoard, PointMapNone, sizeof scoreBoard);
}

int AI::Undo(Position& out, BAVOLTA_LOG_HANDLE) {
    Game::Undo();
    // An empty history gives a move of zeros, so out becomes (0, 0).
    const Move last = GetMove(CountMove() - 1);
    out.x = last.x;
    out.y = last.y;
    return 1;
}

int AI::Debug(signed char* map, int id, BAVOLTA_LOG_HANDLE) const {
    static constexpr PointMap AI::*boards[DebugBoardCount] = {
        &AI::legalityBoard, &AI::straightBoard,       &AI::scoreBoard,
        &AI::threatBoard,   &AI::opponentThreatBoard, &AI::virtualStraightBoard,
    };
    // Compared unsigned, so negative ids are refused too.
    if (static_cast<unsigned>(id) >= DebugBoardCount) return 0;
    std::memcpy(map, this->*boards[id], sizeof(PointMap));
    return 1;
}

bool AI::IsInner(int x, int y) const { return Board::IsInner(x, y, rule.outerInvalidLines); }

bool AI::IsLegal(int x, int y) const {
    const signed char result = legalityBoard[y * Board::Size + x];
    return result == MoveOk || result == MoveWins;
}

}  // namespace Bavolta
