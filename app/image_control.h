#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// A picture on the window: it shows `Picture` at its top left and reports presses, moves (also
// with no button held) and releases in its own pixel coordinates. While a button is held the
// control keeps the mouse, so the move and release after a press on it come here even when the
// pointer has left it. It sets no pointer shape of its own.
class ImageControl : public QWidget {
    Q_OBJECT

  public:
    using ButtonHandler =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
    using MoveHandler = std::function<void(Qt::KeyboardModifiers shift, int x, int y)>;

    explicit ImageControl(QWidget* parent = nullptr);

    // The bitmap shown; callers draw into it and then Invalidate or Repaint.
    QImage Picture;

    ButtonHandler OnMouseDown;
    MoveHandler OnMouseMove;
    ButtonHandler OnMouseUp;
    std::function<void()> OnClick;

    // Marks the control for painting at the next opportunity.
    void Invalidate() { update(); }
    // Paints the control now.
    void Repaint() { repaint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool clickPending = false;
};

// A picture of the program's resources (":/images/...") in the 24-bit layout that the windows
// draw in; a missing picture gives a null image.
QImage LoadPicture(const char* path);
