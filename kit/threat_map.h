#pragma once

#include "kit/bavolta_ai.h"
#include "kit/board.h"

// Per-point maps of a position for one colour, written into a PointMap (index y*19 + x). Both
// read the rule's line length N and outer invalid lines O and look only at the inner board
// (O <= x < 19 - O and O <= y < 19 - O). Each call overwrites all 361 values and allocates
// nothing.

namespace Bavolta {

// The threat map of `colour` (Black or White). At each empty inner point with room for a line:
// 0 when a stone there completes N in a window; d (1..N-1) when the best window through it still
// lacks d stones after a stone there and its line is open; -d (1..N-2) when that line is closed
// at one end. PointMapNone on stones, outside the inner board and where no line fits.
void ThreatMap(PointMap& dst, const Board& board, const BAVOLTA_RULE_DESC& rule,
               StoneColours::EBlackOrWhite colour);

// The winning-point map of `colour`: 0 on every empty inner point where a stone of `colour`
// completes a winning line on some axis (each axis judged by itself), the colour's stone value on
// the inner stones of those lines, PointMapNone elsewhere.
void WinningPointMap(PointMap& dst, const Board& board, const BAVOLTA_RULE_DESC& rule,
                     StoneColours::EBlackOrWhite colour);

// The steps the two maps are made of.

// True for every point outside the inner board of `outer`, points off the board included.
bool IsOuter(int x, int y, int outer);

// Number of points after (x, y) in steps of (dx, dy) that lie on the inner board and are free for
// `colour` (empty or its own stone), up to the first that is not. (x, y) itself is not counted.
int SpaceRun(const Board& board, int x, int y, int dx, int dy, int outer,
             StoneColours::EBlackOrWhite colour);

// First pass of ThreatMap: sets to 0 the candidates (PointMapNone) with room for fewer than N
// points on every axis.
void PruneThreatMap(PointMap& dst, const BAVOLTA_RULE_DESC& rule, const Board& board,
                    StoneColours::EBlackOrWhite colour);

// Second pass of ThreatMap: writes at each remaining candidate the combined axis score: k, the
// stones of the best window after a stone there, negative when the line is closed at one end.
void ScoreThreatMap(PointMap& dst, const BAVOLTA_RULE_DESC& rule, const Board& board,
                    StoneColours::EBlackOrWhite colour);

// Score of the empty point (x, y) on the axis (dx, dy): 0 without room for N points; else k, the
// most stones of `colour` in a window of N through the point once a stone is there; -k when the
// free run ends within N - 1 points on a stone of `colour` that touches a blocked or outer point.
int WindowScore(const Board& board, const BAVOLTA_RULE_DESC& rule, int x, int y, int dx, int dy,
                StoneColours::EBlackOrWhite colour);

// The score of larger absolute value; on a tie a if it is not negative, else b (open beats
// closed).
int CombineScores(int a, int b);

// True when a stone `stone` at the empty point (x, y) makes a winning run on the axis (dx, dy):
// at least `lineLength` joined stones on the inner board, and for black exactly `lineLength`
// with no black stone on an outer line continuing the run.
bool IsWinningPoint(const Board& board, int outer, int x, int y, int dx, int dy,
                    StoneColours::EBlackOrWhite stone, int lineLength);

// Writes `stone` on the inner stones of the run through (x, y) on the axis (dx, dy); (x, y)
// itself and stones on outer lines are left as they are.
void MarkLine(PointMap& dst, const Board& board, int outer, int x, int y, int dx, int dy,
              StoneColours::EBlackOrWhite stone);

}  // namespace Bavolta
