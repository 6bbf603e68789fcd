#include "reference/aiStrong/level_two_engine.h"

#include <algorithm>
#include <climits>

#include "reference/aiStrong/strong_random.h"

namespace Bavolta::StrongReference {
namespace {

bool OnInnerBoard(int c) { return c >= 2 && c <= 16; }

// A coordinate of the answer to the opponent's first stone: on the stone's side towards the
// centre line, or on either side of it when the stone lies on that line.
int NextTo(int c) {
    const int r = DrawStrongRandom();
    if (c > 9) return c - r % 2;
    if (c < 9) return c + r % 2;
    return c + r % 3 - 1;
}

int NearCentre() { return DrawStrongRandom() % 11 + 4; }

}  // namespace

LevelTwoEngine::LevelTwoEngine(int colour)
    : colour(colour),
      opponent(colour == Game::Black ? Game::White : Game::Black),
      proximity{},
      searchDepth(2),
      infinity(INT_MAX) {}

void LevelTwoEngine::MarkProximity(int x, int y) {
    for (int j = std::max(y - 1, 0); j <= std::min(y + 1, Board::Size - 1); ++j) {
        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, Board::Size - 1); ++i) {
            ++proximity[j * Board::Size + i];
        }
    }
}

void LevelTwoEngine::UnmarkProximity(int x, int y) {
    for (int j = std::max(y - 1, 0); j <= std::min(y + 1, Board::Size - 1); ++j) {
        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, Board::Size - 1); ++i) {
            --proximity[j * Board::Size + i];
        }
    }
}

int LevelTwoEngine::Think(BAVOLTA_MOVE& out, const BAVOLTA_MOVE* last) {
    // Step 1. The opponent's move enters our game; a refused one still marks its point.
    if (last != nullptr) {
        game.PlaySelfAtari(last->x, last->y);
        MarkProximity(last->x, last->y);
    }

    // Step 2. Random openings, the search from the second stone on.
    const int moves = game.CountMove();
    if (moves == 0) {
        out.x = NearCentre();
        out.y = NearCentre();
    } else if (moves == 1) {
        const Game::Move first = game.GetLastMove();
        if (OnInnerBoard(first.x) && OnInnerBoard(first.y)) {
            do {
                out.x = NextTo(first.x);
                out.y = NextTo(first.y);
            } while (out.x == first.x && out.y == first.y);
        } else {
            out.x = NearCentre();
            out.y = NearCentre();
        }
    } else {
        const int code = MaxNode(searchDepth, -infinity, infinity);
        if (code == NoMove) return 0;
        out.x = code / 100;
        out.y = code % 100;
    }

    // Step 3. Our own move enters our game.
    game.PlaySelfAtari(out.x, out.y);
    MarkProximity(out.x, out.y);
    return 1;
}

int LevelTwoEngine::Undo(BAVOLTA_MOVE& out) {
    if (game.CountMove() > 0) {
        const Game::Move last = game.GetLastMove();
        game.Undo();
        UnmarkProximity(last.x, last.y);
    }
    const Game::Move now = game.GetLastMove();  // zeros on an empty game
    out.x = now.x;
    out.y = now.y;
    return 1;
}

}  // namespace Bavolta::StrongReference
