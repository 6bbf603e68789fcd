// The right pane: hit testing, the press-drag-release cycle with its drawing and pointer shapes,
// and the turn indicators.
#include <QtTest>

#include "app/mainform.h"

namespace {

using Button = TBavoltaMainForm::GameButton;

// Serves as a button's onClick callback; the button's data must point at an int, which goes up by
// one per click.
void CountClick(void* data) { ++*static_cast<int*>(data); }

// Treats right and bottom as exclusive: the copy starts at (left, top) and is right - left columns
// by bottom - top rows, matching the hit-test rows where x 68 and y 182 already fall outside.
QImage Region(const QImage& image, const TRect& r) {
    return image.copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Draws entry `index` of the list at the origin of a 64 by 64 image, so a pane region compared
// with it must be that size and in that format.
QImage ListImage(const ImageList& list, int index) {
    QImage image(64, 64, QImage::Format_BGR888);
    list.Draw(image, 0, 0, index);
    return image;
}

}  // namespace

class RightPaneTest : public QObject {
    Q_OBJECT

  private slots:
    void FindButtonSkipsDisabledButtons_data();
    void FindButtonSkipsDisabledButtons();
    void PressDragAndReleaseCycle();
    void MouseThroughTheWidgets();
    void PressOnDisabledButtonDoesNothing();
    void TurnIndicatorRows();
};

// Points are in pane coordinates; `expected` indexes form.Buttons. Undo at (100, 150) is hit only
// when enabled, while the logo at index 3 is found with undo disabled, so it is reachable on a new
// form.
void RightPaneTest::FindButtonSkipsDisabledButtons_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("undoEnabled");
    QTest::addColumn<int>("expected");  // index in Buttons, -1 for none
    QTest::newRow("new game, top left corner") << QPoint(4, 118) << false << 0;
    QTest::newRow("new game, right edge is outside") << QPoint(68, 150) << false << -1;
    QTest::newRow("new game, bottom edge is outside") << QPoint(30, 182) << false << -1;
    QTest::newRow("undo while disabled") << QPoint(100, 150) << false << -1;
    QTest::newRow("undo while enabled") << QPoint(100, 150) << true << 1;
    QTest::newRow("resign while disabled") << QPoint(201, 181) << false << -1;
    QTest::newRow("logo area") << QPoint(8, 16) << false << 3;
    QTest::newRow("between logo and buttons") << QPoint(100, 100) << false << -1;
}

void RightPaneTest::FindButtonSkipsDisabledButtons() {
    QFETCH(QPoint, point);
    QFETCH(bool, undoEnabled);
    QFETCH(int, expected);
    TBavoltaMainForm form;
    // Only undo's enabled flag is set here; every other button keeps what a new form gives it,
    // which the new-game, resign and logo rows rely on.
    form.UndoButton->enabled = undoEnabled;
    Button* hit = form.FindButton(point.x(), point.y());
    QCOMPARE(hit, expected < 0 ? nullptr : form.Buttons[expected]);
}

void RightPaneTest::PressDragAndReleaseCycle() {
    TBavoltaMainForm form;
    int undoClicks = 0, resignClicks = 0;
    // Each button is enabled and drawn before the checks, and each click goes to its own counter
    // through data, so a click on the wrong button shows up in the sums.
    for (Button* b : {form.UndoButton, form.ResignButton}) {
        b->enabled = true;
        b->Draw();
        b->onClick = CountClick;
    }
    form.UndoButton->data = &undoClicks;
    form.ResignButton->data = &resignClicks;
    // A reference, so each later comparison sees what the latest handler drew.
    const QImage& pane = form.RightPaneImage->Picture;
    const TRect undo = form.UndoButton->rect;
    const auto pane_ = form.RightPaneImage;

    // Hovering an enabled button with nothing held shows the hand.
    form.RightPaneImageMouseMove(pane_, {}, 100, 150);
    QCOMPARE(form.cursor().shape(), Qt::PointingHandCursor);

    // Press: captured and drawn pressed.
    form.RightPaneImageMouseDown(pane_, Qt::LeftButton, {}, 100, 150);
    QCOMPARE(form.CapturedButton, form.UndoButton);
    QVERIFY(form.UndoButton->pressed);
    QCOMPARE(Region(pane, undo), ListImage(form.UndoButtonImages, 1));

    // Onto the resign button: arrow, undo drawn unpressed but still captured.
    form.RightPaneImageMouseMove(pane_, {}, 170, 150);
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!form.UndoButton->pressed);
    QCOMPARE(form.CapturedButton, form.UndoButton);
    QCOMPARE(Region(pane, undo), ListImage(form.UndoButtonImages, 0));

    // Back over it: pressed again, hand.
    form.RightPaneImageMouseMove(pane_, {}, 90, 140);
    QVERIFY(form.UndoButton->pressed);
    QCOMPARE(form.cursor().shape(), Qt::PointingHandCursor);

    // Released over the resign button: no click at all, released and drawn normal.
    form.RightPaneImageMouseUp(pane_, Qt::LeftButton, {}, 170, 150);
    QCOMPARE(undoClicks + resignClicks, 0);
    QVERIFY(form.CapturedButton == nullptr);
    QCOMPARE(Region(pane, undo), ListImage(form.UndoButtonImages, 0));

    // A full press and release over the button clicks it once, with either mouse button.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        form.RightPaneImageMouseDown(pane_, b, {}, 100, 150);
        form.RightPaneImageMouseUp(pane_, b, {}, 101, 151);
    }
    QCOMPARE(undoClicks, 2);
    QVERIFY(!form.UndoButton->pressed);

    // Off the pane and released outside: no click.
    form.RightPaneImageMouseDown(pane_, Qt::LeftButton, {}, 100, 150);
    // A point far outside the pane still reaches the captured button and draws it unpressed.
    form.RightPaneImageMouseMove(pane_, {}, -300, 600);
    QVERIFY(!form.UndoButton->pressed);
    form.RightPaneImageMouseUp(pane_, Qt::LeftButton, {}, -300, 600);
    QCOMPARE(undoClicks, 2);
    QVERIFY(form.CapturedButton == nullptr);

    // The board puts the arrow back.
    form.RightPaneImageMouseMove(pane_, {}, 100, 150);
    form.BoardImageMouseMove(form.BoardImage, {}, 10, 10);
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
}

void RightPaneTest::MouseThroughTheWidgets() {
    // The same cycle driven by Qt's mouse events on the pane widget.
    TBavoltaMainForm form;
    // The form must be shown and exposed before QTest's synthetic press and release reach the pane
    // widget.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int clicks = 0;
    form.ResignButton->enabled = true;
    form.ResignButton->onClick = CountClick;
    form.ResignButton->data = &clicks;
    QTest::mousePress(form.RightPaneImage, Qt::LeftButton, {}, QPoint(170, 150));
    QVERIFY(form.ResignButton->pressed);
    QTest::mouseRelease(form.RightPaneImage, Qt::LeftButton, {}, QPoint(170, 150));
    QCOMPARE(clicks, 1);
    QVERIFY(!form.ResignButton->pressed);
    QVERIFY(form.CapturedButton == nullptr);
}

void RightPaneTest::PressOnDisabledButtonDoesNothing() {
    TBavoltaMainForm form;
    const QImage before = form.RightPaneImage->Picture.copy();
    // Undo and resign are disabled on a new form and (100, 300) hits no button, so no press
    // captures, no move shows the hand, and the pane's pixels stay as they were.
    for (QPoint p : {QPoint(100, 150), QPoint(170, 150), QPoint(100, 300)}) {
        form.RightPaneImageMouseDown(form.RightPaneImage, Qt::LeftButton, {}, p.x(), p.y());
        QVERIFY(form.CapturedButton == nullptr);
        form.RightPaneImageMouseMove(form.RightPaneImage, {}, p.x(), p.y());
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
    }
    QCOMPARE(form.RightPaneImage->Picture, before);
}

void RightPaneTest::TurnIndicatorRows() {
    TBavoltaMainForm form;
    const QImage& pane = form.RightPaneImage->Picture;
    const QImage before = pane.copy();
    // A sign on a new form is hidden, so drawing it changes no pixel.
    form.BlackSign->Draw(true);  // hidden: nothing
    QCOMPARE(pane, before);
    // Each strip stacks 198 by 36 rows; the state and whether that side is to move pick the row,
    // e.g. sbYou not to move gives row 5, pixels 180 to 215 of the strip.
    const struct {
        SignBoard* sign;
        const QImage* strip;
        SignBoardState state;
        bool toMove;
        int row;
    } cases[] = {{form.BlackSign, &form.BlackSignImages, sbComputer, true, 0},
                 {form.BlackSign, &form.BlackSignImages, sbYou, false, 5},
                 {form.WhiteSign, &form.WhiteSignImages, sbColour, true, 2},
                 {form.WhiteSign, &form.WhiteSignImages, sbColour, false, 3}};
    for (const auto& c : cases) {
        c.sign->state = c.state;
        c.sign->Draw(c.toMove);
        QCOMPARE(pane.copy(c.sign->x, c.sign->y, 198, 36),
                 c.strip->copy(0, 36 * c.row, 198, 36).convertToFormat(pane.format()));
    }
    // The white sign sits 41 pixels below the black one.
    QCOMPARE(form.WhiteSign->y, 246);
    QCOMPARE(form.BlackSign->y, 205);
}

QTEST_MAIN(RightPaneTest)
#include "right_pane_test.moc"
