/*
 * Writes a game as SGF move text or as a Shift-JIS board diagram. MakeSgfText walks the move
 * history in order with CountMove and GetMove, turning each colour into a letter and each
 * coordinate into a letter counted from 'a'. MakeTextBoard scans the live board row by row. For
 * each point, PointChar picks one two-byte character from the stone, whether it was the last move,
 * the point's edge position and the rule's inner board.
 */
#include "app/record_writers.h"

namespace {

using Bavolta::Board;
using Bavolta::Game;

constexpr int MovesPerSgfLine = 8;

// Shift-JIS (CP932) bytes of the diagram's characters.
constexpr char BlackStone[] = "\x81\x9C";     // ●
constexpr char WhiteStone[] = "\x81\x9B";     // ○
constexpr char BlackLastMove[] = "\x81\x9A";  // ★
constexpr char WhiteLastMove[] = "\x81\x99";  // ☆
constexpr char InnerCross[] = "\x84\xA9";     // ┼
constexpr const char* EdgeChars[3][3] = {
    // left         middle         right
    {"\x84\xAC", "\x84\xB1", "\x84\xAD"},  // top:    ┏ ┳ ┓
    {"\x84\xB0", "\x84\xB4", "\x84\xB2"},  // middle: ┣ ╋ ┫
    {"\x84\xAF", "\x84\xB3", "\x84\xAE"},  // bottom: ┗ ┻ ┛
};

// 0 at the first line, 2 at the last, 1 between.
int EdgeClass(int coordinate) {
    // The same classing serves both columns and rows, so it holds only because the board is
    // square.
    if (coordinate == 0) return 0;
    if (coordinate == Board::Size - 1) return 2;
    return 1;
}

const char* PointChar(Game::EBlackOrWhite point, bool lastMove, int x, int y, int outer) {
    if (point == Game::Black) return lastMove ? BlackLastMove : BlackStone;
    if (point == Game::White) return lastMove ? WhiteLastMove : WhiteStone;
    const int column = EdgeClass(x);
    const int row = EdgeClass(y);
    // A point inside the grid but outside the inner board falls through to EdgeChars[1][1] instead
    // of the inner cross.
    if (Board::IsInner(x, y, outer) && column == 1 && row == 1) return InnerCross;
    return EdgeChars[row][column];
}

}  // namespace

std::string ColorToSgfLetter(Game::EBlackOrWhite colour) {
    if (colour == Game::Black) return "B";
    if (colour == Game::White) return "W";
    // The empty letter yields a node written as ";[..]".
    return "";
}

std::string MakeSgfText(const Game& game, const BAVOLTA_RULE_DESC& /*rule*/) {
    // The board is square, so its size is both its width and its height.
    std::string text = "(;SZ[" + std::to_string(Board::Size) + "]";
    const int count = game.CountMove();
    for (int i = 0; i < count; ++i) {
        // A line break comes before moves 0, 8, 16 and so on: ten moves give two lines, of eight
        // moves and two.
        if (i % MovesPerSgfLine == 0) text += "\r\n";
        const Game::Move move = game.GetMove(i);
        text += ';';
        text += ColorToSgfLetter(move.colour);
        text += '[';
        // Coordinate 3 becomes 'd'. Column and row are both mapped this way, in x-then-y order.
        text += static_cast<char>('a' + move.x);
        text += static_cast<char>('a' + move.y);
        text += ']';
    }
    text += ")\r\n";
    return text;
}

std::string MakeTextBoard(const Game& game, const BAVOLTA_RULE_DESC& rule) {
    const Board& board = game.GetBoard();
    const Game::Move last = game.GetLastMove();
    std::string text;
    // Each row takes two bytes per point plus two for "\r\n", so one allocation holds the whole
    // diagram.
    text.reserve(Board::Size * (Board::Size * 2 + 2));
    for (int y = 0; y < Board::Size; ++y) {
        for (int x = 0; x < Board::Size; ++x) {
            const bool lastMove = x == last.x && y == last.y;
            text += PointChar(board.Get(x, y), lastMove, x, y, rule.outerInvalidLines);
        }
        text += "\r\n";
    }
    return text;
}
