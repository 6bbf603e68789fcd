#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// The common make-up of the small dialogs: a fixed client size, no minimize or maximize box, the
// program's 12-pixel face, and the OK ("OK", default: Enter) and Cancel ("キャンセル": Esc)
// buttons, 75 x 25, that end the dialog with Accepted and Rejected.
void SetUpDialog(QDialog* dialog, const QString& caption, int width, int height);
QFrame* MakeBevel(QWidget* parent, const QRect& geometry);
QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint at, const char* name);
QPushButton* MakeOkButton(QDialog* dialog, QPoint at);
QPushButton* MakeCancelButton(QDialog* dialog, QPoint at);

// Gives every line of `list` the height `pixels` (a list box's fixed item height).
void SetItemHeight(QListWidget* list, int pixels);
