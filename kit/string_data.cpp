#include "kit/string_data.h"

namespace Bavolta {

StringData::StringData() { labels.fill(-1); }

StringData::StringData(const Board& board) { Build(board); }

void StringData::Build(const Board& board) {
    strings.clear();
    labels.fill(-1);
    // Column by column, so ids follow the first stone met in that order.
    for (int x = 0; x < Board::Size; ++x) {
        for (int y = 0; y < Board::Size; ++y) {
            const StoneColours::EBlackOrWhite value = board.Get(x, y);
            if (value == StoneColours::None || value == StoneColours::OffBoard) continue;
            if (labels[y * Board::Size + x] != -1) continue;
            String string;
            string.id = static_cast<int>(strings.size());
            string.colour = value;
            Fill(string, labels, board, x, y);
            strings.push_back(std::move(string));
        }
    }
}

void StringData::Fill(String& string, LabelArray& labelsOut, const Board& board, int x, int y) {
    const StoneColours::EBlackOrWhite value = board.Get(x, y);
    if (value == StoneColours::OffBoard) return;
    if (value == StoneColours::None) {
        string.liberties.insert(Position(x, y));
        return;
    }
    if (value != string.colour) return;
    // Whether a stone was visited is decided by the string itself; the labels are only written.
    if (!string.stones.insert(Position(x, y)).second) return;
    labelsOut[y * Board::Size + x] = string.id;
    Fill(string, labelsOut, board, x - 1, y);
    Fill(string, labelsOut, board, x + 1, y);
    Fill(string, labelsOut, board, x, y - 1);
    Fill(string, labelsOut, board, x, y + 1);
}

namespace {

// Counts the points labelled -1 next to the group labelled `group`, marking what it has seen -2.
int CountGroupLiberties(StringData::LabelArray& work, int x, int y, int group) {
    if (Board::IsOut(x, y)) return 0;
    int& label = work[y * Board::Size + x];
    if (label == -1) {
        label = -2;
        return 1;
    }
    if (label != group) return 0;
    label = -2;
    return CountGroupLiberties(work, x - 1, y, group) + CountGroupLiberties(work, x + 1, y, group) +
           CountGroupLiberties(work, x, y - 1, group) + CountGroupLiberties(work, x, y + 1, group);
}

}  // namespace

bool StringData::IsShortOfLiberties(int x, int y, StoneColours::EBlackOrWhite colour) const {
    if (Board::IsOut(x, y)) return false;
    const int at = y * Board::Size + x;
    if (labels[at] != -1) return false;

    LabelArray work = labels;
    int group = -1;
    static constexpr int kNeighbours[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& step : kNeighbours) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (Board::IsOut(nx, ny)) continue;
        const int v = work[ny * Board::Size + nx];
        if (v != -1 && v >= 0 && strings[v].colour == colour) {
            if (group == -1) {
                group = v;
            } else if (v != group) {
                // Merge: the strings joined by the new stone count as one group.
                for (int& label : work) {
                    if (label == v) label = group;
                }
            }
        }
        work[at] = group;
    }
    if (group == -1) return false;

    // The new point carries the group label, so the flood starts there without counting it.
    return CountGroupLiberties(work, x, y, group) < 3;
}

}  // namespace Bavolta
