#include "kit/game.h"

#include <cstring>

#include "kit/rule_desc.h"

namespace Bavolta {

namespace {

// The four neighbours of a point, in the order the capture rules take them: left, right, up, down.
constexpr int kNeighbourSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The stones of one string found by ScanString, in fixed storage so that judging a move
// allocates nothing.
struct StringScan {
    std::array<short, Board::PointCount> stones;
    int count = 0;
    bool hasLiberty = false;
};

// Flood over the string of `value` that holds (x, y), marking its stones in `seen`.
void ScanString(const Board& position, int x, int y, Game::EBlackOrWhite value,
                std::array<bool, Board::PointCount>& seen, StringScan& scan) {
    scan.count = 0;
    scan.hasLiberty = false;
    seen[y * Board::Size + x] = true;
    scan.stones[scan.count++] = static_cast<short>(y * Board::Size + x);
    for (int next = 0; next < scan.count; ++next) {
        const int sx = scan.stones[next] % Board::Size;
        const int sy = scan.stones[next] / Board::Size;
        for (const auto& step : kNeighbourSteps) {
            const int nx = sx + step[0];
            const int ny = sy + step[1];
            const Game::EBlackOrWhite v = position.Get(nx, ny);
            if (v == Game::None) {
                scan.hasLiberty = true;
            } else if (v == value && !seen[ny * Board::Size + nx]) {
                seen[ny * Board::Size + nx] = true;
                scan.stones[scan.count++] = static_cast<short>(ny * Board::Size + nx);
            }
        }
    }
}

bool StringHasLiberty(const Board& position, int x, int y) {
    std::array<bool, Board::PointCount> seen{};
    StringScan scan;
    ScanString(position, x, y, position.Get(x, y), seen, scan);
    return scan.hasLiberty;
}

}  // namespace

Game::Game() : turn(Black), board(std::make_unique<Board>()), lastCaptured(0) {
    InitRuleDesc(&rule);
    Reset();
}

Game::~Game() = default;

bool Game::SetRule(const BAVOLTA_RULE_DESC* desc) {
    if (desc == nullptr) return false;
    if (CheckRuleDesc(desc) == 0 || desc->version > 100) return false;
    std::memcpy(&rule, desc, sizeof rule);
    return true;
}

void Game::Reset() {
    *board = Board();
    turn = Black;
    std::vector<Context>().swap(history);  // releases the storage, not only the entries
    lastCaptured = 0;
}

Game::CheckResult Game::Play(int x, int y) {
    const CheckResult result = CheckMove(*board, x, y, turn);
    if (result != MoveOk && result != MoveWins) return result;
    board->Set(x, y, StoneOf(turn));
    lastCaptured = Capture(*board, Opponent(turn), x, y);
    history.push_back(Context{*board, Move{turn, x, y, lastCaptured}});
    if (result == MoveWins) return MoveWins;  // the winner keeps the turn
    turn = Opponent(turn);
    return MoveOk;
}

Game::CheckResult Game::CheckMove(const Board& position, int x, int y, EBlackOrWhite colour) const {
    // Step 1. Occupied, or off the board (which reads OffBoard).
    if (position.Get(x, y) != None) return MoveOccupied;

    // Step 2. Everything below works on a copy.
    Board copy = position;
    copy.Set(x, y, StoneOf(colour));

    // Step 3. Black's overline counts the whole board, outer lines included.
    if (colour == Black && LineThrough(copy, x, y, Black, 0) > rule.lineLength) {
        return MoveOverline;
    }

    // Step 4. The win counts the inner board only and comes before captures.
    const int line = LineThrough(copy, x, y, colour, rule.outerInvalidLines);
    if (colour == Black ? line == rule.lineLength : line >= rule.lineLength) return MoveWins;

    // Step 5.
    const int captured = Capture(copy, Opponent(colour), x, y);

    // Step 6. Suicide is judged after the captures.
    if (!StringHasLiberty(copy, x, y)) return MoveSuicide;

    // Step 7. Ko: retaking the single stone that has just captured a single stone.
    if (captured == 1 && lastCaptured == 1 && !history.empty()) {
        const Move& last = history.back().move;
        if (copy.Get(last.x, last.y) == None) return MoveKo;
    }

    // Step 8.
    return MoveOk;
}

void Game::Undo() {
    if (history.empty()) return;
    history.pop_back();
    if (history.empty()) {
        Reset();
        return;
    }
    const Context& last = history.back();
    *board = last.board;
    lastCaptured = last.move.captured;
    turn = Opponent(last.move.colour);
}

int Game::CountMove() const { return static_cast<int>(history.size()); }

Game::Move Game::GetMove(int index) const {
    if (static_cast<unsigned>(index) >= history.size()) return Move{None, 0, 0, 0};
    return history[index].move;
}

Game::Move Game::GetLastMove() const { return GetMove(CountMove() - 1); }

Game::EBlackOrWhite Game::Opponent(EBlackOrWhite colour) {
    if (colour == None) return None;
    return colour == Black ? White : Black;
}

Game::EBlackOrWhite Game::StoneOf(EBlackOrWhite colour) {
    if (colour == Black || colour == White) return colour;
    return None;
}

int Game::RunLength(const Board& position, int x, int y, int dx, int dy, int outer,
                    EBlackOrWhite colour) {
    const EBlackOrWhite stone = StoneOf(colour);
    int count = 0;
    while (position.Get(x, y) == stone && Board::IsInner(x, y, outer)) {
        ++count;
        x += dx;
        y += dy;
    }
    return count;
}

int Game::LineThrough(const Board& position, int x, int y, EBlackOrWhite colour, int outer) {
    static constexpr int kAxes[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    int longest = 0;
    for (const auto& axis : kAxes) {
        const int dx = axis[0];
        const int dy = axis[1];
        const int length = RunLength(position, x, y, -dx, -dy, outer, colour) +
                           RunLength(position, x + dx, y + dy, dx, dy, outer, colour);
        if (length > longest) longest = length;
    }
    return longest;
}

void Game::StringAt(StringData& data, StringData::LabelArray& labels, EBlackOrWhite colour, int x,
                    int y, const Board& position) {
    StringData::String string;
    string.id = static_cast<int>(data.strings.size());
    string.colour = StoneOf(colour);
    StringData::Fill(string, labels, position, x, y);
    if (!string.stones.empty()) data.strings.push_back(std::move(string));
}

int Game::Capture(Board& position, EBlackOrWhite colour, int x, int y) {
    const EBlackOrWhite stone = StoneOf(colour);
    if (stone == None) return 0;
    // Strings of one colour never touch each other, so removing one cannot give another a
    // liberty: judging each neighbour's string in turn equals judging them all first. A string
    // met from a second side is already marked and counted once.
    std::array<bool, Board::PointCount> seen{};
    StringScan scan;
    int removed = 0;
    for (const auto& step : kNeighbourSteps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (position.Get(nx, ny) != stone || seen[ny * Board::Size + nx]) continue;
        ScanString(position, nx, ny, stone, seen, scan);
        if (scan.hasLiberty) continue;
        for (int i = 0; i < scan.count; ++i) {
            position.Set(scan.stones[i] % Board::Size, scan.stones[i] / Board::Size, None);
        }
        removed += scan.count;
    }
    return removed;
}

}  // namespace Bavolta
