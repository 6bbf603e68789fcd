#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Key preview for a window: `handler` sees every key pressed in the window, whichever of its
// controls has the focus, once per key and before that control. A key the handler answers true
// for is consumed; any other goes on to the control.
class KeyPreview : public QObject {
  public:
    KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler);
    ~KeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window;
    std::function<bool(QKeyEvent*)> handler;
};
