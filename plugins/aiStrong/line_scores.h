#pragma once

#include <cstdint>

#include "kit/board.h"

namespace Bavolta {

// The 64 lines that the evaluation of aiStrong scans on the inner board (2..16), in their fixed
// order: 15 columns, 15 rows, then the diagonals of seven points or more in the directions
// (1, 1) and (-1, 1). A line is scored on its own: its runs never reach into another line, so the
// best runs of a position are the best of its lines' best runs, and a move rescans only the
// lines it touches.
struct EvaluationLine {
    int x;  // first point
    int y;
    int dx;  // step from one point to the next
    int dy;
    int count;  // points on the line
};

constexpr int EvaluationLineCount = 64;

// The scanned lines through one point: column, row, (1, 1) diagonal and (-1, 1) diagonal; -1 where
// the point lies on no scanned line of that direction (outer points, short diagonals).
struct LinesThroughPoint {
    std::int8_t column;
    std::int8_t row;
    std::int8_t diagonal;
    std::int8_t antiDiagonal;
};

const EvaluationLine& EvaluationLineAt(int index);
const LinesThroughPoint& LinesThrough(int point);

// The three best run scores of one line for each colour, with and without the tempo rule (the
// colour moving next), best first and zero-padded. Index [(colour - 1) * 2 + tempo][rank].
struct LineResult {
    int best[4][3];
};

constexpr int ResultSlot(int colour, bool tempo) { return (colour - 1) * 2 + (tempo ? 1 : 0); }

// Keeps the three largest scores, best first; a score must beat a kept one strictly.
inline void KeepBestThree(int (&best)[3], int score) {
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

// Cuts line `index` of `cells` (stone bits 1 and 2, link flags 8 black and 16 white, index
// y * 19 + x) into runs for each colour and keeps the best three run scores of each colour, in
// both tempo variants. Reads the line's points and, on diagonals, their orthogonal neighbours.
void ScoreLine(const std::uint8_t* cells, int index, LineResult& result);

}  // namespace Bavolta
