// The reference copy of the search of "コンピュータ Lv.2": alpha-beta over the points near the
// moves played, ordered by a one-ply evaluation at the inner nodes, judged by PositionEvaluator at
// depth 0.
#include <algorithm>

#include "plugins/aiStrong/self_atari_check.h"
#include "reference/aiStrong/level_two_engine.h"

namespace Bavolta::StrongReference {

// Each node's own candidates, on the stack: the search allocates nothing per node.
struct LevelTwoEngine::CandidateList {
    int count = 0;
    Candidate items[Board::PointCount];
};

namespace {

int MoveCode(const Candidate& candidate) { return candidate.x * 100 + candidate.y; }

// Stable insertion sort, best first: candidates of equal score keep their row order. Lists are
// short enough that this beats a sort that needs a buffer.
void SortBestFirst(Candidate* items, int count) {
    for (int i = 1; i < count; ++i) {
        const Candidate moving = items[i];
        int j = i;
        for (; j > 0 && CompareCandidateScore(moving, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = moving;
    }
}

}  // namespace

bool CompareCandidateScore(const Candidate& a, const Candidate& b) { return a.score > b.score; }

bool LevelTwoEngine::ScanCandidates(int side, CandidateList& list, Candidate& win) {
    const auto colourOfSide = static_cast<Game::EBlackOrWhite>(side);
    const Board& board = game.GetBoard();
    list.count = 0;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            if (proximity[y * Board::Size + x] == 0) continue;
            const int check = game.CheckMoveSelfAtari(board, x, y, colourOfSide);
            if (check == CHECK_WIN) {
                win = Candidate{x, y, 0};
                return true;
            }
            if (check == CHECK_OK) list.items[list.count++] = Candidate{x, y, 0};
        }
    }
    return false;
}

bool LevelTwoEngine::TryMove(const Candidate& candidate) {
    // The node's side is the side to move whenever the driver kept the game in step; should a
    // refused opponent move have left the turn elsewhere, a refused try must not be undone.
    return game.PlaySelfAtari(candidate.x, candidate.y) <= CHECK_WIN;
}

bool LevelTwoEngine::ScoreMove(const Candidate& candidate, int side, int& score) {
    if (!TryMove(candidate)) return false;
    evaluator.Load(game);
    score = evaluator.Evaluate(side);
    game.Undo();
    return true;
}

void LevelTwoEngine::OrderCandidates(int side, CandidateList& list) {
    for (int i = 0; i < list.count; ++i) {
        Candidate& candidate = list.items[i];
        // A refused try sorts last; it is refused again, and passed over, in the loop.
        if (!ScoreMove(candidate, side, candidate.score)) candidate.score = -infinity;
    }
    SortBestFirst(list.items, list.count);
}

int LevelTwoEngine::MaxNode(int depth, int alpha, int beta) {
    const bool root = depth == searchDepth;
    CandidateList list;
    Candidate win;

    // Step 1. Candidate scan: the first winning point in row order ends the node.
    if (ScanCandidates(colour, list, win)) {
        if (root) rootValue = infinity;
        return root ? MoveCode(win) : infinity - (searchDepth - depth);
    }

    // Step 2. Leaf: the best evaluation after one of our moves.
    if (depth == 0) {
        int best = -infinity;
        for (int i = 0; i < list.count; ++i) {
            int value;
            if (ScoreMove(list.items[i], colour, value) && value > best) best = value;
        }
        return best;
    }

    // Step 3. Order by the one-ply evaluation, best first.
    OrderCandidates(colour, list);

    // Step 4. Search the opponent's answers to each move.
    int remembered = -1;
    for (int i = 0; i < list.count; ++i) {
        const Candidate& candidate = list.items[i];
        if (!TryMove(candidate)) continue;
        MarkProximity(candidate.x, candidate.y);
        const int value = MinNode(depth - 1, alpha, beta);
        game.Undo();
        UnmarkProximity(candidate.x, candidate.y);
        if (value > alpha) {
            alpha = value;
            remembered = i;
        }
        if (alpha >= beta) {
            if (!root) return beta;
            break;
        }
    }
    if (!root) return alpha;
    rootValue = alpha;

    // Step 5. The root's answer: when every move loses at once (or leaves us without a move at
    // depth 0), the best one-ply move; otherwise the first that reached the final alpha.
    if (list.count == 0) return NoMove;
    if (remembered < 0 || alpha < searchDepth - infinity) return MoveCode(list.items[0]);
    return MoveCode(list.items[remembered]);
}

int LevelTwoEngine::MinNode(int depth, int alpha, int beta) {
    CandidateList list;
    Candidate win;

    // Step 1. Candidate scan for the opponent: a winning point ends the node.
    if (ScanCandidates(opponent, list, win)) {
        return depth == searchDepth ? MoveCode(win) : (searchDepth - depth) - infinity;
    }

    // Step 2. Leaf: the opponent's best evaluation after one of its moves, from our side.
    if (depth == 0) {
        int best = infinity;
        for (int i = 0; i < list.count; ++i) {
            int value;
            if (ScoreMove(list.items[i], opponent, value) && -value < best) best = -value;
        }
        return best;
    }

    // Step 3. Order by the opponent's own one-ply view, best for it first.
    OrderCandidates(opponent, list);

    // Step 4. Search our answers to each of its moves.
    for (int i = 0; i < list.count; ++i) {
        const Candidate& candidate = list.items[i];
        if (!TryMove(candidate)) continue;
        MarkProximity(candidate.x, candidate.y);
        const int value = MaxNode(depth - 1, alpha, beta);
        game.Undo();
        UnmarkProximity(candidate.x, candidate.y);
        if (value < beta) beta = value;
        if (alpha >= beta) return alpha;
    }
    return beta;
}

}  // namespace Bavolta::StrongReference
