#pragma once

#include <array>
#include <climits>
#include <cstdint>

#include "kit/bavolta_ai.h"
#include "kit/board.h"
#include "kit/game.h"

namespace Bavolta {

class StraightData;

// Empty value of the engine's per-point score map.
inline constexpr std::int32_t ScoreNone = INT32_MIN;

// Number of points, over all 361, whose value (widened from its signed byte) AND mask is nonzero.
int CountMaskedCells(const Board& board, int mask);

// The built-in engine "コンピュータ Lv.0": its own copy of the game plus six analysis boards that
// every Think rebuilds from the position. A fixed chain of strategies picks the move; the first
// strategy that finds one decides. No virtual operations: destroying it runs ~Game.
class AI : public Game {
  public:
    // A point as the engine interface's move records carry it.
    struct Position {
        int x;
        int y;
        friend bool operator==(const Position&, const Position&) = default;
    };

    // Per-point defence and evaluation scores, index y*19 + x; ScoreNone means no value.
    using ScoreMap = std::array<std::int32_t, Board::PointCount>;

    // Number of debug boards that Debug hands out.
    static constexpr int DebugBoardCount = 6;

    // Plays `colour` (only its low byte is kept) under a copy of `ruleDesc`, which the caller has
    // validated with CheckRuleDesc. Does not seed the generator: AIInitialize does.
    AI(const BAVOLTA_RULE_DESC& ruleDesc, int colour);

    // Plays the opponent's move (when given), rebuilds the boards and runs the strategy chain.
    // 1 with the move in `out`, played on the own game; 0 with out.x = -1 when no point is legal.
    int Think(Position& out, const Position* lastMove, BAVOLTA_LOG_HANDLE log);
    // Takes one move back; `out` is the move now last, (0, 0) when none is left. Always 1.
    int Undo(Position& out, BAVOLTA_LOG_HANDLE log);
    // Copies debug board `id` (0..5) into `map` and answers 1; any other id answers 0.
    int Debug(signed char* map, int id, BAVOLTA_LOG_HANDLE log) const;

    // Steps 3 to 7 of Think: legality, straight, threat and virtual-straight boards of the live
    // position, and an empty score board. `straights` must describe the live board.
    void BuildBoards(const StraightData& straights);

    // The strategies read the boards that BuildBoards made for the live position. Each answers 1
    // with its move in `out`, or 0 leaving `out` as it was.
    int FindWin(Position& out, BAVOLTA_LOG_HANDLE log);
    int BlockWin(Position& out, BAVOLTA_LOG_HANDLE log);
    int ExtendFive(Position& out, const StraightData& straights, BAVOLTA_LOG_HANDLE log);
    int BlockFive(Position& out, BAVOLTA_LOG_HANDLE log);
    int OpeningMove(Position& out, BAVOLTA_LOG_HANDLE log);
    // Plays and takes back every candidate on the own game; the game is unchanged on return.
    int EvaluateMoves(Position& out, BAVOLTA_LOG_HANDLE log);
    int RandomMove(Position& out, const PointMap& legality, BAVOLTA_LOG_HANDLE log);

    // Raises `scores` to the defence value that the opponent's virtual straights give each point
    // of the inner area; entries nothing reaches keep their value.
    void VirtualStraightScores(ScoreMap& scores, BAVOLTA_LOG_HANDLE log);

  private:
    bool IsInner(int x, int y) const;
    bool IsLegal(int x, int y) const;

    EBlackOrWhite colour;
    // The analyses take the line length and the outer lines from this copy; Game keeps its own.
    BAVOLTA_RULE_DESC rule;
    PointMap legalityBoard;
    PointMap straightBoard;
    PointMap scoreBoard;
    PointMap threatBoard;
    PointMap opponentThreatBoard;
    PointMap virtualStraightBoard;
};

}  // namespace Bavolta
