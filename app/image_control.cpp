/*
 * Shows a QImage and passes its mouse events to std::function callbacks, each of which may be
 * empty. Mouse tracking makes moves arrive with no button held. `clickPending` ties a press to the
 * following release, so OnClick fires only for a left press followed by a left release inside the
 * control. OnClick runs after OnMouseUp.
 */
#include "app/image_control.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // paintEvent covers the control itself, with the picture or the window colour, so Qt skips
    // clearing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (Picture.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.drawImage(0, 0, Picture);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A press of any other button clears a pending click; for example, a right press while the
    // left is held cancels the click.
    clickPending = event->button() == Qt::LeftButton;
    if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(event->modifiers(), p.x(), p.y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A release outside the control, reached because the control keeps the mouse, ends the press
    // without a click.
    const bool click = clickPending && event->button() == Qt::LeftButton && rect().contains(p);
    clickPending = false;
    if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
    if (click && OnClick) OnClick();
}

QImage LoadPicture(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_BGR888);
}
