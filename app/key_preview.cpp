#include "app/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler)
    : QObject(window), window(window), handler(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // Qt hands a key first to the focused control (the window itself when none has the focus)
    // and then, while it is ignored, to each parent in turn; only that first delivery counts.
    QWidget* focus = QApplication::focusWidget();
    QWidget* first = focus != nullptr && focus->window() == window ? focus : window;
    return watched == first && handler(static_cast<QKeyEvent*>(event));
}
