/*
 * Builds the debug-id dialog around a slider from -1 to 32, an up-down with the same range and a
 * label, and keeps the three on one value. The slider holds that value: an up-down click, a typed
 * digit and the minus key each set the slider, and its valueChanged handler then copies the new
 * value to the tooltip, the label and the up-down.
 */
#include "app/DebugIDDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "app/dialog_parts.h"
#include "app/key_preview.h"
#include "app/updown.h"

TDebugIDDialog* DebugIDDialog = nullptr;

TDebugIDDialog::TDebugIDDialog(QWidget* owner) : QDialog(owner) {
    SetUpDialog(this, QStringLiteral("AI デバッグ表示の種別設定"), 313, 98);
    DebugID = new QSlider(Qt::Horizontal, this);
    DebugID->setObjectName("DebugID");
    DebugID->setGeometry(16, 8, 233, 41);
    DebugID->setRange(-1, 32);
    DebugID->setValue(-1);
    DebugID->setTickInterval(1);
    DebugID->setTickPosition(QSlider::TicksBelow);
    DebugID->setPageStep(1);
    UpDown1 = new TUpDown(this, -1, 32, -1);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setGeometry(249, 8, 16, 41);
    Label1 = MakeLabel(this, QString::number(DebugID->value()), QPoint(272, 16), "Label1");
    Label1->setFixedWidth(36);
    OKBtn = MakeOkButton(this, QPoint(79, 62));
    CancelBtn = MakeCancelButton(this, QPoint(159, 63));
    setTabOrder(DebugID, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    DebugID->setFocus();

    // QSlider emits valueChanged only on a real change, so the up-down being set back to the
    // slider's value does not start a second round.
    connect(DebugID, &QSlider::valueChanged, this, [this] { DebugIDChange(DebugID); });
    connect(UpDown1, &TUpDown::Click, this, [this] { UpDown1Click(UpDown1); });
    new KeyPreview(this, [this](QKeyEvent* event) {
        // Only single-character keys count, and returning false passes the key on to the focused
        // control as well.
        if (event->text().size() == 1) FormKeyPress(this, event->text().front());
        return false;
    });
}

void TDebugIDDialog::DebugIDChange(QObject*) {
    const int p = DebugID->value();
    const QString text = QString::number(p);
    DebugID->setToolTip(text);
    Label1->setText(text);
    UpDown1->SetPosition(p);
}

void TDebugIDDialog::FormKeyPress(QObject*, QChar Key) {
    if (Key >= QChar('0') && Key <= QChar('9')) {
        // Typing '7' gives 55 - 48 = 7; values from 10 to 32 are reachable only with the slider or
        // the up-down.
        DebugID->setValue(Key.unicode() - '0');
    } else if (Key == QChar('-')) {
        DebugID->setValue(-1);
    }
}

void TDebugIDDialog::UpDown1Click(QObject*) { DebugID->setValue(UpDown1->Position()); }
