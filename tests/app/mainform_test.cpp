// The main window right after construction: layout, members, menu, sounds and the idle state;
// the application object's error box.
#include "app/mainform.h"

#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QtTest>
#include <cstring>
#include <stdexcept>

#include "app/application.h"
#include "board_fixture.h"

namespace {

// Raises an exception from its event handler, as a faulty handler would.
class ThrowingObject : public QObject {
  public:
    // Throws only for QEvent::User and passes every other event to QObject::event, so
    // construction, timers and deletion still behave normally; the posted User event in
    // ExceptionInHandlerShowsBoxAndLoopGoesOn is the only trigger.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("broken handler");
        return QObject::event(e);
    }
};

// Compares the two images one pixel at a time over the area's inclusive bounds, because QRect's
// right() and bottom() are the last column and row inside it. It returns false at the first
// mismatch and true when the area is empty. The caller must pass an area that lies within both
// images.
bool SamePixels(const QImage& a, const QImage& b, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

  private slots:
    void WindowLayout();
    void IdleStateAfterStartUp();
    void MenuItemsAndInitialStates_data();
    void MenuItemsAndInitialStates();
    void SoundsAreWavesEndingInSilence();
    void MissingWaveShowsItsMessage();
    void ExceptionInHandlerShowsBoxAndLoopGoesOn();
};

// Checks the central widget's size both before and after show(), so a layout pass made on showing
// cannot quietly change the 640×518 client area.
void MainFormTest::WindowLayout() {
    TBavoltaMainForm form;
    QCOMPARE(form.centralWidget()->size(), QSize(640, 518));
    QCOMPARE(form.windowTitle(), QStringLiteral("バヴォルタ"));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Equal minimum and maximum sizes leave the window no room to resize.
    QCOMPARE(form.minimumSize(), form.maximumSize());  // fixed border
    QCOMPARE(form.centralWidget()->size(), QSize(640, 518));
    QCOMPARE(form.BoardImage->geometry(), QRect(0, 0, 432, 518));
    QCOMPARE(form.RightPaneImage->geometry(), QRect(432, 0, 208, 518));
    QCOMPARE(form.MovesList->geometry(), QRect(438, 306, 192, 203));
    QCOMPARE(form.BoardImageHolder.size(), QSize(432, 518));
    QCOMPARE(form.RightPaneImageHolder.size(), QSize(208, 518));
    QCOMPARE(form.BlackSignImages.size(), QSize(198, 216));
    QCOMPARE(form.WhiteSignImages.size(), QSize(198, 216));
    for (const ImageList* list :
         {&form.NewgameButtonImages, &form.UndoButtonImages, &form.ResignButtonImages}) {
        QCOMPARE(list->Count(), 3);
        QCOMPARE(QSize(list->Width(), list->Height()), QSize(64, 64));
    }
    // Centred on the desktop.
    const QRect screen = form.screen()->availableGeometry();
    // One pixel of slack allows for integer rounding when an odd width or height is centred.
    QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form.frameGeometry().center().y() - screen.center().y()) <= 1);
}

void MainFormTest::IdleStateAfterStartUp() {
    TBavoltaMainForm form;
    using Bavolta::Game;
    QCOMPARE(form.Players.size(), size_t(2));
    // Each tuple pairs a colour with the expected UTF-8 colour name and sign board, and the loop
    // checks both slots the same way. The name is converted with fromUtf8 because it is a narrow
    // literal.
    for (auto [colour, name, sign] : {std::tuple{Game::Black, "黒", form.BlackSign},
                                      std::tuple{Game::White, "白", form.WhiteSign}}) {
        const auto& slot = form.Players.at(colour);
        QCOMPARE(slot.type, ptNone);
        QCOMPARE(slot.colourName, QString::fromUtf8(name));
        QCOMPARE(slot.signBoard, sign);
        QVERIFY(slot.engine == nullptr);
        QCOMPARE(sign->state, sbHidden);
    }
    QVERIFY(form.GameOver);
    QVERIFY(!form.ComputerBusy);
    QCOMPARE(form.DebugId, -1);
    for (signed char v : form.DebugBoard) QCOMPARE(v, PointMapNone);
    QCOMPARE(form.DebugFontColor, QColor(0, 255, 255));
    QCOMPARE(form.DebugShadowColor, QColor(128, 0, 0));
    QVERIFY(form.PlayerList.empty());
    QVERIFY(form.PluginModules.empty());
    QCOMPARE(form.ExportToFileDialog->directory().absolutePath(),
             QDir(QCoreApplication::applicationDirPath()).absolutePath());

    // Rule records: the custom one is in force, with the standard values and version 99.
    QCOMPARE(form.CurrentRule, &form.CustomRule);
    // Eight bytes cover the seven letters plus the literal's terminating NUL, so the magic must be
    // NUL-terminated as well.
    QCOMPARE(std::memcmp(form.CustomRule.magic, "BVDESC!", 8), 0);
    QCOMPARE(form.CustomRule.version, 99);
    QCOMPARE(form.CustomRule.lineLength, 7);
    QCOMPARE(form.CustomRule.mustBeOne, 1);
    QCOMPARE(form.CustomRule.outerInvalidLines, 2);
    QCOMPARE(form.StandardRule.version, 100);
    QCOMPARE(form.Game.CountMove(), 0);
    QCOMPARE(form.Game.GetTurn(), Game::Black);

    // The four buttons in hit-test order; undo and resign disabled and drawn so.
    const std::vector<TBavoltaMainForm::GameButton*> expected = {
        form.NewGameButton, form.UndoButton, form.ResignButton, form.HomePageButton};
    // Vector equality compares the button pointers in order, so any reordering fails even when the
    // set of buttons is the same.
    QVERIFY(form.Buttons == expected);
    QCOMPARE(form.HomePageButton->rect.left, 8);
    QCOMPARE(form.HomePageButton->rect.bottom, 96);
    QVERIFY(form.HomePageButton->images == nullptr);
    QVERIFY(form.NewGameButton->enabled);
    QVERIFY(!form.UndoButton->enabled);
    QVERIFY(!form.ResignButton->enabled);
    QVERIFY(form.CapturedButton == nullptr);
    // Builds the expected pane from the clean background. Only undo and resign are drawn, using
    // image index 2 of their lists at their pane positions, because the form is expected to show
    // those two as disabled. The new-game button is not drawn here.
    QImage expectedPane = form.RightPaneImageHolder.copy();
    form.UndoButtonImages.Draw(expectedPane, 71, 118, 2);
    form.ResignButtonImages.Draw(expectedPane, 138, 118, 2);
    // The comparison walks the whole expected pane, so Picture must be at least as large as the
    // holder image.
    QVERIFY(SamePixels(form.RightPaneImage->Picture, expectedPane, expectedPane.rect()));

    // The empty board: the background alone.
    QCOMPARE(form.BoardImage->Picture.format(), QImage::Format_BGR888);
    QVERIFY(
        SamePixels(form.BoardImage->Picture, form.BoardImageHolder, form.BoardImageHolder.rect()));
    QCOMPARE(form.MovesList->count(), 0);
}

void MainFormTest::MenuItemsAndInitialStates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    // The action's object name serves as both the row tag and the name that is looked up, so each
    // row needs a distinct name.
    const auto row = [](const char* name, const char* caption, bool enabled, bool checkable) {
        QTest::newRow(name) << name << QString::fromUtf8(caption) << enabled << checkable;
    };
    row("F1", "ファイル(&F)", true, false);
    row("N1", "新規対局(&N)", true, false);
    row("X1", "終了(&X)", true, false);
    row("G1", "ゲーム(&G)", true, false);
    row("UndoMenu", "待った(&U)", false, false);
    row("ResignMenu", "降参(&R)", false, false);
    row("Settings1", "設定(&S)", true, false);
    row("AtariMenu", "あたり表示(&A)", true, true);
    row("ReachMenu", "リーチ表示(&R)", true, true);
    row("LastMoveMenu", "最終着手表示(&L)", true, true);
    row("Note1", "出力(&E)", true, false);
    row("sgf1", "棋譜(&SGF)", true, false);
    row("exporttoclipboard1", "クリップボードに出力(&E)", true, false);
    row("exporttofileS1", "ファイルに出力(&S)", true, false);
    row("textboard1", "テキスト(&T)", true, false);
    row("ExportToClipboard2", "クリップボードに出力(&E)", true, false);
    row("ExportToFileS2", "ファイルに出力(&S)", true, false);
    row("H3", "ヘルプ(&H)", true, false);
    row("I1", "バヴォルタについて(&I)", true, false);
    row("W1", "バヴォルタオフィシャルサイトへ(&W)", true, false);
    row("A1", "このプログラムについて(&A)", true, false);
    row("AIParams1", "&AI Params", false, false);  // hidden, and so not enabled
    row("ShowLogWindow1", "Show &Log Window", true, false);
    row("debugid1", "debug &id", true, false);
    row("debugfontcolor1", "debug font &color", true, false);
    row("ShadowedDebugFont", "shadowed debug font", true, true);
    row("shadowcolor1", "shadow color", false, false);
}

void MainFormTest::MenuItemsAndInitialStates() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    TBavoltaMainForm form;
    QAction* action = nullptr;
    // When several actions share an object name, the loop keeps the last one found. A missing name
    // leaves action null and fails the QVERIFY that follows.
    for (QAction* a : form.findChildren<QAction*>()) {
        if (a->objectName() == name) action = a;
    }
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), checkable);
    // No item starts out checked, including the four checkable ones.
    QVERIFY(!action->isChecked());
    // AIParams1 is the only action expected to be invisible.
    QCOMPARE(action->isVisible(), name != "AIParams1");
}

void MainFormTest::SoundsAreWavesEndingInSilence() {
    TBavoltaMainForm form;
    for (const SoundResource* sound : {&form.MoveSound, &form.ButtonSound, &form.JingleSound}) {
        QVERIFY(sound->first != nullptr);
        QVERIFY(sound->second != nullptr);
        // The size comes from the resource record, while the bytes come from the data pointer.
        // Both describe the same wave, so the header and sample offsets below use the size against
        // those bytes.
        const qint64 size = sound->first->resource->size();
        const char* bytes = reinterpret_cast<const char*>(sound->second);
        QCOMPARE(QByteArray(bytes, 4), QByteArray("RIFF"));
        QCOMPARE(QByteArray(bytes + 8, 8), QByteArray("WAVEfmt "));
        // 16-bit mono at 22050 Hz: the last 200 ms are 4410 silent samples.
        const qint64 count = (size - 44) / 2;
        // Requiring more than 4410 samples keeps the start index of the silence loop positive.
        QVERIFY(count > 4410);
        for (qint64 i = count - 4410; i < count; ++i) {
            qint16 sample;
            // memcpy reads each sample without assuming that the byte pointer is aligned for
            // qint16.
            std::memcpy(&sample, bytes + 44 + 2 * i, 2);
            QCOMPARE(sample, qint16(0));
        }
    }
}

void MainFormTest::MissingWaveShowsItsMessage() {
    MessageBoxCatcher catcher;
    // The handle starts out as a non-null pointer so that the test can prove the failed load
    // resets it to null.
    WaveResource* handle = reinterpret_cast<WaveResource*>(1);
    QVERIFY(LoadWaveResource("IDWAV_NOT_THERE", handle) == nullptr);
    QVERIFY(handle == nullptr);
    // MessageBoxCatcher records the boxes shown instead of displaying them, and exactly one must
    // appear for the missing resource.
    QCOMPARE(catcher.seen, 1);
    QCOMPARE(catcher.caption, QStringLiteral("バヴォルタ"));
    QCOMPARE(catcher.text,
             QStringLiteral("can't FindResource(HInstance, \"IDWAV_MAIN WAVE\", \"WAVE\")."));
    PlayWave({nullptr, nullptr});  // a sound without data stays silent
}

void MainFormTest::ExceptionInHandlerShowsBoxAndLoopGoesOn() {
    MessageBoxCatcher catcher;
    ThrowingObject thrower;
    // The User event is queued before the timer is started, so it is delivered first. If the
    // thrown exception ended the event loop, laterEventRan would never become true.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    bool laterEventRan = false;
    QTimer::singleShot(0, [&] { laterEventRan = true; });
    // QTRY_VERIFY spins the event loop until the timer has fired, which shows the loop kept
    // running after the handler threw.
    QTRY_VERIFY(laterEventRan);
    QCOMPARE(catcher.seen, 1);
    QCOMPARE(catcher.text, QStringLiteral("broken handler"));
    QCOMPARE(catcher.caption, QStringLiteral("バヴォルタ"));
}

int main(int argc, char** argv) {
    // The test needs a real TBavoltaApplication rather than QTEST_MAIN's default application
    // object, because the last test depends on how it handles exceptions thrown from event
    // handlers and the caption it gives its error box. The application must also stay alive for
    // the whole of qExec.
    TBavoltaApplication application(argc, argv);
    MainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "mainform_test.moc"
