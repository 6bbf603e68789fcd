// The moves list: the line of a move, and browsing a finished game by moving the selection.
#include <QtTest>
#include <vector>

#include "app/shift_jis.h"
#include "game_driver.h"

namespace {

using Bavolta::Game;

}  // namespace

class MovesListTest : public QObject {
    Q_OBJECT

  private slots:
    void FormatMoveLine_data();
    void FormatMoveLine();
    void BrowsingAFinishedGame();
    void DuringAGameTheListDoesNotMoveTheBoard();
};

void MovesListTest::FormatMoveLine_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("line");
    QTest::newRow("first move") << int(Game::Black) << 0 << 0 << 1 << "   1 黒 : 01 - 01";
    QTest::newRow("white, last point") << int(Game::White) << 18 << 18 << 12 << "  12 白 : 19 - 19";
    QTest::newRow("three digits") << int(Game::White) << 9 << 4 << 999 << " 999 白 : 10 - 05";
    QTest::newRow("from 1000 on") << int(Game::Black) << 4 << 9 << 1000 << " 1000 黒 : 05 - 10";
    QTest::newRow("other colour reads white")
        << int(Game::None) << 2 << 3 << 7 << "   7 白 : 03 - 04";
}

void MovesListTest::FormatMoveLine() {
    QFETCH(int, colour);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, number);
    QFETCH(QString, line);
    GameWindow w;
    const Game::Move move{static_cast<Game::EBlackOrWhite>(colour), x, y, 0};
    const std::string bytes = w.form.FormatMoveLine(move, number);
    // The line is Shift-JIS: each colour name takes two bytes.
    QCOMPARE(QByteArray::fromStdString(bytes), ToShiftJis(line));
}

void MovesListTest::BrowsingAFinishedGame() {
    GameWindow w;
    w.Start(Human, Human);
    // Black makes seven in a row on row 4; the picture after every move is kept.
    std::vector<QImage> pictures{w.form.BoardImage->Picture};
    for (int i = 0; i < 7; ++i) {
        w.Click(4 + i, 4);
        pictures.push_back(w.form.BoardImage->Picture);
        if (i < 6) {
            w.Click(4 + i, 8);
            pictures.push_back(w.form.BoardImage->Picture);
        }
    }
    QVERIFY(w.Idle());
    QVERIFY(pictures[1] != pictures[0]);
    QCOMPARE(w.form.MovesList->count(), 13);
    QCOMPARE(w.MoveLines().first(), QStringLiteral("   1 黒 : 05 - 05"));
    QCOMPARE(w.MoveLines()[1], QStringLiteral("   2 白 : 05 - 09"));

    // Stepping back with the arrow keys shows one position after the other.
    w.form.MovesList->setFocus();
    for (int line = 11; line >= 0; --line) {
        QTest::keyClick(w.form.MovesList, Qt::Key_Up);
        QCOMPARE(w.form.MovesList->currentRow(), line);
        QVERIFY(w.form.BoardImage->Picture == pictures[line + 1]);
    }
    // A click on a line shows the position after that move.
    QListWidgetItem* item = w.form.MovesList->item(8);
    QTest::mouseClick(w.form.MovesList->viewport(), Qt::LeftButton, {},
                      w.form.MovesList->visualItemRect(item).center());
    QCOMPARE(w.form.MovesList->currentRow(), 8);
    QVERIFY(w.form.BoardImage->Picture == pictures[9]);
    // The game itself stays at its end.
    QCOMPARE(w.form.Game.CountMove(), 13);
}

void MovesListTest::DuringAGameTheListDoesNotMoveTheBoard() {
    GameWindow w;
    w.Start(Human, Human);
    w.Click(3, 3);
    w.Click(4, 4);
    const QImage current = w.form.BoardImage->Picture;
    w.form.MovesList->setFocus();
    QTest::keyClick(w.form.MovesList, Qt::Key_Up);
    QCOMPARE(w.form.MovesList->currentRow(), 0);
    QVERIFY(w.form.BoardImage->Picture == current);
    // The next move selects the last line again.
    w.Click(5, 5);
    QCOMPARE(w.form.MovesList->currentRow(), 2);
}

QTEST_MAIN(MovesListTest)
#include "moves_list_test.moc"
