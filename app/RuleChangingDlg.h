#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// The hidden rule dialog: the custom rule's line length (4 to 19) and outer invalid lines (0 to
// 7). The caller sets both scroll bars before showing it and reads them back on OK; the labels
// beside them always show their positions.
class TRuleChangingDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TRuleChangingDialog(QWidget* owner = nullptr);

    void LineLengthChange(QObject* Sender);
    void OuterInvalidLinesChange(QObject* Sender);

    QFrame* Bevel1;
    QLabel* Label3;
    QScrollBar* LineLength;
    QLabel* Label1;
    QLabel* Label4;
    QScrollBar* OuterInvalidLines;
    QLabel* Label2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

extern TRuleChangingDialog* RuleChangingDialog;
