// The game flow on the real main window: people clicking, the built-in engine and plug-ins
// answering through posted move requests, the four refusals, undo, resignation, the end of a
// game and a new game started between two engine moves.
#include <QAction>
#include <QtTest>
#include <utility>
#include <vector>

#include "game_driver.h"

namespace {

using Bavolta::Game;
using Point = std::pair<int, int>;

// Clicks the points in turn, black first.
void Play(GameWindow& w, const std::vector<Point>& moves) {
    for (const auto& [x, y] : moves) w.Click(x, y);
}

}  // namespace

class GameFlowTest : public QObject {
    Q_OBJECT

  private slots:
    void TwoPeoplePlayToAWin();
    void ClickMapsPixelsToPoints_data();
    void ClickMapsPixelsToPoints();
    void ClicksThatAreNotMoves();
    void RefusedClicksShowTheirMessage_data();
    void RefusedClicksShowTheirMessage();
    void UndoBetweenTwoPeople();
    void ResignGivesTheGameToTheOther_data();
    void ResignGivesTheGameToTheOther();
    void PersonAgainstBuiltInEngine();
    void UndoDisabledAgainstEngineWithoutUndo();
    void DisagreeingEngineUndoResigns();
    void DebugMapFetchedOnlyWithinTheEnginesCount_data();
    void DebugMapFetchedOnlyWithinTheEnginesCount();
    void IllegalEngineMoveIsLoggedAndResigns_data();
    void IllegalEngineMoveIsLoggedAndResigns();
    void EngineBlackRepliesAgainAfterUndoToEmpty();
    void TwoEnginesPlayAWholeGame();
    void NewGameBetweenEngineMovesLeavesNoStrayMove_data();
    void NewGameBetweenEngineMovesLeavesNoStrayMove();
    void NewGameDuringAnotherNewGamesFirstTurn();
    void StaleMoveRequestIsIgnored();
    void NewGameWithRefusingEngineWhileEnginesPlay();
    void CustomRuleBetweenTwoPeople();
    void CustomRuleTheGameRefusesFallsBackToStandard();
};

void GameFlowTest::TwoPeoplePlayToAWin() {
    GameWindow w;
    w.Start(Human, Human);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("黒番:人間 vs 白番:人間"));
    QCOMPARE(w.form.BlackSign->state, sbColour);
    QCOMPARE(w.form.WhiteSign->state, sbColour);
    QVERIFY(!w.form.GameOver);
    QVERIFY(w.form.ResignButton->enabled);
    QVERIFY(w.form.UndoButton->enabled);

    // Black fills row 5 from column 3 to 9; white answers on row 12.
    for (int i = 0; i < 6; ++i) {
        w.Click(3 + i, 5);
        w.Click(3 + i, 12);
    }
    QCOMPARE(w.form.Game.CountMove(), 12);
    QVERIFY(w.answers.messages.isEmpty());
    w.Click(9, 5);

    QCOMPARE(w.answers.messages, QStringList{QStringLiteral("黒の勝ちです")});
    QCOMPARE(w.answers.captions, QStringList{QStringLiteral("バヴォルタ")});
    QVERIFY(w.Idle());
    QCOMPARE(w.TypeOf(Game::White), ptNone);
    QVERIFY(w.form.GameOver);
    QVERIFY(!w.form.UndoButton->enabled);
    QVERIFY(!w.form.ResignButton->enabled);
    QVERIFY(!w.form.UndoMenu->isEnabled());
    QVERIFY(!w.form.ResignMenu->isEnabled());
    QCOMPARE(w.form.BlackSign->state, sbHidden);
    QCOMPARE(w.form.WhiteSign->state, sbHidden);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("バヴォルタ"));
    // The winning move is listed and selected; the final position stays.
    QCOMPARE(w.form.MovesList->count(), 13);
    QCOMPARE(w.form.MovesList->currentRow(), 12);
    QCOMPARE(w.MoveLines().last(), QStringLiteral("  13 黒 : 10 - 06"));
    QCOMPARE(w.form.Game.GetBoard().Get(9, 5), Game::Black);

    // The idle board takes no clicks.
    w.Click(10, 10);
    QCOMPARE(w.form.Game.CountMove(), 13);
}

void GameFlowTest::ClickMapsPixelsToPoints_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("column");  // -1: the click is no move
    QTest::addColumn<int>("row");
    QTest::newRow("left edge") << QPoint(0, 61) << 0 << 0;
    QTest::newRow("truncated toward zero") << QPoint(6, 29) << 0 << 0;
    QTest::newRow("above the board") << QPoint(18, 28) << -1 << -1;
    QTest::newRow("first pixel of column 1") << QPoint(29, 61) << 1 << 0;
    QTest::newRow("last column") << QPoint(424, 467) << 18 << 18;
    QTest::newRow("right of the board") << QPoint(425, 61) << -1 << -1;
    QTest::newRow("below the board") << QPoint(18, 468) << -1 << -1;
}

void GameFlowTest::ClickMapsPixelsToPoints() {
    QFETCH(QPoint, pixel);
    QFETCH(int, column);
    QFETCH(int, row);
    GameWindow w;
    w.Start(Human, Human);
    QTest::mouseClick(w.form.BoardImage, Qt::LeftButton, {}, pixel);
    if (column < 0) {
        QCOMPARE(w.form.Game.CountMove(), 0);
        return;
    }
    QCOMPARE(w.form.Game.CountMove(), 1);
    QCOMPARE(w.form.Game.GetLastMove().x, column);
    QCOMPARE(w.form.Game.GetLastMove().y, row);
}

void GameFlowTest::ClicksThatAreNotMoves() {
    GameWindow w;
    w.Click(9, 9);  // idle window
    QCOMPARE(w.form.Game.CountMove(), 0);
    w.Start(Human, Human);
    w.Click(9, 9, Qt::RightButton);
    w.Click(9, 9, Qt::MiddleButton);
    QCOMPARE(w.form.Game.CountMove(), 0);
    QCOMPARE(w.form.MovesList->count(), 0);
}

void GameFlowTest::RefusedClicksShowTheirMessage_data() {
    QTest::addColumn<std::vector<Point>>("moves");
    QTest::addColumn<Point>("refused");
    QTest::addColumn<QString>("message");
    QTest::newRow("occupied") << std::vector<Point>{{5, 5}, {6, 6}} << Point{5, 5}
                              << QStringLiteral("そこには石があるので置けません");
    // . O .
    // O + O    black to move at +
    // . O .
    QTest::newRow("suicide") << std::vector<Point>{{10, 10}, {4, 5}, {10, 12}, {6, 5},
                                                   {10, 14}, {5, 4}, {12, 10}, {5, 6}}
                             << Point{5, 5} << QStringLiteral("そこは自殺手ですので置けません");
    // . X O .
    // X + X O   black has just taken the white stone at +; white may not retake at once
    // . X O .
    QTest::newRow("ko") << std::vector<Point>{{5, 4}, {6, 4},   {4, 5}, {5, 5}, {5, 6},
                                              {6, 6}, {10, 10}, {7, 5}, {6, 5}}
                        << Point{5, 5} << QStringLiteral("そこは劫(コウ)なので置けません");
    // X X X + X X X X   black would make eight
    QTest::newRow("overline") << std::vector<Point>{{3, 9},  {2, 14},  {4, 9},  {4, 14}, {5, 9},
                                                    {6, 14}, {7, 9},   {8, 14}, {8, 9},  {10, 14},
                                                    {9, 9},  {12, 14}, {10, 9}, {14, 14}}
                              << Point{6, 9}
                              << QStringLiteral("黒番の長連は反則なので、そこには置けません");
}

void GameFlowTest::RefusedClicksShowTheirMessage() {
    QFETCH(std::vector<Point>, moves);
    QFETCH(Point, refused);
    QFETCH(QString, message);
    GameWindow w;
    w.Start(Human, Human);
    Play(w, moves);
    QCOMPARE(w.form.Game.CountMove(), static_cast<int>(moves.size()));
    QVERIFY(w.answers.messages.isEmpty());
    const Game::EBlackOrWhite toMove = w.form.Game.GetTurn();
    const Bavolta::Board before = w.form.Game.GetBoard();

    w.Click(refused.first, refused.second);

    QCOMPARE(w.answers.messages, QStringList{message});
    QCOMPARE(w.form.Game.CountMove(), static_cast<int>(moves.size()));
    QCOMPARE(w.form.MovesList->count(), static_cast<int>(moves.size()));
    QVERIFY(w.form.Game.GetBoard() == before);
    QCOMPARE(w.form.Game.GetTurn(), toMove);
    QVERIFY(!w.Idle());
}

void GameFlowTest::UndoBetweenTwoPeople() {
    GameWindow w;
    w.Start(Human, Human);
    Play(w, {{3, 3}, {4, 4}, {5, 5}});
    QCOMPARE(w.form.Game.GetTurn(), Game::White);

    // Two half-moves back: the same person is to move again.
    w.Press(w.form.UndoButton);
    QCOMPARE(w.form.Game.CountMove(), 1);
    QCOMPARE(w.form.Game.GetTurn(), Game::White);
    QCOMPARE(w.MoveLines(), QStringList{QStringLiteral("   1 黒 : 04 - 04")});
    QCOMPARE(w.form.MovesList->currentRow(), 0);

    // The next move gets the next number.
    w.Click(6, 6);
    QCOMPARE(w.MoveLines().last(), QStringLiteral("   2 白 : 07 - 07"));

    // Through the menu, back to the empty board: black to move, an empty list.
    w.form.UndoMenu->trigger();
    QCOMPARE(w.form.Game.CountMove(), 0);
    QCOMPARE(w.form.Game.GetTurn(), Game::Black);
    QCOMPARE(w.form.MovesList->count(), 0);
    QCOMPARE(w.form.MovesList->currentRow(), -1);
    QVERIFY(w.answers.messages.isEmpty());
    QVERIFY(!w.Idle());
}

void GameFlowTest::ResignGivesTheGameToTheOther_data() {
    QTest::addColumn<int>("movesBefore");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("message");
    QTest::newRow("black by button") << 0 << false << QStringLiteral("白の勝ちです");
    QTest::newRow("white by menu") << 1 << true << QStringLiteral("黒の勝ちです");
}

void GameFlowTest::ResignGivesTheGameToTheOther() {
    QFETCH(int, movesBefore);
    QFETCH(bool, byMenu);
    QFETCH(QString, message);
    GameWindow w;
    w.Start(Human, Human);
    for (int i = 0; i < movesBefore; ++i) w.Click(3 + i, 3);
    if (byMenu) {
        w.form.ResignMenu->trigger();
    } else {
        w.Press(w.form.ResignButton);
    }
    QCOMPARE(w.answers.messages, QStringList{message});
    QVERIFY(w.Idle());
    QVERIFY(!w.form.ResignButton->enabled);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("バヴォルタ"));
}

void GameFlowTest::PersonAgainstBuiltInEngine() {
    GameWindow w;
    w.Start(Human, BuiltIn);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("黒番:人間 vs 白番:コンピュータ Lv.0"));
    QCOMPARE(w.form.BlackSign->state, sbYou);
    QCOMPARE(w.form.WhiteSign->state, sbComputer);
    QCOMPARE(w.TypeOf(Game::White), ptComputer);
    QVERIFY(w.form.UndoButton->enabled);  // the built-in engine takes moves back

    w.Click(9, 9);
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 2; }));
    QCOMPARE(w.form.Game.GetMove(1).colour, Game::White);
    QCOMPARE(w.form.Game.GetTurn(), Game::Black);
    QCOMPARE(w.form.MovesList->count(), 2);
    QCOMPARE(w.form.MovesList->currentRow(), 1);
    QVERIFY(w.form.UndoButton->enabled);
    QVERIFY(w.form.ResignButton->enabled);

    // Undo goes through the engine's Undo; the engine agrees, so nobody resigns.
    w.Press(w.form.UndoButton);
    QCOMPARE(w.form.Game.CountMove(), 0);
    QCOMPARE(w.form.MovesList->count(), 0);
    QVERIFY(w.answers.messages.isEmpty());

    // The engine's own game follows: it answers the next move again.
    w.Click(3, 3);
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 2; }));
    QVERIFY(w.answers.messages.isEmpty());
    QVERIFY(!w.Idle());
}

void GameFlowTest::UndoDisabledAgainstEngineWithoutUndo() {
    GameWindow w;
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_chatty.so"));
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.Start(Human, QStringLiteral("scripted chatty"));
    QCOMPARE(w.TypeOf(Game::White), ptComputer);

    // Its 1 MiB written during Initialize reaches the log window without blocking the program.
    QVERIFY(w.RunUntil([&] { return w.LogText(Game::White).count('x') == (1 << 20) / 64 * 63; }));

    QVERIFY(!w.form.UndoButton->enabled);
    QVERIFY(!w.form.UndoMenu->isEnabled());
    QVERIFY(w.form.ResignButton->enabled);
    w.Click(9, 9);
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 2; }));
    QVERIFY(!w.form.UndoButton->enabled);
    w.Press(w.form.UndoButton);  // disabled: nothing happens
    QCOMPARE(w.form.Game.CountMove(), 2);
}

void GameFlowTest::DisagreeingEngineUndoResigns() {
    GameWindow w;
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_badundo.so"));
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.Start(Human, QStringLiteral("scripted bad undo"));
    QVERIFY(w.form.UndoButton->enabled);  // the engine exports Undo
    w.Click(9, 9);
    const QImage afterFirstMove = w.form.BoardImage->Picture;
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 2; }));

    w.Press(w.form.UndoButton);
    QCOMPARE(w.answers.messages,
             QStringList{QStringLiteral("コンピュータは投了します。黒の勝ちです")});
    QVERIFY(w.Idle());
    QVERIFY(w.form.PluginModules.empty());
    // The first pass had taken the engine's move back; no second pass follows. The list and the
    // board show the position the game now holds.
    QCOMPARE(w.form.Game.CountMove(), 1);
    QCOMPARE(w.MoveLines(), QStringList{QStringLiteral("   1 黒 : 10 - 10")});
    QCOMPARE(w.form.MovesList->currentRow(), 0);
    QVERIFY(w.form.BoardImage->Picture == afterFirstMove);
}

void GameFlowTest::DebugMapFetchedOnlyWithinTheEnginesCount_data() {
    QTest::addColumn<int>("debugId");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("none chosen") << -1 << false;
    QTest::newRow("first map") << 0 << true;
    QTest::newRow("last map") << 1 << true;
    QTest::newRow("beyond the engine's two") << 2 << false;
}

void GameFlowTest::DebugMapFetchedOnlyWithinTheEnginesCount() {
    QFETCH(int, debugId);
    QFETCH(bool, fetched);
    GameWindow w;
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_badundo.so"));
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.Start(Human, QStringLiteral("scripted bad undo"));
    w.form.DebugId = debugId;
    w.form.DebugBoard[5] = 77;  // left from an earlier map
    w.Click(9, 9);
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 2; }));

    // A fetch empties the map before the engine fills it; without one the map stays.
    QCOMPARE(w.form.DebugBoard[0], fetched ? static_cast<signed char>(debugId + 1) : PointMapNone);
    QCOMPARE(w.form.DebugBoard[5], fetched ? PointMapNone : static_cast<signed char>(77));
}

void GameFlowTest::IllegalEngineMoveIsLoggedAndResigns_data() {
    QTest::addColumn<bool>("engineBlack");
    QTest::addColumn<QString>("message");
    QTest::newRow("white engine") << false
                                  << QStringLiteral("コンピュータは投了します。黒の勝ちです");
    QTest::newRow("black engine") << true
                                  << QStringLiteral("コンピュータは投了します。白の勝ちです");
}

void GameFlowTest::IllegalEngineMoveIsLoggedAndResigns() {
    QFETCH(bool, engineBlack);
    QFETCH(QString, message);
    GameWindow w;
    PluginFolder plugins;
    QVERIFY(plugins.AddTestPlugin("aiScripted_illegal.so"));
    w.form.PluginDirectory = plugins.Path().toStdString();
    const QString engine = QStringLiteral("scripted illegal");
    const Game::EBlackOrWhite engineColour = engineBlack ? Game::Black : Game::White;
    w.Start(engineBlack ? engine : Human, engineBlack ? Human : engine);
    if (!engineBlack) w.Click(9, 9);

    QVERIFY(w.RunUntil([&] { return w.Idle(); }));
    QCOMPARE(w.answers.messages, QStringList{message});
    QCOMPARE(w.form.Game.CountMove(), engineBlack ? 0 : 1);  // the illegal move is not recorded
    QCOMPARE(w.form.MovesList->count(), w.form.Game.CountMove());
    QVERIFY(w.form.PluginModules.empty());
    QVERIFY(w.RunUntil([&] { return w.LogText(engineColour).contains(" sys:(19, 0) は反則"); }));
    QVERIFY(!w.LogText(Game::Opponent(engineColour)).contains("sys:"));
}

void GameFlowTest::EngineBlackRepliesAgainAfterUndoToEmpty() {
    GameWindow w;
    w.Start(BuiltIn, Human);
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 1; }));
    QCOMPARE(w.form.Game.GetTurn(), Game::White);
    QVERIFY(w.form.UndoButton->enabled);

    // The engine's move goes back, its Undo reports (0, 0), and it plays its first move again.
    w.Press(w.form.UndoButton);
    QCOMPARE(w.form.Game.CountMove(), 0);
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 1; }));
    QCOMPARE(w.form.Game.GetTurn(), Game::White);
    QCOMPARE(w.form.MovesList->count(), 1);
    QVERIFY(w.answers.messages.isEmpty());
}

void GameFlowTest::TwoEnginesPlayAWholeGame() {
    GameWindow w;
    QVERIFY2(QFile::exists(BinDirectory() + "/aiSample.so"),
             "aiSample.so is built beside the tests");
    w.Start(Sample, Sample);
    QCOMPARE(w.form.BlackSign->state, sbColour);
    QVERIFY(!w.form.ResignButton->enabled);
    QVERIFY(!w.form.UndoButton->enabled);

    // Nobody clicks: one posted request per move until the game ends.
    QVERIFY(w.RunUntil([&] { return w.Idle(); }));
    QCOMPARE(w.answers.messages.size(), 1);
    QVERIFY(w.answers.messages.first().endsWith(QStringLiteral("の勝ちです")));
    QVERIFY(w.form.Game.CountMove() > 10);
    QCOMPARE(w.form.MovesList->count(), w.form.Game.CountMove());
    QCOMPARE(w.form.MovesList->currentRow(), w.form.Game.CountMove() - 1);
    QVERIFY(w.form.PluginModules.empty());
    QVERIFY(!w.form.ComputerBusy);
    // The sample engine says when it starts and ends; both did, for both colours.
    for (Game::EBlackOrWhite colour : {Game::Black, Game::White}) {
        QVERIFY(
            w.RunUntil([&] { return w.LogText(colour).contains("lefttop(cl) AI finalized."); }));
        QVERIFY(w.LogText(colour).contains("lefttop(cl) AI initialized."));
    }
}

void GameFlowTest::NewGameBetweenEngineMovesLeavesNoStrayMove_data() {
    QTest::addColumn<QString>("newBlack");
    QTest::addColumn<int>("movesOfNewGame");
    QTest::newRow("person to move") << Human << 0;
    QTest::newRow("engine to move") << Sample << 1;
}

void GameFlowTest::NewGameBetweenEngineMovesLeavesNoStrayMove() {
    QFETCH(QString, newBlack);
    QFETCH(int, movesOfNewGame);
    GameWindow w;
    w.Start(Sample, Sample);

    // Once the engines have made a few moves, a new game is asked for while the window processes
    // its messages between two engine moves (an engine move runs, and the next one is not posted
    // yet).
    bool started = false;
    std::function<void()> tryNewGame = [&] {
        if (w.form.ComputerBusy && w.form.Game.CountMove() >= 4) {
            started = true;
            w.answers.blackPlayer = newBlack;
            w.answers.whitePlayer = Human;
            w.form.NewGame();
        } else {
            QTimer::singleShot(0, &w.form, tryNewGame);
        }
    };
    QTimer::singleShot(0, &w.form, tryNewGame);
    QVERIFY(w.RunUntil([&] { return started && !w.form.ComputerBusy; }));

    // Every request still queued is delivered: only the new game's own may move.
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() >= movesOfNewGame; }));
    w.Drain();
    QCOMPARE(w.form.Game.CountMove(), movesOfNewGame);
    QCOMPARE(w.form.MovesList->count(), movesOfNewGame);
    QCOMPARE(w.form.Game.GetTurn(), movesOfNewGame == 0 ? Game::Black : Game::White);
    QCOMPARE(w.TypeOf(Game::White), ptHuman);
    QVERIFY(w.answers.messages.isEmpty());
    QVERIFY(w.answers.error.isEmpty());
}

void GameFlowTest::NewGameDuringAnotherNewGamesFirstTurn() {
    // The engine that plays black in the first new game waits for its turn while the window
    // processes its messages; a second new game is asked for right then. The second game's
    // caption and indicators must stand, and the first game's engine must never move.
    GameWindow w;
    bool started = false;
    QTimer probe;
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, [&] {
        const TBavoltaMainForm::PlayerDesc& black = w.form.Players[Game::Black];
        if (started || QApplication::activeModalWidget() != nullptr || black.type != ptComputer ||
            black.engine == nullptr) {
            return;
        }
        started = true;
        w.answers.blackPlayer = Human;
        w.answers.whitePlayer = BuiltIn;
        w.form.NewGame();
    });
    probe.start();
    w.Start(Sample, Human);
    probe.stop();
    QVERIFY(started);
    w.Drain();

    QCOMPARE(w.form.Game.CountMove(), 0);
    QCOMPARE(w.TypeOf(Game::Black), ptHuman);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("黒番:人間 vs 白番:コンピュータ Lv.0"));
    QCOMPARE(w.form.BlackSign->state, sbYou);
    QCOMPARE(w.form.WhiteSign->state, sbComputer);
    QVERIFY(!w.form.GameOver);
    QVERIFY(w.answers.messages.isEmpty());
}

void GameFlowTest::StaleMoveRequestIsIgnored() {
    GameWindow w;
    w.Start(Human, Human);
    w.Click(9, 9);
    QCoreApplication::postEvent(&w.form, new QEvent(TBavoltaMainForm::MoveRequestEvent));
    w.Drain();
    QCOMPARE(w.form.Game.CountMove(), 1);
    QVERIFY(!w.form.ComputerBusy);
}

void GameFlowTest::NewGameWithRefusingEngineWhileEnginesPlay() {
    // The engines of the running game go on while the dialog is open, so a request of theirs may
    // still be queued when the refusal message of the new game runs its own loop.
    PluginFolder plugins;
    QVERIFY(plugins.AddBuildPlugin("aiSample.so"));
    QVERIFY(plugins.AddTestPlugin("aiScripted_refuse.so"));
    GameWindow w;
    w.form.PluginDirectory = plugins.Path().toStdString();
    w.Start(Sample, Sample);
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() >= 2; }));
    w.Start(BuiltIn, QStringLiteral("scripted refuser"));
    QVERIFY(w.RunUntil([&] { return w.form.Game.CountMove() == 1; }));
    w.Drain();

    QCOMPARE(w.answers.messages.size(), 1);
    QCOMPARE(w.TypeOf(Game::White), ptHuman);
    QCOMPARE(w.form.Game.CountMove(), 1);
    QCOMPARE(w.form.Game.GetTurn(), Game::White);
    QCOMPARE(w.form.MovesList->count(), 1);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("黒番:コンピュータ Lv.0 vs 白番:人間"));
}

void GameFlowTest::CustomRuleBetweenTwoPeople() {
    GameWindow w;
    w.form.CustomRule.lineLength = 5;
    w.form.CustomRule.outerInvalidLines = 0;
    w.Start(Human, Human);
    QCOMPARE(w.form.CurrentRule, &w.form.CustomRule);
    for (int i = 0; i < 4; ++i) {
        w.Click(i, 0);
        w.Click(i, 10);
    }
    w.Click(4, 0);
    QCOMPARE(w.answers.messages, QStringList{QStringLiteral("黒の勝ちです")});

    // A computer player brings the standard rule.
    w.Start(Human, BuiltIn);
    QCOMPARE(w.form.CurrentRule, &w.form.StandardRule);
    QCOMPARE(w.form.Game.GetRule().version, 100);
}

void GameFlowTest::CustomRuleTheGameRefusesFallsBackToStandard() {
    GameWindow w;
    w.form.CustomRule.lineLength = 15;  // the rule dialog offers up to 19
    w.Start(Human, Human);
    QCOMPARE(w.answers.messages.size(), 1);
    QCOMPARE(w.form.CurrentRule, &w.form.StandardRule);
    QCOMPARE(w.form.Game.GetRule().version, 100);
    QCOMPARE(w.form.Game.GetRule().lineLength, 7);
    QCOMPARE(w.form.CustomRule.lineLength, 15);  // the user's setting stays
    QVERIFY(!w.Idle());
}

QTEST_MAIN(GameFlowTest)
#include "gameflow_test.moc"
