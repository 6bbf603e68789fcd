#include "reference/aiStrong/position_evaluator.h"

#include <algorithm>
#include <cstring>

namespace Bavolta::StrongReference {
namespace {

constexpr int InnerFirst = 2;  // first and last inner line of the standard rule
constexpr int InnerLast = 16;
constexpr int InnerCount = InnerLast - InnerFirst + 1;
constexpr int StoneValue = 5000;
constexpr LineRun Separator{-1, 1, 0};

// Seven or more stones: 960 * (7 - cost)!. Openness 0 is a run with room on both sides, 1 a run
// with exactly seven points of room or closed on one side, 2 a run that cannot become seven.
constexpr int SevenRow[7] = {4838400, 691200, 115200, 23040, 5760, 1920, 960};
constexpr int StandardRunScores[3][7][7] = {
    {
        {3, 0, 0, 0, 0, 0, 0},
        {12, 6, 0, 0, 0, 0, 0},
        {72, 24, 12, 0, 0, 0, 0},
        {576, 144, 48, 24, 0, 0, 0},
        {11880, 2376, 594, 198, 48, 0, 0},
        {213840, 35640, 7128, 1782, 594, 288, 0},
        {SevenRow[0], SevenRow[1], SevenRow[2], SevenRow[3], SevenRow[4], SevenRow[5], SevenRow[6]},
    },
    {
        {1, 0, 0, 0, 0, 0, 0},
        {1, 1, 0, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 1, 1, 0, 0, 0},
        {1, 1, 1, 1, 1, 0, 0},
        {11880, 2376, 594, 198, 48, 0, 0},
        {SevenRow[0], SevenRow[1], SevenRow[2], SevenRow[3], SevenRow[4], SevenRow[5], SevenRow[6]},
    },
    {
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {SevenRow[0], SevenRow[1], SevenRow[2], SevenRow[3], SevenRow[4], SevenRow[5], SevenRow[6]},
    },
};

int LinkFlagOf(int colour) {
    return colour == Game::Black ? PositionEvaluator::BLACK_LINK : PositionEvaluator::WHITE_LINK;
}

int Index(int x, int y) { return y * Board::Size + x; }

}  // namespace

PositionEvaluator::PositionEvaluator() : cells{}, currentRun{0, 0, 0} {
    std::memcpy(runScoreTable, StandardRunScores, sizeof runScoreTable);
}

PositionEvaluator::~PositionEvaluator() = default;

void PositionEvaluator::Load(const Game& game) {
    const Board& board = game.GetBoard();
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) cells[Index(x, y)] = board.Get(x, y);
    }
    LinkColumnsAndRows(board);
}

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
void PositionEvaluator::LinkColumnsAndRows(const Board& board) {
    for (int column = 0; column < 2; ++column) {
        const bool alongColumn = column == 0;
        for (int line = InnerFirst; line <= InnerLast; ++line) {
            auto at = [&](int t, int side) {
                return alongColumn ? board.Get(line + side, t) : board.Get(t, line + side);
            };
            auto cellAt = [&](int t) -> int& {
                return alongColumn ? cells[Index(line, t)] : cells[Index(t, line)];
            };
            int anchor = 0;
            for (int t = 1; t < Board::Size; ++t) {
                const int owner = at(anchor, 0);
                if (owner == Game::None) {
                    anchor = t;
                    continue;
                }
                const int other = Game::Opponent(static_cast<Game::EBlackOrWhite>(owner));
                const int here = at(t, 0);
                const int before = at(t, -1);
                const int after = at(t, 1);
                if (here == Game::None) {
                    const bool besideOwner = before == owner || after == owner;
                    const bool besideOther = before == other || after == other;
                    if (!besideOwner || besideOther) anchor = t;
                } else if (here == owner) {
                    for (int k = anchor + 1; k < t; ++k) cellAt(k) |= LinkFlagOf(owner);
                    anchor = t;
                } else if (!(before == owner && after == owner)) {
                    anchor = t;
                }
            }
        }
    }
}

int PositionEvaluator::Evaluate(int colour) {
    BuildRuns(Game::Black, blackRuns);
    BuildRuns(Game::White, whiteRuns);
    ScoreRuns(Game::Black, colour, blackRuns, blackScores);
    ScoreRuns(Game::White, colour, whiteRuns, whiteScores);
    const int black = StoneTotal(Game::Black) + BestThree(blackScores);
    const int white = StoneTotal(Game::White) + BestThree(whiteScores);
    return colour == Game::Black ? black - white : white - black;
}

// The 64 lines in their fixed order: columns, rows, then the diagonals of seven points or more
// in the directions (1, 1) and (-1, 1).
void PositionEvaluator::BuildRuns(int colour, std::vector<LineRun>& runs) {
    runs.clear();
    runs.push_back(Separator);
    for (int x = InnerFirst; x <= InnerLast; ++x)
        ScanLine(colour, x, InnerFirst, 0, 1, InnerCount, runs);
    for (int y = InnerFirst; y <= InnerLast; ++y)
        ScanLine(colour, InnerFirst, y, 1, 0, InnerCount, runs);
    for (int k = 0; k <= 8; ++k) ScanLine(colour, InnerFirst, InnerFirst + k, 1, 1, 15 - k, runs);
    for (int k = 0; k <= 7; ++k)
        ScanLine(colour, InnerFirst + 1 + k, InnerFirst, 1, 1, 14 - k, runs);
    for (int k = 0; k <= 8; ++k) ScanLine(colour, InnerLast, InnerFirst + k, -1, 1, 15 - k, runs);
    for (int k = 0; k <= 7; ++k)
        ScanLine(colour, InnerLast - 1 - k, InnerFirst, -1, 1, 14 - k, runs);
}

void PositionEvaluator::ScanLine(int colour, int x, int y, int dx, int dy, int count,
                                 std::vector<LineRun>& runs) {
    const int other = 3 - colour;
    const int own = colour | LinkFlagOf(colour);
    const bool diagonal = dx != 0 && dy != 0;
    for (int i = 0; i < count; ++i, x += dx, y += dy) {
        const int cell = cells[Index(x, y)];
        const int kind = (cell & own) ? colour : (cell & other) ? other : 0;
        if (i == 0) {
            currentRun = {kind, 1, 0};
        } else if (kind == currentRun.kind) {
            ++currentRun.length;
            if (kind != colour) continue;
            if (cell & other) {
                currentRun.cost += 2;  // an opposing stone bridged by links
            } else if (!(cell & colour)) {
                // A linked empty point; on a diagonal, every orthogonal neighbour without a
                // stone of the colour makes the link weaker.
                int cost = 1;
                if (diagonal) {
                    cost += !(cells[Index(x, y - 1)] & colour) +
                            !(cells[Index(x, y + 1)] & colour) +
                            !(cells[Index(x - 1, y)] & colour) + !(cells[Index(x + 1, y)] & colour);
                }
                currentRun.cost += cost;
            }
        } else {
            runs.push_back(currentRun);
            currentRun = {kind, 1, 0};
        }
    }
    runs.push_back(currentRun);
    runs.push_back(Separator);
}

// Room of a run: its length plus the runs of its own kind or of neither kind that touch it, up
// to an opposing run or the end of the line. Those stretches are walked once each, keeping the
// length before each run (back) and deducing the length after it (fwd).
void PositionEvaluator::ScoreRuns(int colour, int mover, const std::vector<LineRun>& runs,
                                  std::vector<int>& scores) const {
    scores.clear();
    const bool movesNext = colour != mover;
    const std::size_t count = runs.size();
    std::size_t i = 0;
    while (i < count) {
        if (runs[i].kind != 0 && runs[i].kind != colour) {
            ++i;
            continue;
        }
        std::size_t end = i;
        int total = 0;
        for (; end < count && (runs[end].kind == 0 || runs[end].kind == colour); ++end) {
            total += runs[end].length;
        }
        int back = 0;
        for (; i < end; ++i) {
            const LineRun& run = runs[i];
            if (run.kind == colour) {
                const int fwd = total - back - run.length;
                const int room = run.length + back + fwd;
                int openness = room < 7 ? 2 : room == 7 ? 1 : (back == 0) + (fwd == 0);
                int length = run.length;
                int cost = run.cost;
                // Tempo: the side that moves next turns a five or six into one more stone, or
                // closes one gap of a seven.
                if (movesNext && length >= 5 && openness != 2) {
                    if (length < 7) {
                        ++length;
                    } else if (cost > 0) {
                        --cost;
                    }
                }
                scores.push_back(
                    runScoreTable[openness][std::min(length, 7) - 1][std::min(cost, 6)]);
            }
            back += run.length;
        }
    }
}

int PositionEvaluator::StoneTotal(int colour) const {
    int total = 0;
    for (int y = InnerFirst; y <= InnerLast; ++y) {
        for (int x = InnerFirst; x <= InnerLast; ++x) {
            const int cell = cells[Index(x, y)];
            // A point counts for black when it holds black, otherwise for white.
            const int owner = (cell & Game::Black)   ? Game::Black
                              : (cell & Game::White) ? Game::White
                                                     : 0;
            if (owner == colour) total += StoneValue;
        }
    }
    return total;
}

int PositionEvaluator::BestThree(const std::vector<int>& scores) {
    int best[3] = {0, 0, 0};
    for (int score : scores) {
        if (score > best[0]) {
            best[2] = best[1];
            best[1] = best[0];
            best[0] = score;
        } else if (score > best[1]) {
            best[2] = best[1];
            best[1] = score;
        } else if (score > best[2]) {
            best[2] = score;
        }
    }
    return 3 * best[0] + 2 * best[1] + best[2];
}

}  // namespace Bavolta::StrongReference
