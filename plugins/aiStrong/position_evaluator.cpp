#include "plugins/aiStrong/position_evaluator.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

namespace Bavolta {
namespace {

constexpr int InnerFirst = 2;  // first and last inner line of the standard rule
constexpr int InnerLast = 16;
constexpr int StoneValue = 5000;
constexpr int Stones = Game::Black | Game::White;
constexpr int LinkFlags = PositionEvaluator::BLACK_LINK | PositionEvaluator::WHITE_LINK;

int LinkFlagOf(int colour) {
    return colour == Game::Black ? PositionEvaluator::BLACK_LINK : PositionEvaluator::WHITE_LINK;
}

int Index(int x, int y) { return y * Board::Size + x; }

bool IsInner(int c) { return c >= InnerFirst && c <= InnerLast; }

// The links of one column (`step` Board::Size, side points 1 apart) or one row (`step` 1, side
// points a line apart) into `links`, cleared first.
void LinkLine(const std::uint8_t* stones, std::uint8_t* links, int first, int step, int side) {
    auto at = [&](int t) { return stones[first + t * step]; };
    for (int t = 0; t < Board::Size; ++t) links[first + t * step] = 0;
    int anchor = 0;
    for (int t = 1; t < Board::Size; ++t) {
        const int owner = at(anchor);
        if (owner == Game::None) {
            anchor = t;
            continue;
        }
        const int other = 3 - owner;
        const int point = first + t * step;
        const int here = stones[point];
        const int before = stones[point - side];
        const int after = stones[point + side];
        if (here == Game::None) {
            const bool besideOwner = before == owner || after == owner;
            const bool besideOther = before == other || after == other;
            if (!besideOwner || besideOther) anchor = t;
        } else if (here == owner) {
            for (int k = anchor + 1; k < t; ++k) links[first + k * step] |= LinkFlagOf(owner);
            anchor = t;
        } else if (!(before == owner && after == owner)) {
            anchor = t;
        }
    }
}

// The three best of all lines' kept scores for one result slot, counted 3, 2 and 1 times.
int BestThree(const LineResult* lines, int slot) {
    int best[3] = {0, 0, 0};
    for (int line = 0; line < EvaluationLineCount; ++line) {
        const int* kept = lines[line].best[slot];
        for (int rank = 0; rank < 3 && kept[rank] > best[2]; ++rank) {
            KeepBestThree(best, kept[rank]);
        }
    }
    return 3 * best[0] + 2 * best[1] + best[2];
}

}  // namespace

PositionEvaluator::PositionEvaluator() : top(0) { std::memset(frames, 0, sizeof frames); }

// A gap between two stones of colour C along a column (or a row) is linked when each of its
// points is either empty with a C stone beside it and no opposing stone beside it, or an opposing
// stone held between two C stones:
//
//     . X .        X at rows a and y, the empty point between has an X beside it and no O:
//     X . .        the gap is linked.  An O in the gap needs X on both sides: X O X.
//     . X .
//
// The anchor a is the last point that may start a link; the scan judges the board, never the
// flags, so the flags only accumulate. Outer lines take part as anchors, ends and side points.
// Column x reads only columns x - 1 to x + 1, so a changed point relinks at most three columns
// and three rows.
void PositionEvaluator::LinkColumn(PlyFrame& frame, int x) {
    LinkLine(frame.stones, frame.columnLinks, Index(x, 0), Board::Size, 1);
}

void PositionEvaluator::LinkRow(PlyFrame& frame, int y) {
    LinkLine(frame.stones, frame.rowLinks, Index(0, y), 1, Board::Size);
}

void PositionEvaluator::Load(const Game& game) {
    PlyFrame& frame = frames[0];
    top = 0;
    const Board& board = game.GetBoard();
    frame.innerStones[Game::Black] = frame.innerStones[Game::White] = 0;
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const int stone = board.Get(x, y);
            frame.stones[Index(x, y)] = static_cast<std::uint8_t>(stone);
            if (stone != Game::None && IsInner(x) && IsInner(y)) ++frame.innerStones[stone];
        }
    }
    std::memset(frame.columnLinks, 0, sizeof frame.columnLinks);
    std::memset(frame.rowLinks, 0, sizeof frame.rowLinks);
    for (int line = InnerFirst; line <= InnerLast; ++line) {
        LinkColumn(frame, line);
        LinkRow(frame, line);
    }
    for (int p = 0; p < Board::PointCount; ++p) {
        frame.cells[p] =
            static_cast<std::uint8_t>(frame.stones[p] | frame.columnLinks[p] | frame.rowLinks[p]);
    }
    for (int line = 0; line < EvaluationLineCount; ++line) {
        ScoreLine(frame.cells, line, frame.lines[line]);
    }
}

void PositionEvaluator::Push(const Board& board) {
    assert(top + 1 < MaxFrames);
    Derive(frames[top], board, frames[top + 1]);
    ++top;
}

void PositionEvaluator::Pop() {
    assert(top > 0);
    --top;
}

int PositionEvaluator::EvaluateAfter(const Board& board, int colour) {
    assert(top + 1 < MaxFrames);
    PlyFrame& scratch = frames[top + 1];
    Derive(frames[top], board, scratch);
    return Score(scratch, colour);
}

void PositionEvaluator::Derive(const PlyFrame& from, const Board& board, PlyFrame& to) {
    std::memcpy(&to, &from, sizeof to);

    // Step 1. The points whose stone changed, and the columns and rows whose links read them.
    // The board is a plain array of one byte a point; compared eight points at a time.
    static_assert(sizeof(Board) == Board::PointCount && std::is_trivially_copyable_v<Board>);
    std::uint8_t now[Board::PointCount + 7] = {};
    std::memcpy(now, &board, sizeof board);
    int changed[Board::PointCount];
    int changedCount = 0;
    unsigned columns = 0;
    unsigned rows = 0;
    for (int word = 0; word < Board::PointCount; word += 8) {
        std::uint64_t a;
        std::uint64_t b = 0;
        std::memcpy(&a, now + word, 8);
        std::memcpy(&b, from.stones + word, std::min(8, Board::PointCount - word));
        if (a == b) continue;
        for (int p = word; p < std::min(word + 8, Board::PointCount); ++p) {
            const int stone = now[p];
            if (stone == from.stones[p]) continue;
            const int x = p % Board::Size;
            const int y = p / Board::Size;
            changed[changedCount++] = p;
            to.stones[p] = static_cast<std::uint8_t>(stone);
            if (IsInner(x) && IsInner(y)) {
                if (from.stones[p] != Game::None) --to.innerStones[from.stones[p]];
                if (stone != Game::None) ++to.innerStones[stone];
            }
            columns |= 7u << x >> 1;  // x - 1 to x + 1
            rows |= 7u << y >> 1;
        }
    }
    if (changedCount == 0) return;
    constexpr unsigned InnerMask = ((1u << (InnerLast + 1)) - 1) & ~((1u << InnerFirst) - 1);
    columns &= InnerMask;
    rows &= InnerMask;

    // Step 2. Relink those columns and rows.
    for (int x = InnerFirst; x <= InnerLast; ++x) {
        if (columns >> x & 1) LinkColumn(to, x);
    }
    for (int y = InnerFirst; y <= InnerLast; ++y) {
        if (rows >> y & 1) LinkRow(to, y);
    }

    // Step 3. Every line through a point whose cell changed needs a new scan, and so does every
    // diagonal through a linked empty neighbour of a changed stone: its link cost reads that
    // stone. (A neighbour holding a stone, or without links, never reads it.)
    std::uint64_t dirty = 0;
    auto markLine = [&dirty](int line) {
        if (line >= 0) dirty |= std::uint64_t{1} << line;
    };
    auto markLines = [&](int p) {
        const LinesThroughPoint& through = LinesThrough(p);
        markLine(through.column);
        markLine(through.row);
        markLine(through.diagonal);
        markLine(through.antiDiagonal);
    };
    auto recompose = [&](int p) {
        const auto cell =
            static_cast<std::uint8_t>(to.stones[p] | to.columnLinks[p] | to.rowLinks[p]);
        if (cell == to.cells[p]) return;
        to.cells[p] = cell;
        markLines(p);
    };
    for (int x = InnerFirst; x <= InnerLast; ++x) {
        if (columns >> x & 1) {
            for (int y = 0; y < Board::Size; ++y) recompose(Index(x, y));
        }
    }
    for (int y = InnerFirst; y <= InnerLast; ++y) {
        if (rows >> y & 1) {
            for (int x = 0; x < Board::Size; ++x) recompose(Index(x, y));
        }
    }
    for (int i = 0; i < changedCount; ++i) {
        const int p = changed[i];
        recompose(p);
        const int x = p % Board::Size;
        const int y = p / Board::Size;
        for (const int q : {p - 1, p + 1, p - Board::Size, p + Board::Size}) {
            const bool onBoard = (q == p - 1 && x > 0) || (q == p + 1 && x < Board::Size - 1) ||
                                 (q == p - Board::Size && y > 0) ||
                                 (q == p + Board::Size && y < Board::Size - 1);
            if (!onBoard || !(to.cells[q] & LinkFlags) || (to.cells[q] & Stones)) continue;
            markLine(LinesThrough(q).diagonal);
            markLine(LinesThrough(q).antiDiagonal);
        }
    }

    // Step 4. Rescan the lines marked.
    while (dirty != 0) {
        const int line = __builtin_ctzll(dirty);
        dirty &= dirty - 1;
        ScoreLine(to.cells, line, to.lines[line]);
    }
}

int PositionEvaluator::Score(const PlyFrame& frame, int colour) {
    const int black = StoneValue * frame.innerStones[Game::Black] +
                      BestThree(frame.lines, ResultSlot(Game::Black, colour != Game::Black));
    const int white = StoneValue * frame.innerStones[Game::White] +
                      BestThree(frame.lines, ResultSlot(Game::White, colour != Game::White));
    return colour == Game::Black ? black - white : white - black;
}

}  // namespace Bavolta
