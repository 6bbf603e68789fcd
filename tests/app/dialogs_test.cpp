// The new-game, rule and debug-id dialogs and the splash form: captions, controls, ranges and
// the handlers that keep them in step.
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <functional>

#include "app/DebugIDDlg.h"
#include "app/RuleChangingDlg.h"
#include "app/Splash.h"
#include "app/gameconditionDlg2.h"
#include "app/image_control.h"
#include "app/message_box.h"
#include "app/shift_jis.h"
#include "app/sprites.h"
#include "app/updown.h"

namespace {

// Builds the descriptors that SetPlayers takes, in the order of names, so each name's index is its
// row in both lists. Each name is encoded to Shift JIS and at most 31 bytes of it are copied; the
// rest of desc.name stays zero from the value-initialisation.
std::vector<BAVOLTA_AI_DESC> Players(const std::vector<QString>& names) {
    std::vector<BAVOLTA_AI_DESC> players;
    for (const QString& name : names) {
        BAVOLTA_AI_DESC desc{};
        const QByteArray bytes = ToShiftJis(name);
        std::memcpy(desc.name, bytes.constData(), std::min<qsizetype>(bytes.size(), 31));
        players.push_back(desc);
    }
    return players;
}

// Gives the row of the current item only when that item is also selected, and -1 otherwise. A test
// can then tell a line that merely has the cursor from a line that is chosen.
int Selected(QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    return item != nullptr && item->isSelected() ? list->row(item) : -1;
}

// The look of desktops whose theme puts stock icons on the buttons of standard dialogs.
class ButtonIconsStyle : public QProxyStyle {
  public:
    // Answers yes to the button-box icons hint and passes every other hint to the wrapped style.
    // The message-box case can then check that the program's boxes show no icon even when the
    // style asks for one.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

// Each private slot runs as one QtTest case. Several cases show a dialog and wait for it to become
// active, so they need a window system that can activate windows.
class DialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void NewGameDialogLayoutAndIcons();
    void PlayerChoiceSurvivesRefillByName();
    void PlayerListsKeepOneLineChosen();
    void RuleDialogLabelsFollowScrollBars();
    void DebugIdControlsStayInStep();
    void DebugIdKeys_data();
    void DebugIdKeys();
    void SplashClosesOnClickKeyAndTimer();
    void MessageBoxesHavePlainOkButton();
};

// Checks the new-game dialog's fixed size, list and button geometry, captions and default button,
// then its two stone icons pixel by pixel.
void DialogsTest::NewGameDialogLayoutAndIcons() {
    TGameConditionDialog2 dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("新規対局"));
    QCOMPARE(dialog.size(), QSize(313, 214));
    QCOMPARE(dialog.BlackPlayer->geometry(), QRect(24, 56, 121, 97));
    QCOMPARE(dialog.WhitePlayer->geometry(), QRect(168, 56, 121, 97));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("黒番(先手)"));
    QCOMPARE(dialog.Label2->text(), QStringLiteral("白番(後手)"));
    QCOMPARE(dialog.OKBtn->geometry(), QRect(79, 180, 75, 25));
    QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("キャンセル"));
    QVERIFY(dialog.OKBtn->isDefault());

    // The icons: the stone blended over the dialog's face colour.
    for (auto [image, colour] : {std::pair{dialog.BlackStoneImage, Bavolta::Game::Black},
                                 std::pair{dialog.WhiteStoneImage, Bavolta::Game::White}}) {
        // The expected icon is rebuilt the way the dialog should build it: a 22×22 image filled
        // with the palette's Window colour, with the stone sprite drawn at its top-left corner.
        QImage expected(22, 22, QImage::Format_BGR888);
        expected.fill(QApplication::palette().color(QPalette::Window));
        // The face colour is read back from the filled image rather than from the palette, so it
        // is the colour as stored in 8-bit BGR, which is what the corner check compares against.
        const QColor face = expected.pixelColor(0, 0);
        DrawDdsSprite(expected, 0, 0, StoneSprite(colour));
        QCOMPARE(image->Picture, expected);
        // Pixel (21, 0) lies outside the stone, so the sprite must leave the face colour there.
        QCOMPARE(image->Picture.pixelColor(21, 0), face);  // transparent corner
    }
    // These point checks catch a blank sprite, which the exact comparison alone would pass because
    // the expected image would be blank too. A point in the black stone must be dark (lightness
    // under 60) and one in the white stone light (over 200).
    QVERIFY(dialog.BlackStoneImage->Picture.pixelColor(10, 12).lightness() < 60);
    QVERIFY(dialog.WhiteStoneImage->Picture.pixelColor(8, 8).lightness() > 200);
}

void DialogsTest::PlayerChoiceSurvivesRefillByName() {
    TGameConditionDialog2 dialog;
    dialog.SetPlayers(Players({"人間", "コンピュータ Lv.0", "lefttop(cl sample)"}));
    QCOMPARE(dialog.BlackPlayer->count(), 3);
    QCOMPARE(dialog.BlackPlayer->item(1)->text(), QStringLiteral("コンピュータ Lv.0"));
    // On the first fill both lists start on row 0.
    QCOMPARE(Selected(dialog.BlackPlayer), 0);
    QCOMPARE(Selected(dialog.WhitePlayer), 0);

    dialog.BlackPlayer->setCurrentRow(2);
    dialog.WhitePlayer->setCurrentRow(1);
    // The sample moved to line 3 and differs in case; the built-in engine is still there.
    dialog.SetPlayers(
        Players({"人間", "コンピュータ Lv.0", "コンピュータ Lv.1", "LeftTop(CL Sample)"}));
    // Black's "lefttop(cl sample)" was at row 2 and is found at row 3 as "LeftTop(CL Sample)", so
    // matching ignores case. White's name at row 1 is still at row 1.
    QCOMPARE(Selected(dialog.BlackPlayer), 3);
    QCOMPARE(Selected(dialog.WhitePlayer), 1);
    // Gone: back to the human player.
    dialog.SetPlayers(Players({"人間", "コンピュータ Lv.0"}));
    // The chosen name is no longer offered, so black falls back to row 0.
    QCOMPARE(Selected(dialog.BlackPlayer), 0);
    // Two names that differ in case only: the first.
    dialog.BlackPlayer->setCurrentRow(1);
    dialog.SetPlayers(Players({"人間", "x", "コンピュータ LV.0", "コンピュータ Lv.0"}));
    // Black had "コンピュータ Lv.0". Rows 2 and 3 both match it when case is ignored, and the first
    // match, row 2, wins even though row 3 is the exact spelling.
    QCOMPARE(Selected(dialog.BlackPlayer), 2);
}

// The lists act as single-choice: once a line is chosen, only a click on another line may move the
// selection, and nothing may clear it or add a second line.
void DialogsTest::PlayerListsKeepOneLineChosen() {
    TGameConditionDialog2 dialog;
    dialog.SetPlayers(Players({"人間", "コンピュータ Lv.0", "lefttop(cl sample)"}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QListWidget* list = dialog.WhitePlayer;
    // Click points come from the items' own rectangles, so they hit the lines whatever the row
    // height.
    const QPoint secondLine = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, secondLine);
    QCOMPARE(Selected(list), 1);
    // Ctrl+click, Ctrl+Space and clicks below the last line leave the choice where it is.
    const QPoint belowLines(60, 90);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, secondLine);
    QCOMPARE(Selected(list), 1);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(Selected(list), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, belowLines);
    QCOMPARE(Selected(list), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, belowLines);
    QCOMPARE(Selected(list), 1);
    // A Ctrl+click on another line still moves the choice there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(Selected(list), 2);
    // Besides the current row, exactly one item is selected, so the Ctrl+click replaced the
    // selection rather than extending it.
    QCOMPARE(list->selectedItems().size(), 1);
}

void DialogsTest::RuleDialogLabelsFollowScrollBars() {
    TRuleChangingDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ルール変更"));
    QCOMPARE(dialog.size(), QSize(313, 214));
    QCOMPARE(dialog.LineLength->minimum(), 4);
    QCOMPARE(dialog.LineLength->maximum(), 19);
    QCOMPARE(dialog.OuterInvalidLines->minimum(), 0);
    QCOMPARE(dialog.OuterInvalidLines->maximum(), 7);
    // The labels start at 7 for LineLength and 0 for OuterInvalidLines.
    QCOMPARE(dialog.Label1->text(), QStringLiteral("7"));
    QCOMPARE(dialog.Label2->text(), QStringLiteral("0"));
    QCOMPARE(dialog.Label3->text(), QStringLiteral("いくつ並べたら勝ちか"));
    QCOMPARE(dialog.Label4->text(), QStringLiteral("連長に含まない線"));
    dialog.LineLength->setValue(13);
    // setValue clamps 9 to the maximum of 7, and the label shows the clamped value.
    dialog.OuterInvalidLines->setValue(9);  // beyond the range: held at 7
    QCOMPARE(dialog.Label1->text(), QStringLiteral("13"));
    QCOMPARE(dialog.Label2->text(), QStringLiteral("7"));
    // Esc cancels.
    QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    // exec runs a local event loop, so the zero-delay timer queued beforehand fires inside it and
    // sends Esc to the open dialog; exec then returns Rejected.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));

    // Both scroll bars are tab stops after the buttons; the arrow keys and a click beside the
    // thumb move them by one.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Focus starts on OK so that each Tab press can be checked against the next widget: Cancel,
    // then LineLength, then OuterInvalidLines.
    dialog.OKBtn->setFocus();
    for (QWidget* next : std::initializer_list<QWidget*>{dialog.CancelBtn, dialog.LineLength,
                                                         dialog.OuterInvalidLines}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Left arrow on the horizontal bar takes one step off, 7 to 6.
    QTest::keyClick(dialog.OuterInvalidLines, Qt::Key_Left);
    QCOMPARE(dialog.Label2->text(), QStringLiteral("6"));
    // A page step down, which is what a click beside the thumb triggers, takes LineLength from 13
    // to 12, so its page step is one.
    dialog.LineLength->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(dialog.Label1->text(), QStringLiteral("12"));
}

void DialogsTest::DebugIdControlsStayInStep() {
    TDebugIDDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("AI デバッグ表示の種別設定"));
    QCOMPARE(dialog.size(), QSize(313, 98));
    QCOMPARE(dialog.DebugID->minimum(), -1);
    QCOMPARE(dialog.DebugID->maximum(), 32);
    QCOMPARE(dialog.DebugID->value(), -1);
    QCOMPARE(dialog.Label1->text(), QStringLiteral("-1"));
    // The tooltip is filled in by the change handler, not by construction, so it stays empty until
    // the value first changes.
    QVERIFY(dialog.DebugID->toolTip().isEmpty());  // until the first change

    dialog.DebugID->setValue(31);
    QCOMPARE(dialog.Label1->text(), QStringLiteral("31"));
    QCOMPARE(dialog.DebugID->toolTip(), QStringLiteral("31"));
    // Setting the track bar moves the up-down as well, so the two are linked both ways.
    QCOMPARE(dialog.UpDown1->Position(), 31);
    // The up-down moves the track bar and stops at 32 and at -1.
    for (int i = 0; i < 3; ++i) dialog.UpDown1->UpButton()->click();
    QCOMPARE(dialog.DebugID->value(), 32);
    QCOMPARE(dialog.Label1->text(), QStringLiteral("32"));
    dialog.DebugID->setValue(0);
    // From 0 the first click reaches -1, and the next two stay there.
    for (int i = 0; i < 3; ++i) dialog.UpDown1->DownButton()->click();
    QCOMPARE(dialog.DebugID->value(), -1);
    QCOMPARE(dialog.UpDown1->Position(), -1);
    QCOMPARE(dialog.Label1->text(), QStringLiteral("-1"));
}

// Each row gives the keys typed into the focused widget and the value that the track bar, the
// up-down and the label must all show afterwards.
void DialogsTest::DebugIdKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("a digit") << "7" << 7;
    // A second digit replaces the value rather than extending it: "12" ends at 2.
    QTest::newRow("two digits: the second") << "12" << 2;
    // Minus sets -1, whatever digit came before.
    QTest::newRow("minus") << "5-" << -1;
    // "a" and "+" leave the 4 set by the digit.
    QTest::newRow("other keys do nothing") << "4a+" << 4;
}

void DialogsTest::DebugIdKeys() {
    QFETCH(QString, typed);
    QFETCH(int, expected);
    TDebugIDDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Keys go to whatever widget holds focus once the dialog is active; toLatin1 turns each QChar
    // into a char for keyClick.
    for (QChar c : typed) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCOMPARE(dialog.DebugID->value(), expected);
    QCOMPARE(dialog.UpDown1->Position(), expected);
    QCOMPARE(dialog.Label1->text(), QString::number(expected));
}

// Checks the splash form: frameless and 208×208, with a 2500 ms timer already running from
// construction and a jingle loaded. It must close on a click, on a key and on the timer.
void DialogsTest::SplashClosesOnClickKeyAndTimer() {
    TSplashForm splash;
    QCOMPARE(splash.size(), QSize(208, 208));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.Timer1->isActive());
    QCOMPARE(splash.Timer1->interval(), 2500);
    QVERIFY(splash.JingleSound.second != nullptr);

    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // A left click on the image hides the form even when it is shown modelessly.
    QTest::mouseClick(splash.Image1, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!splash.isVisible());

    QTimer::singleShot(0, [&] { QTest::keyClick(&splash, Qt::Key_Space); });
    splash.exec();  // returns once the key closed it
    QVERIFY(!splash.isVisible());

    // The timer closes it once and is then stopped for good.
    QTimer::singleShot(0, [&] { splash.Timer1Timer(splash.Timer1); });
    // Timer1Timer is called directly instead of waiting 2.5 s. The zero-delay call runs inside
    // exec's loop and closes the form so that exec returns, and the handler must also stop Timer1.
    splash.exec();
    QVERIFY(!splash.Timer1->isActive());
}

void DialogsTest::MessageBoxesHavePlainOkButton() {
    // The program's messages and the box a plug-in asks for: one OK button, no stock icon on it,
    // even where the desktop's style would add one.
    const QString previousStyle = QApplication::style()->name();
    // setStyle takes ownership of the proxy. The previous style is restored by name at the end so
    // the forced icon hint does not outlive this case.
    QApplication::setStyle(new ButtonIconsStyle);
    const std::function<void()> shows[] = {
        [] { ShowMessage(QStringLiteral("保存に失敗しました")); },
        [] { ShowException(QStringLiteral("error")); },
        [] { BavoltaHostMessageBox("0", ""); },
    };
    for (const auto& show : shows) {
        // Read while the box is up, then close it; the checks follow once it has closed.
        QList<QAbstractButton*> buttons;
        bool plainOk = false;
        // Each show call blocks in the box's own event loop, so the inspection must come from a
        // zero-delay timer that fires inside that loop. It reads the buttons and the OK icon, then
        // accepts the box so that show returns.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                buttons = box->buttons();
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                // A missing OK button leaves plainOk false, as does an OK button that carries any
                // icon.
                plainOk = ok != nullptr && ok->icon().isNull();
                box->accept();
            }
        });
        show();
        // Exactly one button: the OK that was inspected.
        QCOMPARE(buttons.size(), 1);
        QVERIFY2(plainOk, "the OK button carries an icon");
    }
    QApplication::setStyle(previousStyle);
}

// QTEST_MAIN supplies main, which creates the QApplication before running the slots. The moc
// include provides the meta-object code for this Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
