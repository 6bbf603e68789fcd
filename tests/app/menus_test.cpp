// The menu bar's handlers, the display options and the hidden keys of the main window.
#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>
#include <cstring>
#include <functional>

#include "app/DebugIDDlg.h"
#include "app/RuleChangingDlg.h"
#include "app/record_writers.h"
#include "app/shift_jis.h"
#include "game_driver.h"

using Bavolta::Game;
// Registers the modifier flags with Qt's meta-type system so the `_data` slots below can use them
// as a column type for `QTest::addColumn` and `QFETCH`.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Keeps the addresses the window asks the shell to open, instead of opening them.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    // Sends every file, https and http address given to `QDesktopServices::openUrl` to the `Open`
    // slot by name, so no browser or viewer is started during the test.
    UrlCatcher() {
        QDesktopServices::setUrlHandler("file", this, "Open");
        QDesktopServices::setUrlHandler("https", this, "Open");
        QDesktopServices::setUrlHandler("http", this, "Open");
    }
    // Removes the same three handlers, so a later `openUrl` is not delivered to an object that no
    // longer exists.
    ~UrlCatcher() override {
        for (const char* scheme : {"file", "https", "http"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // Addresses in the order they were asked for; the help test relies on that order.
    QList<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened << url; }
};

// Pixel rectangle of board point (x, y) in the board picture: 22-pixel cells starting at (8, 51).
// For example, (9, 9) gives QRect(206, 249, 22, 22).
QRect Cell(int x, int y) { return QRect(8 + 22 * x, 51 + 22 * y, 22, 22); }

// Compares only the pixels of one cell, so a change anywhere else on the board does not count.
bool CellChanged(const QImage& before, const QImage& after, int x, int y) {
    return before.copy(Cell(x, y)) != after.copy(Cell(x, y));
}

// `QImage`'s `==` also compares the pixel format. Converting both images to one format lets a
// clipboard image equal the drawn picture pixel for pixel.
QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

}  // namespace

// Each private slot is one test; QtTest runs a slot once per row of its `_data` slot.
class MenusTest : public QObject {
    Q_OBJECT

  private slots:
    void DisplayOptionsRedrawAtOnce_data();
    void DisplayOptionsRedrawAtOnce();
    void ShadowOptionWaitsForNextDrawing();
    void DebugMapChoiceEmptiesNumbers_data();
    void DebugMapChoiceEmptiesNumbers();
    void DebugColoursOnlyOnOk_data();
    void DebugColoursOnlyOnOk();
    void RuleKeyChangesCustomRuleOnlyOnOk_data();
    void RuleKeyChangesCustomRuleOnlyOnOk();
    void RuleChangedDuringGameWaitsForNextGame();
    void CtrlCCopiesBoardPicture_data();
    void CtrlCCopiesBoardPicture();
    void HelpPagesAndLogWindowsAndExit();
};

// `item` is the object name of the menu action; `marked` is the board point whose cell must change
// when the option is turned on.
void MenusTest::DisplayOptionsRedrawAtOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QPoint>("marked");
    // White's stone at (0, 0) touches black at (1, 0), which leaves (0, 1) as its only liberty.
    QTest::newRow("atari: white (0, 0) and its last liberty") << "AtariMenu" << QPoint(0, 1);
    QTest::newRow("reach: the end of black's three") << "ReachMenu" << QPoint(11, 10);
    QTest::newRow("last move: black (1, 0)") << "LastMoveMenu" << QPoint(1, 0);
}

void MenusTest::DisplayOptionsRedrawAtOnce() {
    QFETCH(QString, item);
    QFETCH(QPoint, marked);
    GameWindow window;
    window.form.CustomRule.lineLength = 4;  // three in a row is a reach
    window.Start(Human, Human);
    //  x: 0 1 ...    8 9 10
    //  0: O X
    // 10:            X X X    (white also at (15, 15) and (15, 17))
    for (auto [x, y] : {std::pair{8, 10}, {0, 0}, {9, 10}, {15, 15}, {10, 10}, {15, 17}, {1, 0}}) {
        // Clicks alternate colours starting with black: black takes (8, 10), (9, 10), (10, 10) and
        // (1, 0); white takes (0, 0), (15, 15) and (15, 17).
        window.Click(x, y);
    }
    // Seven moves show that no click was refused.
    QCOMPARE(window.form.Game.CountMove(), 7);

    auto* action = window.form.findChild<QAction*>(item);
    QVERIFY(action != nullptr);
    // Starting unchecked means the first trigger turns the option on.
    QVERIFY(action->isCheckable() && !action->isChecked());
    const QImage plain = window.form.BoardImage->Picture;
    action->trigger();
    QVERIFY(action->isChecked());
    // The mark appears without any call to DrawBoard, so toggling the option itself redraws the
    // board.
    QVERIFY(CellChanged(plain, window.form.BoardImage->Picture, marked.x(), marked.y()));
    action->trigger();
    QVERIFY(!action->isChecked());
    // Turning the option off restores the exact earlier picture, so it leaves no trace behind.
    QCOMPARE(window.form.BoardImage->Picture, plain);
}

void MenusTest::ShadowOptionWaitsForNextDrawing() {
    TBavoltaMainForm form;
    // With DebugId 0, the value 42 is shown at index 9 * 19 + 9 = 180. The map is stored row by
    // row, 19 wide (y * 19 + x), which is cell (9, 9).
    form.DebugId = 0;
    form.DebugBoard[9 * 19 + 9] = 42;
    form.DrawBoard();
    const QImage unshadowed = form.BoardImage->Picture;
    // The shadow colour item stays disabled while shadowing is off.
    QVERIFY(!form.shadowcolor1->isEnabled());

    form.ShadowedDebugFont->trigger();
    QVERIFY(form.ShadowedDebugFont->isChecked());
    QVERIFY(form.shadowcolor1->isEnabled());
    QCOMPARE(form.BoardImage->Picture, unshadowed);  // not redrawn
    form.DrawBoard();
    // Only an explicit redraw shows the shadowed number.
    QVERIFY(CellChanged(unshadowed, form.BoardImage->Picture, 9, 9));

    form.ShadowedDebugFont->trigger();
    QVERIFY(!form.shadowcolor1->isEnabled());
    form.DrawBoard();
    // After shadowing is turned off, the next drawing matches the first one again.
    QCOMPARE(form.BoardImage->Picture, unshadowed);
}

void MenusTest::DebugMapChoiceEmptiesNumbers_data() {
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("ok");
    QTest::newRow("map 5, OK") << 5 << true;
    // -1 chooses no debug map at all.
    QTest::newRow("none, OK") << -1 << true;
    QTest::newRow("map 7, Cancel") << 7 << false;
}

void MenusTest::DebugMapChoiceEmptiesNumbers() {
    QFETCH(int, chosen);
    QFETCH(bool, ok);
    TDebugIDDialog dialog;
    // The form opens this dialog through the global pointer. It is cleared at once after use, so
    // the global never points at this stack object once the test ends.
    DebugIDDialog = &dialog;
    TBavoltaMainForm form;
    // Picture of the empty board, taken before any debug value is set.
    const QImage empty = form.BoardImage->Picture;
    form.DebugId = 2;
    form.DebugBoard[3 * 19 + 4] = -7;
    form.DrawBoard();
    const QImage withNumbers = form.BoardImage->Picture;
    QVERIFY(CellChanged(empty, withNumbers, 4, 3));

    // -100 stays unchanged unless the dialog was actually opened and read.
    int shownAtOpen = -100;
    // Answers the dialog when it opens: records the number it shows, sets the row's choice and
    // closes with OK or Cancel.
    DialogAnswer<TDebugIDDialog> answer([&](TDebugIDDialog* d) {
        shownAtOpen = d->DebugID->value();
        d->DebugID->setValue(chosen);
        ok ? d->accept() : d->reject();
    });
    // Triggering opens the dialog modally; the call returns only after the answer has closed it.
    form.debugid1->trigger();
    DebugIDDialog = nullptr;
    QCOMPARE(answer.seen, 1);
    QCOMPARE(answer.unexpected, QStringList());
    // The dialog opens showing the current DebugId.
    QCOMPARE(shownAtOpen, 2);
    if (ok) {
        QCOMPARE(form.DebugId, chosen);
        // OK clears every entry of the debug map to PointMapNone and redraws an empty board, even
        // when -1 is chosen.
        for (signed char v : form.DebugBoard) QCOMPARE(v, static_cast<signed char>(PointMapNone));
        QCOMPARE(form.BoardImage->Picture, empty);
    } else {
        // Cancel keeps the id, the map values and the picture as they were.
        QCOMPARE(form.DebugId, 2);
        QCOMPARE(form.DebugBoard[3 * 19 + 4], static_cast<signed char>(-7));
        QCOMPARE(form.BoardImage->Picture, withNumbers);
    }
}

void MenusTest::DebugColoursOnlyOnOk_data() {
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<bool>("ok");
    QTest::newRow("font colour, OK") << false << true;
    QTest::newRow("font colour, Cancel") << false << false;
    QTest::newRow("shadow colour, OK") << true << true;
    QTest::newRow("shadow colour, Cancel") << true << false;
}

void MenusTest::DebugColoursOnlyOnOk() {
    QFETCH(bool, shadow);
    QFETCH(bool, ok);
    TBavoltaMainForm form;
    // Shadowing is turned on first, so the shadow colour item is enabled and the shadow is visible
    // in the drawing.
    form.ShadowedDebugFont->trigger();
    form.DebugId = 0;
    form.DebugBoard[9 * 19 + 9] = 8;
    form.DrawBoard();
    const QImage before = form.BoardImage->Picture;
    QColorDialog* dialog = shadow ? form.DebugFontShadowColorDialog : form.DebugFontColorDialog;
    // A reference to whichever colour field the row tests, so one body covers both dialogs.
    QColor& colour = shadow ? form.DebugShadowColor : form.DebugFontColor;
    // The default colours the form starts with.
    const QColor initial = shadow ? QColor(128, 0, 0) : QColor(0, 255, 255);
    QCOMPARE(colour, initial);

    const QColor picked(255, 0, 255);
    DialogAnswer<QColorDialog> answer([&](QColorDialog* d) {
        d->setCurrentColor(picked);
        ok ? d->accept() : d->reject();
    });
    (shadow ? form.shadowcolor1 : form.debugfontcolor1)->trigger();
    QCOMPARE(answer.seen, 1);
    QCOMPARE(answer.unexpected, QStringList());
    QCOMPARE(colour, ok ? picked : initial);
    QCOMPARE(dialog->currentColor(), ok ? picked : initial);  // where it opens next time
    // The board is redrawn only when the new colour was accepted.
    QCOMPARE(CellChanged(before, form.BoardImage->Picture, 9, 9), ok);
}

void MenusTest::RuleKeyChangesCustomRuleOnlyOnOk_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("ok");
    // `opens` tells whether the key combination should bring up the dialog: Ctrl+Shift does, with
    // or without Alt, while Ctrl or Shift alone does not.
    QTest::addColumn<bool>("opens");
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Shift+F1, OK") << ctrlShift << true << true;
    QTest::newRow("Ctrl+Shift+F1, Cancel") << ctrlShift << false << true;
    QTest::newRow("Ctrl+Shift+Alt+F1, OK") << (ctrlShift | Qt::AltModifier) << true << true;
    QTest::newRow("Ctrl+F1") << Qt::KeyboardModifiers(Qt::ControlModifier) << true << false;
    QTest::newRow("Shift+F1") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << false;
}

void MenusTest::RuleKeyChangesCustomRuleOnlyOnOk() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, ok);
    QFETCH(bool, opens);
    TRuleChangingDialog dialog;
    RuleChangingDialog = &dialog;
    GameWindow window;
    // Set before Start, so the game picks up these values when it begins.
    window.form.CustomRule.lineLength = 9;
    window.form.CustomRule.outerInvalidLines = 3;
    // The key works during a game too, and a running game keeps the rule it started with.
    window.Start(Human, Human);
    window.Click(9, 9);
    // Copy of the whole rule struct; it is compared byte by byte below, so a change to any field
    // fails the test.
    BAVOLTA_RULE_DESC before = window.form.CustomRule;
    // The rule the running game judges by.
    const BAVOLTA_RULE_DESC judged = window.form.Game.GetRule();
    QCOMPARE(judged.lineLength, 9);
    const QImage picture = window.form.BoardImage->Picture;

    QPoint shownAtOpen;
    DialogAnswer<TRuleChangingDialog> answer([&](TRuleChangingDialog* d) {
        shownAtOpen = QPoint(d->LineLength->value(), d->OuterInvalidLines->value());
        d->LineLength->setValue(19);  // beyond what a game accepts: taken as it is
        d->OuterInvalidLines->setValue(0);
        ok ? d->accept() : d->reject();
    });
    // The key goes to the moves list, so it passes through the window's normal key handling.
    QTest::keyClick(window.form.MovesList, Qt::Key_F1, modifiers);
    RuleChangingDialog = nullptr;

    QCOMPARE(answer.seen, opens ? 1 : 0);
    QCOMPARE(answer.unexpected, QStringList());
    // The dialog opens with the current custom rule: length 9 and 3 outer lines.
    if (opens) QCOMPARE(shownAtOpen, QPoint(9, 3));
    if (opens && ok) {
        before.lineLength = 19;
        before.outerInvalidLines = 0;
    }
    QCOMPARE(std::memcmp(&window.form.CustomRule, &before, sizeof before), 0);  // version 99 kept
    QCOMPARE(window.form.BoardImage->Picture, picture);                         // nothing redrawn
    // The running game keeps judging by the rule it started with.
    QCOMPARE(std::memcmp(&window.form.Game.GetRule(), &judged, sizeof judged), 0);
}

// The rule changed during a game between two people: the marks and both records keep following
// the rule the game judges by, and the next game between two people takes the new values.
void MenusTest::RuleChangedDuringGameWaitsForNextGame() {
    TRuleChangingDialog dialog;
    RuleChangingDialog = &dialog;
    GameWindow window;
    TBavoltaMainForm& form = window.form;
    form.ReachMenu->trigger();   // winning points are marked
    window.Start(Human, Human);  // the custom rule as the program starts: 7 long, 2 outer lines
    // Black four in a row on line 9, white apart on line 15; black to move.
    const std::pair<int, int> four[] = {{5, 9}, {5, 15}, {6, 9}, {7, 15},
                                        {7, 9}, {9, 15}, {8, 9}, {11, 15}};
    for (auto [x, y] : four) window.Click(x, y);
    const BAVOLTA_RULE_DESC played = form.Game.GetRule();
    QCOMPARE(played.lineLength, 7);
    // Under length 7, a reach needs six stones (one short of a line, as three is for length 4), so
    // this four is marked nowhere.
    const QImage noReach = form.BoardImage->Picture;

    {
        // Gone before the next game: it would close the new-game dialog as unexpected.
        DialogAnswer<TRuleChangingDialog> answer([](TRuleChangingDialog* d) {
            d->LineLength->setValue(5);
            d->OuterInvalidLines->setValue(0);
            d->accept();
        });
        QTest::keyClick(form.MovesList, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
        RuleChangingDialog = nullptr;
        QCOMPARE(answer.seen, 1);
        QCOMPARE(answer.unexpected, QStringList());
    }
    // The custom rule takes the new value at once.
    QCOMPARE(form.CustomRule.lineLength, 5);

    // Under the game's rule the four has no winning point, and the diagram keeps its outer lines.
    form.DrawBoard();
    // The redraw uses the game's rule. The new rule would have marked (4, 9) and (9, 9).
    QCOMPARE(form.BoardImage->Picture, noReach);
    form.ExportToClipboard2->trigger();
    // The text diagram is made from the played rule, and its Shift-JIS bytes are decoded for the
    // comparison.
    QCOMPARE(QGuiApplication::clipboard()->text(), FromShiftJis(MakeTextBoard(form.Game, played)));
    // This shows the check above can fail: the two rules give different diagrams, because of 2
    // outer lines against 0.
    QVERIFY(MakeTextBoard(form.Game, played) != MakeTextBoard(form.Game, form.CustomRule));
    form.exporttoclipboard1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromLatin1(MakeSgfText(form.Game, played)));

    // A five wins nothing under the game's rule and is no completed line either.
    window.Click(9, 9);
    QCOMPARE(window.answers.messages, QStringList());
    QVERIFY(!window.Idle());
    for (int x = 5; x <= 8; ++x) QVERIFY(!CellChanged(noReach, form.BoardImage->Picture, x, 9));

    // The next game between two people plays the new rule, and its marks and records follow it.
    window.Start(Human, Human);
    QCOMPARE(form.Game.GetRule().lineLength, 5);
    QCOMPARE(form.Game.GetRule().outerInvalidLines, 0);
    for (auto [x, y] : four) window.Click(x, y);
    // Under length 5 a reach needs four stones, so both open ends, (4, 9) and (9, 9), are marked.
    QVERIFY(CellChanged(noReach, form.BoardImage->Picture, 4, 9));
    QVERIFY(CellChanged(noReach, form.BoardImage->Picture, 9, 9));
    // The game's rule and the custom rule are now the same, so the record follows it.
    form.ExportToClipboard2->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             FromShiftJis(MakeTextBoard(form.Game, form.CustomRule)));
}

void MenusTest::CtrlCCopiesBoardPicture_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+C") << Qt::KeyboardModifiers(Qt::ControlModifier);
    // Extra Shift or Alt still counts as the copy key.
    QTest::newRow("Ctrl+Shift+C") << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+C") << (Qt::ControlModifier | Qt::AltModifier);
}

void MenusTest::CtrlCCopiesBoardPicture() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    GameWindow window;
    window.Start(Human, Human);
    window.Click(9, 9);
    window.Click(3, 3);
    window.form.LastMoveMenu->trigger();  // marks are part of the picture
    window.form.DebugId = 0;
    // A debug value at index 0 (point (0, 0)) is also part of the copied picture.
    window.form.DebugBoard[0] = 1;
    window.form.DrawBoard();
    const QImage picture = window.form.BoardImage->Picture;
    // The clipboard image must come back at this same size.
    QCOMPARE(picture.size(), QSize(432, 518));

    // From the board and from the moves list with a line selected: the list's own copy of its
    // line must not replace the picture. The window is active, so the key takes the road of a
    // real one: to the focused control, with the window looking first.
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    // A selected line is what could tempt the list's own copy handler.
    QVERIFY(window.form.MovesList->currentRow() >= 0);
    for (QWidget* target : {static_cast<QWidget*>(window.form.BoardImage),
                            static_cast<QWidget*>(window.form.MovesList)}) {
        // Plain text is put there first, so an image left from an earlier pass cannot make the
        // check succeed.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        target->setFocus();
        // Checks that focus really moved, since the key goes to whichever widget has it.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_C, modifiers);
        // Lets the clipboard change be delivered before it is read.
        QCoreApplication::processEvents();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(432, 518));
        QCOMPARE(Rgb(copied), Rgb(picture));
    }

    // C alone is no hidden key.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // Without Ctrl, the clipboard keeps its text.
    QTest::keyClick(window.form.BoardImage, Qt::Key_C);
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void MenusTest::HelpPagesAndLogWindowsAndExit() {
    // The help page ships beside the program (and the tests), found from the current directory.
    const QString shipped = BinDirectory() + "/online_help/index.html";
    QFile page(shipped);
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Reads the page as UTF-8 and checks it is the real help text, not an empty file.
    QVERIFY(QString::fromUtf8(page.readAll()).contains(QStringLiteral("ルール")));

    // Created before the window, so every address the window opens is caught.
    UrlCatcher urls;
    GameWindow window;
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // The current directory is an empty temporary one. The expected address is built from it, even
    // though no page exists there, and no message follows.
    QDir::setCurrent(elsewhere.path());
    window.form.I1->trigger();
    // Restored straight away, so the other steps run from the usual directory.
    QDir::setCurrent(before);
    window.form.W1->trigger();
    window.Press(window.form.HomePageButton);
    // The help item, the web item and the home page button each open exactly one address, in that
    // order.
    QCOMPARE(urls.opened.size(), 3);
    QCOMPARE(
        urls.opened[0],
        QUrl::fromLocalFile(QDir(elsewhere.path()).absoluteFilePath("online_help/index.html")));
    QVERIFY(urls.opened[1].isValid() && urls.opened[1].scheme().startsWith("http"));
    // The menu item and the button open the same web address.
    QCOMPARE(urls.opened[2], urls.opened[1]);
    QVERIFY(window.answers.messages.isEmpty());

    for (Game::EBlackOrWhite colour : {Game::Black, Game::White}) {
        QVERIFY(!window.form.Players[colour].logWindow->isVisible());
    }
    // Both log windows start hidden, and this one item shows the two together.
    window.form.ShowLogWindow1->trigger();
    for (Game::EBlackOrWhite colour : {Game::Black, Game::White}) {
        QVERIFY(window.form.Players[colour].logWindow->isVisible());
    }

    QVERIFY(window.form.isVisible());
    // The exit item hides the main window.
    window.form.X1->trigger();
    QVERIFY(!window.form.isVisible());
}

// Creates the application object and runs every test slot of the class.
QTEST_MAIN(MenusTest)

#include "menus_test.moc"
