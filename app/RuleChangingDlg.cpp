#include "app/RuleChangingDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "app/dialog_parts.h"

TRuleChangingDialog* RuleChangingDialog = nullptr;

namespace {

QScrollBar* MakeScrollBar(QWidget* parent, const char* name, int y, int min, int max,
                          int position) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setGeometry(136, y, 121, 17);
    bar->setRange(min, max);
    // Qt's page step is both the thumb's share and the step of a click beside the thumb: 1 keeps
    // the smallest thumb and still moves by one on such a click.
    bar->setPageStep(1);
    bar->setValue(position);
    // A tab stop that the arrow keys move, as the tab order of the dialog expects; left lowers
    // the position (Qt's scroll bars turn the arrow keys round by default).
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setInvertedControls(false);
    return bar;
}

}  // namespace

TRuleChangingDialog::TRuleChangingDialog(QWidget* owner) : QDialog(owner) {
    SetUpDialog(this, QStringLiteral("ルール変更"), 313, 214);
    Bevel1 = MakeBevel(this, QRect(8, 8, 297, 161));
    Label3 = MakeLabel(this, QStringLiteral("いくつ並べたら勝ちか"), QPoint(16, 32), "Label3");
    LineLength = MakeScrollBar(this, "LineLength", 32, 4, 19, 7);
    Label1 = MakeLabel(this, QString(), QPoint(264, 32), "Label1");
    Label4 = MakeLabel(this, QStringLiteral("連長に含まない線"), QPoint(16, 64), "Label4");
    OuterInvalidLines = MakeScrollBar(this, "OuterInvalidLines", 64, 0, 7, 0);
    Label2 = MakeLabel(this, QString(), QPoint(264, 64), "Label2");
    Label1->setFixedWidth(40);
    Label2->setFixedWidth(40);
    OKBtn = MakeOkButton(this, QPoint(79, 180));
    CancelBtn = MakeCancelButton(this, QPoint(159, 180));
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, LineLength);
    setTabOrder(LineLength, OuterInvalidLines);

    connect(LineLength, &QScrollBar::valueChanged, this, [this] { LineLengthChange(LineLength); });
    connect(OuterInvalidLines, &QScrollBar::valueChanged, this,
            [this] { OuterInvalidLinesChange(OuterInvalidLines); });
    LineLengthChange(LineLength);
    OuterInvalidLinesChange(OuterInvalidLines);
}

void TRuleChangingDialog::LineLengthChange(QObject*) {
    Label1->setText(QString::number(LineLength->value()));
}

void TRuleChangingDialog::OuterInvalidLinesChange(QObject*) {
    Label2->setText(QString::number(OuterInvalidLines->value()));
}
