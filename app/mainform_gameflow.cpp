// The game flow: starting a game, passing the turn, a person's click and an engine's move,
// taking moves back, resignations and wins, and the return to the idle window.
//
// Everything runs on the GUI thread. An engine moves inside the handler of a move request that
// BeginTurn posts to this window, so the position is painted before the engine thinks and a game
// between two engines advances by one posted request per move.
#include <QAction>
#include <QCoreApplication>
#include <QListWidget>

#include "app/gameconditionDlg2.h"
#include "app/mainform.h"
#include "app/message_box.h"
#include "kit/engine_binding.h"

namespace {

using Colour = Bavolta::Game::EBlackOrWhite;
constexpr Colour NoColour = Bavolta::Game::None;
constexpr Colour Black = Bavolta::Game::Black;
constexpr Colour White = Bavolta::Game::White;

// " sys:(%d, %d) は反則" in the program's 8-bit encoding (Shift-JIS), the host's own log line about
// an illegal engine move.
constexpr char IllegalMoveLog[] = " sys:(%d, %d) \x82\xcd\x94\xbd\x91\xa5";

// Keeps ComputerBusy true for the whole engine move, also when an exception leaves it: the
// application shows the exception and goes on, and later requests must not be dropped forever.
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : flag(flag) { flag = true; }
    ~BusyScope() { flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag;
};

// The line of the dialog's list box chosen for a colour, an index of a list of `count` players.
// The dialog always selects a line; anything else counts as the human player, line 0.
int ChosenIndex(const QListWidget* list, std::size_t count) {
    const int row = list->currentRow();
    return row >= 0 && static_cast<std::size_t>(row) < count ? row : 0;
}

}  // namespace

void TBavoltaMainForm::NewGame() {
    // While a game runs, its players and plug-ins are offered again as they are.
    const bool wasIdle = TypeOf(Black) == ptNone;
    if (wasIdle) EnumeratePlayers();

    // The dialog runs its own loop, and the engines of a running game go on moving in it.
    if (GameConditionDialog2->exec() != QDialog::Accepted) {
        if (TypeOf(Black) == ptNone) StopGame();
        return;
    }
    // A game that ended while the dialog was open has released its plug-ins, so the list's entry
    // points lead nowhere: list the players again (the dialog keeps each choice by name).
    if (!wasIdle && TypeOf(Black) == ptNone) EnumeratePlayers();

    PlayerDesc& black = Players[Black];
    PlayerDesc& white = Players[White];

    FinalizePlayer(black);
    FinalizePlayer(white);

    const int blackIndex = ChosenIndex(GameConditionDialog2->BlackPlayer, PlayerList.size());
    const int whiteIndex = ChosenIndex(GameConditionDialog2->WhitePlayer, PlayerList.size());
    black.type = blackIndex == 0 ? ptHuman : ptComputer;
    white.type = whiteIndex == 0 ? ptHuman : ptComputer;
    black.colour = Black;
    white.colour = White;

    // The debug map and the list are cleared with the board, not after the engines' set-up: a
    // message shown there runs its own loop, where a request still queued may already move an
    // engine of the new game onto the list.
    Game.Reset();
    for (signed char& point : DebugBoard) point = PointMapNone;
    MovesList->clear();

    // A custom rule that the game refuses (a line longer than 13) would leave the game
    // judging by another rule than the board and the record show: play the standard rule.
    CurrentRule =
        black.type == ptComputer || white.type == ptComputer ? &StandardRule : &CustomRule;
    if (!Game.SetRule(CurrentRule)) {
        ShowMessage(QStringLiteral("このルールでは対局できないので、標準ルールで対局します"));
        CurrentRule = &StandardRule;
        Game.SetRule(CurrentRule);
    }

    SetupPlayer(black, CurrentRule, blackIndex);
    SetupPlayer(white, CurrentRule, whiteIndex);

    // Indicators, caption and board come before the first turn: its message processing may start
    // another game, whose indicators and caption must not be overwritten afterwards, and the
    // empty board is on screen before an engine thinks. Indicators and caption follow the
    // players as they stand after set-up, so a colour whose engine refused to start shows as a
    // person's.
    if (black.type == white.type) {
        BlackSign->state = sbColour;
        WhiteSign->state = sbColour;
    } else {
        BlackSign->state = black.type == ptComputer ? sbComputer : sbYou;
        WhiteSign->state = white.type == ptComputer ? sbComputer : sbYou;
    }
    BlackSign->Draw(true);
    WhiteSign->Draw(false);

    const auto nameOf = [this](const PlayerDesc& slot, int index) {
        return PlayerName(PlayerList.at(slot.type == ptComputer ? index : 0));
    };
    setWindowTitle(QStringLiteral("黒番:") + nameOf(black, blackIndex) +
                   QStringLiteral(" vs 白番:") + nameOf(white, whiteIndex));

    GameOver = false;
    DrawBoard();

    BeginTurn(Game.GetTurn());
    NewGameStarted = true;
}

void TBavoltaMainForm::BeginTurn(Colour colour) {
    // A hidden indicator draws nothing.
    BlackSign->Draw(colour == Black);
    WhiteSign->Draw(colour == White);

    const PlayerType mover = TypeOf(colour);
    const Colour other = Bavolta::Game::Opponent(colour);
    const PlayerType otherType = TypeOf(other);

    const bool undoAllowed =
        mover == ptHuman &&
        (otherType == ptHuman || (otherType != ptNone && Players[other].desc.Undo != nullptr));
    const bool resignAllowed = mover == ptHuman;

    UndoButton->enabled = undoAllowed;
    UndoButton->Draw();
    ResignButton->enabled = resignAllowed;
    ResignButton->Draw();
    UndoMenu->setEnabled(undoAllowed);
    ResignMenu->setEnabled(resignAllowed);

    // An engine moves only once the position is painted, in the handler of a posted request.
    if (mover != ptComputer) return;
    MoveRequestPending = false;
    NewGameStarted = false;
    QCoreApplication::processEvents();
    // A new game set up meanwhile has posted its own request, or needs none; one dropped
    // meanwhile (normally that new game's own) is posted again.
    if (NewGameStarted && !MoveRequestPending) return;
    QCoreApplication::postEvent(this, new QEvent(MoveRequestEvent));
}

bool TBavoltaMainForm::WndProc(QEvent* message) {
    if (message->type() != MoveRequestEvent) return QMainWindow::event(message);

    // A request that comes while an engine thinks is dropped; BeginTurn posts it again if needed.
    if (ComputerBusy) {
        MoveRequestPending = true;
        return true;
    }
    // A request carries no game: one that finds no engine to move (a stale request of a game
    // that has ended or been replaced, or one arriving while a game is being set up) is ignored.
    const auto slot = Players.find(Game.GetTurn());
    if (slot == Players.end() || slot->second.type != ptComputer ||
        slot->second.engine == nullptr) {
        return true;
    }

    BusyScope busy(ComputerBusy);
    ComputerMove();
    return true;
}

void TBavoltaMainForm::ComputerMove() {
    const Colour mover = Game.GetTurn();
    PlayerDesc& slot = Players[mover];

    BAVOLTA_MOVE last{};
    const BAVOLTA_MOVE* lastMove = nullptr;
    if (Game.CountMove() > 0) {
        const Bavolta::Game::Move move = Game.GetLastMove();
        last = {move.x, move.y};
        lastMove = &last;
    }

    // A move the engine claims but never writes stays off the board, and is refused.
    BAVOLTA_MOVE move{-1, -1};
    const int answered = slot.desc.Think(slot.engine, &move, lastMove, slot.logPipe);

    FetchDebugInfo(slot);

    if (answered == 0) {
        ComputerResigns(mover);
        return;
    }

    const Bavolta::Game::CheckResult code = Game.Play(move.x, move.y);
    if (code != Bavolta::Game::MoveOk && code != Bavolta::Game::MoveWins) {
        LogPrintf(slot.logPipe, IllegalMoveLog, move.x, move.y);
        ComputerResigns(mover);
        return;
    }

    if (code == Bavolta::Game::MoveWins) GameOver = true;

    // Between two engines the board stays quiet, except for a capture.
    if (TypeOf(Bavolta::Game::Opponent(mover)) != ptComputer) PlayWave(MoveSound);
    if (Game.GetLastMove().captured > 0) PlayWave(ButtonSound);

    AppendLastMoveLine();
    DrawBoard();
    if (code == Bavolta::Game::MoveWins) {
        AnnounceWin();
    } else {
        BeginTurn(Game.GetTurn());
    }
}

void TBavoltaMainForm::FetchDebugInfo(PlayerDesc& slot) {
    if (slot.desc.Debug == nullptr || DebugId < 0 || DebugId >= slot.desc.debugCount) return;
    for (signed char& point : DebugBoard) point = PointMapNone;
    slot.desc.Debug(slot.engine, DebugBoard, DebugId, slot.logPipe);
}

void TBavoltaMainForm::BoardImageMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers,
                                           int X, int Y) {
    if (Button == Qt::LeftButton) HumanMove(X, Y);
}

void TBavoltaMainForm::HumanMove(int X, int Y) {
    if (TypeOf(Game.GetTurn()) != ptHuman) return;

    // Division truncates toward zero, so the few pixels left of and above the first
    // line still count as column and row 0.
    const int column = (X - 7) / 22;
    const int row = (Y - 50) / 22;
    if (column < 0 || column > 18 || row < 0 || row > 18) return;

    const Bavolta::Game::CheckResult code = Game.Play(column, row);
    switch (code) {
        case Bavolta::Game::MoveOccupied:
            ShowMessage(QStringLiteral("そこには石があるので置けません"));
            return;
        case Bavolta::Game::MoveSuicide:
            ShowMessage(QStringLiteral("そこは自殺手ですので置けません"));
            return;
        case Bavolta::Game::MoveKo:
            ShowMessage(QStringLiteral("そこは劫(コウ)なので置けません"));
            return;
        case Bavolta::Game::MoveOverline:
            ShowMessage(QStringLiteral("黒番の長連は反則なので、そこには置けません"));
            return;
        case Bavolta::Game::MoveOk:
        case Bavolta::Game::MoveWins:
            break;
    }

    PlayWave(MoveSound);
    if (Game.GetLastMove().captured > 0) PlayWave(ButtonSound);
    AppendLastMoveLine();

    if (code == Bavolta::Game::MoveWins) {
        GameOver = true;
        DrawBoard();
        AnnounceWin();
    } else {
        DrawBoard();
        BeginTurn(Game.GetTurn());
    }
}

void TBavoltaMainForm::DoUndo() {
    // The engine to tell is fixed before anything is taken back.
    const Colour otherColour = Bavolta::Game::Opponent(Game.GetTurn());
    const PlayerType otherType = TypeOf(otherColour);

    // Two half-moves: the other side's last move, then the person's own before it.
    for (int pass = 0; pass < 2; ++pass) {
        if (Game.CountMove() == 0) continue;
        Game.Undo();
        if (otherType != ptComputer) continue;
        PlayerDesc& other = Players[otherColour];
        if (other.desc.Undo == nullptr) continue;

        const Bavolta::Game::Move now = Game.GetLastMove();  // (0, 0) when none is left
        BAVOLTA_MOVE move{-1, -1};
        const int answered = other.desc.Undo(other.engine, &move, other.logPipe);
        if (answered == 0 || move.x != now.x || move.y != now.y) {
            // The game has taken the move back: the list and the board show the position it now
            // judges while the resignation is announced and browsed afterwards.
            RebuildMovesList();
            DrawBoard();
            ComputerResigns(otherColour);
            return;
        }
    }

    BeginTurn(Game.GetTurn());
    RebuildMovesList();
    DrawBoard();
}

void TBavoltaMainForm::DoResign() {
    const Colour winner = Bavolta::Game::Opponent(Game.GetTurn());
    EndGame(Players[winner].colourName + QStringLiteral("の勝ちです"));
}

void TBavoltaMainForm::AnnounceWin() {
    // A winning move leaves the turn on the winner.
    const Colour winner = Game.GetTurn();
    EndGame(Players[winner].colourName + QStringLiteral("の勝ちです"));
}

void TBavoltaMainForm::ComputerResigns(Colour colour) {
    const Colour winner = Bavolta::Game::Opponent(colour);
    EndGame(QStringLiteral("コンピュータは投了します。") + Players[winner].colourName +
            QStringLiteral("の勝ちです"));
}

void TBavoltaMainForm::EndGame(const QString& message) {
    // The jingle starts with the box; the game stops only once the box is closed.
    PlayWave(JingleSound);
    ShowMessage(message);
    StopGame();
}

void TBavoltaMainForm::StopGame() {
    PlayerDesc& black = Players[Black];
    PlayerDesc& white = Players[White];

    FinalizePlayer(black);
    FinalizePlayer(white);
    UnloadPlugins();
    black.type = ptNone;
    white.type = ptNone;

    // With nobody to move, both indicators show their waiting rows and undo and resign are
    // disabled. Those rows stay on screen until the next game draws over them.
    BeginTurn(NoColour);
    BlackSign->state = sbHidden;
    WhiteSign->state = sbHidden;

    setWindowTitle(ApplicationTitle());
    GameOver = true;
}

void TBavoltaMainForm::N1Click(QObject*) { NewGame(); }

void TBavoltaMainForm::UndoMenuClick(QObject*) { DoUndo(); }

void TBavoltaMainForm::ResignMenuClick(QObject*) { DoResign(); }
