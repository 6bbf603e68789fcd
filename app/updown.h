#pragma once

#include <QWidget>

class QToolButton;

// A pair of small arrow buttons stacked one over the other. The upper one raises Position by one,
// the lower one lowers it, stopping at the minimum and the maximum (no wrap); each press that
// changes the position emits Click after the change. Setting the position from code emits
// nothing.
class TUpDown : public QWidget {
    Q_OBJECT

  public:
    enum Button { btNext, btPrev };

    TUpDown(QWidget* parent, int min, int max, int position);

    int Position() const { return position; }
    void SetPosition(int value);

    QToolButton* UpButton() const { return up; }
    QToolButton* DownButton() const { return down; }

  signals:
    void Click(TUpDown::Button button);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Step(int delta, Button button);

    int min;
    int max;
    int position;
    QToolButton* up;
    QToolButton* down;
};
