// The built-in engine's general strategy: every legal point is scored by playing it on the own
// game, reading the position after its captures with the point itself lifted, and adding six
// terms; a draw picks one of the best points.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ai.h"
#include "engine/evaluation_terms.h"
#include "engine/random.h"
#include "kit/string_data.h"
#include "kit/threat_map.h"

namespace Bavolta {

int AI::EvaluateMoves(Position& out, BAVOLTA_LOG_HANDLE log) {
    const EBlackOrWhite c = StoneOf(turn);
    const int opponentMask = ~static_cast<int>(c);
    const int lineLength = rule.lineLength;

    // Set-up.
    const StringData entryStrings(*board);
    ScoreMap scores;
    scores.fill(ScoreNone);
    VirtualStraightScores(scores, log);
    std::int32_t best = ScoreNone;

    // Evaluation. The capture-time analyses live here so that their storage is reused.
    StringData captureStrings;
    PointMap captureThreats;
    PointMap captureOpponentThreats;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const int index = y * Board::Size + x;
            // Step 1. Candidates are the legal points.
            if (legalityBoard[index] > MoveWins) {
                scores[index] = ScoreNone;
                continue;
            }
            // Steps 2 to 5. Every step below reads the position after the captures, p empty.
            const int before = CountMaskedCells(*board, opponentMask);
            if (Play(x, y) > MoveWins) {
                // Only when the legality board does not describe this game (Think always builds
                // it first): lifting and taking back would then remove a real move.
                scores[index] = ScoreNone;
                continue;
            }
            board->Set(x, y, None);
            const int after = CountMaskedCells(*board, opponentMask);
            const int captured = before - after;

            // Step 6. Without captures the position equals the current one but for p.
            const StringData* strings = &entryStrings;
            const signed char* ownThreats = threatBoard;
            const signed char* opponentThreats = opponentThreatBoard;
            if (after < before) {
                captureStrings.Build(*board);
                ThreatMap(captureThreats, *board, rule, colour);
                ThreatMap(captureOpponentThreats, *board, rule, Opponent(colour));
                strings = &captureStrings;
                ownThreats = captureThreats;
                opponentThreats = captureOpponentThreats;
            }

            // Steps 7 to 10.
            const std::int32_t virtualStraight = scores[index] == ScoreNone ? 0 : scores[index];
            std::int32_t total = virtualStraight + CaptureTerm(captured) +
                                 OwnThreatTerm(ownThreats[index], lineLength) +
                                 OpponentThreatTerm(opponentThreats[index], lineLength) +
                                 NeighbourPenalty(*board, x, y, c) + StringTerm(*strings, x, y, c);
            if (total <= 0) total = 0;
            if (total > best) best = total;
            scores[index] = total;

            // Step 11. Restores the board from the history, the lifted point included.
            Game::Undo();
        }
    }

    // Choice.
    if (best == ScoreNone) return 0;
    std::vector<std::int32_t> sums;
    std::vector<Position> tied;
    sums.reserve(Board::PointCount);
    tied.reserve(Board::PointCount);
    std::int32_t total = 0;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const int index = y * Board::Size + x;
            const std::int32_t s = scores[index];
            scoreBoard[index] = s > 0 ? static_cast<signed char>(99 * s / best) : PointMapNone;
            if (s == best) {
                total += s;
                sums.push_back(total);
                tied.push_back({x, y});
            }
        }
    }
    const std::uint32_t g = static_cast<std::uint32_t>(DrawRandom());
    const std::int32_t r = static_cast<std::int32_t>((g * static_cast<std::uint32_t>(total)) >> 15);
    const auto chosen = std::lower_bound(sums.begin(), sums.end(), r);
    out = tied[static_cast<std::size_t>(chosen - sums.begin())];
    return 1;
}

}  // namespace Bavolta
