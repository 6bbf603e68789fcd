// The moves list: one line per move of the game's history. Its selection is the position the
// board shows, so after a game the user browses the game by moving the selection.
#include <QListWidget>
#include <cstdio>

#include "app/mainform.h"
#include "app/shift_jis.h"

namespace {

// "黒" and "白" in the program's 8-bit encoding (Shift-JIS).
constexpr char BlackName[] = "\x8d\x95";
constexpr char WhiteName[] = "\x94\x92";

}  // namespace

std::string TBavoltaMainForm::FormatMoveLine(const Bavolta::Game::Move& move, int number) {
    char line[64];
    std::snprintf(line, sizeof line, "% 4d %s : %02d - %02d", number,
                  move.colour == Bavolta::Game::Black ? BlackName : WhiteName, move.x + 1,
                  move.y + 1);
    return line;
}

void TBavoltaMainForm::RebuildMovesList() {
    MovesList->clear();
    const int count = Game.CountMove();
    for (int i = 0; i < count; ++i) {
        MovesList->addItem(FromShiftJis(FormatMoveLine(Game.GetMove(i), i + 1)));
    }
    // Selecting from the program raises no click event.
    if (count > 0) MovesList->setCurrentRow(count - 1);
    MovesList->viewport()->repaint();
}

void TBavoltaMainForm::AppendLastMoveLine() {
    const int count = Game.CountMove();
    MovesList->addItem(FromShiftJis(FormatMoveLine(Game.GetMove(count - 1), count)));
    MovesList->setCurrentRow(MovesList->count() - 1);
}

void TBavoltaMainForm::MovesListClick(QObject*) {
    // While a game runs the board follows the game, not the list.
    if (TypeOf(Bavolta::Game::Black) == ptNone) DrawBoard();
}
