/*
 * Implements the arrow pair: the two auto-repeating buttons split the widget's height, and every
 * click goes through Step, which clamps the position and emits Click only when the value actually
 * moves.
 */
#include "app/updown.h"

#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent, int min, int max, int position)
    : QWidget(parent), min(min), max(max), position(std::clamp(position, min, max)) {
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setAutoRepeat(true);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    // With auto-repeat, holding a button sends repeated clicks, and each one steps once.
    connect(up, &QToolButton::clicked, this, [this] { Step(+1, btNext); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1, btPrev); });
}

void TUpDown::SetPosition(int value) { position = std::clamp(value, min, max); }

void TUpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up->setGeometry(0, 0, width(), half);
    // An odd height gives the extra pixel to the lower button: 21 splits into 10 and 11.
    down->setGeometry(0, half, width(), height() - half);
}

void TUpDown::Step(int delta, Button button) {
    const int next = std::clamp(position + delta, min, max);
    if (next == position) return;
    position = next;
    emit Click(button);
}
