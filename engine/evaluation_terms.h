#pragma once

#include "kit/board.h"
#include "kit/string_data.h"

// The terms that EvaluateMoves adds up for a candidate point p of the side c, read on the
// position after the candidate's captures with p itself empty. N is the rule's line length.

namespace Bavolta {

// t is the own threat map at p: PointMapNone gives 0, a closed line (t < 0) N + t, an open one
// 4 * (N - t).
int OwnThreatTerm(int t, int lineLength);

// u is the opponent's threat map at p: PointMapNone gives 0, u < 0 gives 2 * (N + u), u >= 0
// gives 3 * (N - u).
int OpponentThreatTerm(int u, int lineLength);

// -8 for a point with no orthogonal neighbour of colour c and exactly three of the opponent;
// off-board neighbours count as neither.
int NeighbourPenalty(const Board& board, int x, int y, StoneColours::EBlackOrWhite c);

// k * k / 2 + 4 for k captured stones, 0 without captures.
int CaptureTerm(int captured);

// The strings of colour c that touch p: +32 or -100 at the last liberty of a string in atari
// (which alone decides), else 5 * (K + 2 - L) for each small or short-of-liberties string with
// L liberties and K stones that has p among its liberties.
int StringTerm(const StringData& analysis, int x, int y, StoneColours::EBlackOrWhite c);

}  // namespace Bavolta
