#include "plugins/aiStrong/line_scores.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace Bavolta {
namespace {

constexpr int InnerFirst = 2;  // first and last inner line of the standard rule
constexpr int InnerLast = 16;
constexpr int InnerCount = InnerLast - InnerFirst + 1;
constexpr int BlackLink = 8;  // the evaluator's link flags
constexpr int WhiteLink = 16;

// Seven or more stones: 960 * (7 - cost)!. Openness 0 is a run with room on both sides, 1 a run
// with exactly seven points of room or closed on one side, 2 a run that cannot become seven.
// Indexed [openness][min(length, 7) - 1][min(cost, 6)].
constexpr int SevenRow[7] = {4838400, 691200, 115200, 23040, 5760, 1920, 960};
constexpr int RunScores[3][7][7] = {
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

struct LineTables {
    std::array<EvaluationLine, EvaluationLineCount> lines{};
    std::array<LinesThroughPoint, Board::PointCount> through{};
};

constexpr LineTables BuildLineTables() {
    LineTables tables;
    int n = 0;
    for (int x = InnerFirst; x <= InnerLast; ++x)
        tables.lines[n++] = {x, InnerFirst, 0, 1, InnerCount};
    for (int y = InnerFirst; y <= InnerLast; ++y)
        tables.lines[n++] = {InnerFirst, y, 1, 0, InnerCount};
    for (int k = 0; k <= 8; ++k) tables.lines[n++] = {InnerFirst, InnerFirst + k, 1, 1, 15 - k};
    for (int k = 0; k <= 7; ++k) tables.lines[n++] = {InnerFirst + 1 + k, InnerFirst, 1, 1, 14 - k};
    for (int k = 0; k <= 8; ++k) tables.lines[n++] = {InnerLast, InnerFirst + k, -1, 1, 15 - k};
    for (int k = 0; k <= 7; ++k) tables.lines[n++] = {InnerLast - 1 - k, InnerFirst, -1, 1, 14 - k};

    for (auto& point : tables.through) point = {-1, -1, -1, -1};
    for (int index = 0; index < EvaluationLineCount; ++index) {
        const EvaluationLine& line = tables.lines[index];
        for (int i = 0, x = line.x, y = line.y; i < line.count; ++i, x += line.dx, y += line.dy) {
            LinesThroughPoint& point = tables.through[y * Board::Size + x];
            const auto id = static_cast<std::int8_t>(index);
            if (line.dx == 0) {
                point.column = id;
            } else if (line.dy == 0) {
                point.row = id;
            } else if (line.dx > 0) {
                point.diagonal = id;
            } else {
                point.antiDiagonal = id;
            }
        }
    }
    return tables;
}

constexpr LineTables Tables = BuildLineTables();
static_assert(Tables.lines[EvaluationLineCount - 1].count == 7);

// One stretch of a line whose points all have the same kind in a colour's pass.
struct Run {
    int kind;  // the pass's colour, the other colour, or 0 for neither
    int length;
    int cost;  // gaps and bridged stones the run spans (the pass's own colour only)
};

void ScoreLineFor(const std::uint8_t* cells, const EvaluationLine& line, int colour,
                  LineResult& result) {
    const int other = 3 - colour;
    const int own = colour | (colour == 1 ? BlackLink : WhiteLink);
    const bool diagonal = line.dx != 0 && line.dy != 0;
    const int step = line.dy * Board::Size + line.dx;

    // Step 1. Cut the line into runs.
    Run runs[InnerCount];
    int count = 0;
    int point = line.y * Board::Size + line.x;
    for (int i = 0; i < line.count; ++i, point += step) {
        const int cell = cells[point];
        const int kind = (cell & own) ? colour : (cell & other) ? other : 0;
        if (i == 0 || kind != runs[count - 1].kind) {
            runs[count++] = {kind, 1, 0};
            continue;
        }
        Run& run = runs[count - 1];
        ++run.length;
        if (kind != colour) continue;
        if (cell & other) {
            run.cost += 2;  // an opposing stone bridged by links
        } else if (!(cell & colour)) {
            // A linked empty point; on a diagonal, every orthogonal neighbour without a stone of
            // the colour makes the link weaker.
            int cost = 1;
            if (diagonal) {
                cost += !(cells[point - Board::Size] & colour) +
                        !(cells[point + Board::Size] & colour) + !(cells[point - 1] & colour) +
                        !(cells[point + 1] & colour);
            }
            run.cost += cost;
        }
    }

    // Step 2. Score the colour's runs. Room of a run: its length plus the runs of its own kind
    // or of neither kind that touch it, up to an opposing run or the end of the line.
    int(&plain)[3] = result.best[ResultSlot(colour, false)];
    int(&tempo)[3] = result.best[ResultSlot(colour, true)];
    int i = 0;
    while (i < count) {
        if (runs[i].kind == other) {
            ++i;
            continue;
        }
        int end = i;
        int total = 0;
        for (; end < count && runs[end].kind != other; ++end) total += runs[end].length;
        int back = 0;
        for (; i < end; ++i) {
            const Run& run = runs[i];
            if (run.kind == colour) {
                const int fwd = total - back - run.length;
                const int openness = total < 7 ? 2 : total == 7 ? 1 : (back == 0) + (fwd == 0);
                const int score =
                    RunScores[openness][std::min(run.length, 7) - 1][std::min(run.cost, 6)];
                KeepBestThree(plain, score);
                // Tempo: the side that moves next turns a five or six into one more stone, or
                // closes one gap of a seven.
                int length = run.length;
                int cost = run.cost;
                if (length >= 5 && openness != 2) {
                    if (length < 7) {
                        ++length;
                    } else if (cost > 0) {
                        --cost;
                    }
                }
                KeepBestThree(tempo,
                              RunScores[openness][std::min(length, 7) - 1][std::min(cost, 6)]);
            }
            back += run.length;
        }
    }
}

}  // namespace

const EvaluationLine& EvaluationLineAt(int index) {
    assert(index >= 0 && index < EvaluationLineCount);
    return Tables.lines[index];
}

const LinesThroughPoint& LinesThrough(int point) {
    assert(point >= 0 && point < Board::PointCount);
    return Tables.through[point];
}

void ScoreLine(const std::uint8_t* cells, int index, LineResult& result) {
    result = {};
    const EvaluationLine& line = EvaluationLineAt(index);
    ScoreLineFor(cells, line, 1, result);
    ScoreLineFor(cells, line, 2, result);
}

}  // namespace Bavolta
