#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;
class TUpDown;

// The debug-id dialog: the number of the engine debug map shown over the board, -1 for none to
// 32. The track bar, the up-down and the label stay on one value; a digit key jumps to that
// digit and the minus key to -1.
class TDebugIDDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TDebugIDDialog(QWidget* owner = nullptr);

    void DebugIDChange(QObject* Sender);
    // Key preview: sees every character typed in the dialog before its controls do, and leaves
    // it to them.
    void FormKeyPress(QObject* Sender, QChar Key);
    void UpDown1Click(QObject* Sender);

    QSlider* DebugID;
    TUpDown* UpDown1;
    QLabel* Label1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

extern TDebugIDDialog* DebugIDDialog;
