/*
 * Scores one candidate point through separate terms that read only their arguments: the two
 * threat-map values, the four orthogonal neighbours, the capture count and the string analysis. No
 * term keeps state, so the caller may add them up in any order.
 */
#include "engine/evaluation_terms.h"

#include "kit/bavolta_ai.h"
#include "kit/game.h"

namespace Bavolta {

int OwnThreatTerm(int t, int lineLength) {
    if (t == PointMapNone) return 0;
    // With line length 5, t = -2 gives 3 and t = 1 gives 16.
    return t < 0 ? lineLength + t : 4 * (lineLength - t);
}

int OpponentThreatTerm(int u, int lineLength) {
    if (u == PointMapNone) return 0;
    // With line length 5, u = -2 gives 6 and u = 1 gives 12.
    return u < 0 ? 2 * (lineLength + u) : 3 * (lineLength - u);
}

int NeighbourPenalty(const Board& board, int x, int y, StoneColours::EBlackOrWhite c) {
    const StoneColours::EBlackOrWhite opponent = Game::StoneOf(Game::Opponent(c));
    const StoneColours::EBlackOrWhite neighbours[4] = {board.Get(x, y - 1), board.Get(x - 1, y),
                                                       board.Get(x + 1, y), board.Get(x, y + 1)};
    int own = 0;
    int opposing = 0;
    for (StoneColours::EBlackOrWhite value : neighbours) {
        if (value == c) ++own;
        if (value == opponent) ++opposing;
    }
    return own == 0 && opposing == 3 ? -8 : 0;
}

// Integer division: three stones give 9 / 2 + 4 = 8.
int CaptureTerm(int captured) { return captured > 0 ? captured * captured / 2 + 4 : 0; }

int StringTerm(const StringData& analysis, int x, int y, StoneColours::EBlackOrWhite c) {
    const StringData::Position p(x, y);
    int term = 0;
    for (const StringData::String& string : analysis.strings) {
        if (string.colour != c) continue;
        const int liberties = static_cast<int>(string.liberties.size());
        const int stones = static_cast<int>(string.stones.size());
        if (liberties == 1 && *string.liberties.begin() == p) {
            // The last liberty of a string in atari: escaping is good, a ladder is not.
            return analysis.IsShortOfLiberties(x, y, c) ? -100 : 32;
        }
        const bool qualifies = liberties <= 3 || stones <= 3 || liberties < stones / 2 - 2;
        // A lone stone with four liberties adds 5 * (1 + 2 - 4) = -5, so the sum can go negative.
        if (qualifies && string.liberties.contains(p)) term += 5 * (stones + 2 - liberties);
    }
    return term;
}

}  // namespace Bavolta
