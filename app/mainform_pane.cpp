// The right pane: image buttons, turn indicators, the mouse over the pane and the buttons' clicks.
#include <QPainter>

#include "app/mainform.h"

TBavoltaMainForm::GameButton::GameButton(const TRect& rect, ImageControl* target,
                                         const ImageList* images, ClickFunction onClick, void* data)
    : rect(rect), target(target), images(images), onClick(onClick), data(data) {}

void TBavoltaMainForm::GameButton::Draw() {
    if (images == nullptr) return;
    // Image 0 is the normal face, 1 the pressed face and 2 the disabled face; a disabled button
    // shows image 2 even while its pressed flag is set.
    const int index = !enabled ? 2 : pressed ? 1 : 0;
    target->Invalidate();
    images->Draw(target->Picture, rect.left, rect.top, index);
    target->Repaint();
}

SignBoard::SignBoard(ImageControl* target, const QImage* source, int x, int y)
    : x(x), y(y), target(target), source(source) {}

void SignBoard::Draw(bool toMove) {
    if (source == nullptr || state == sbHidden) return;
    const int row = 2 * state + (toMove ? 0 : 1);
    const int width = source->width();
    target->Invalidate();
    {
        QPainter painter(&target->Picture);
        // Source mode replaces the pixels, transparency included, so the row drawn before does not
        // show through.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(x, y, width, 36), *source, QRect(0, 36 * row, width, 36));
    }
    target->Repaint();
}

TBavoltaMainForm::GameButton* TBavoltaMainForm::FindButton(int X, int Y) {
    for (GameButton* button : Buttons) {
        const TRect& r = button->rect;
        // Only enabled buttons are hit, and the right and bottom edges lie outside; overlapping
        // buttons go to the first in Buttons.
        if (button->enabled && r.left <= X && X < r.right && r.top <= Y && Y < r.bottom) {
            return button;
        }
    }
    return nullptr;
}

void TBavoltaMainForm::RightPaneImageMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers,
                                               int X, int Y) {
    GameButton* hit = FindButton(X, Y);
    // A press on a disabled button or on empty pane captures nothing, so the later move and
    // release do nothing either.
    if (hit == nullptr) return;
    PlayWave(ButtonSound);  // the sound comes with the press, not with the click
    CapturedButton = hit;
    hit->pressed = true;
    hit->Draw();
}

void TBavoltaMainForm::RightPaneImageMouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    GameButton* hit = FindButton(X, Y);
    // Raises the captured button but keeps the capture, so coming back over it presses it again.
    const auto release = [this] {
        if (CapturedButton != nullptr && CapturedButton->pressed) {
            CapturedButton->pressed = false;
            CapturedButton->Draw();
        }
    };
    if (hit == nullptr) {
        setCursor(Qt::ArrowCursor);
        release();
    } else if (CapturedButton == nullptr) {
        setCursor(Qt::PointingHandCursor);
    } else if (hit == CapturedButton) {
        setCursor(Qt::PointingHandCursor);
        if (!hit->pressed) {
            hit->pressed = true;
            hit->Draw();
        }
    } else {
        setCursor(Qt::ArrowCursor);
        release();
    }
}

void TBavoltaMainForm::RightPaneImageMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers,
                                             int X, int Y) {
    GameButton* hit = FindButton(X, Y);
    // A click needs the release over the same button that was pressed, and FindButton checks again
    // that it is enabled.
    if (hit != nullptr && hit == CapturedButton) {
        // The click may run a whole flow; the button stays drawn pressed until it returns.
        hit->onClick(hit->data);
    }
    // The capture ends with every release, wherever it lands.
    if (CapturedButton != nullptr) {
        CapturedButton->pressed = false;
        CapturedButton->Draw();
        CapturedButton = nullptr;
    }
}

void TBavoltaMainForm::BoardImageMouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    setCursor(Qt::ArrowCursor);
}

void TBavoltaMainForm::NewGameButtonClick(QObject*) { NewGame(); }
void TBavoltaMainForm::UndoButtonClick(QObject*) { DoUndo(); }
void TBavoltaMainForm::ResignButtonClick(QObject*) { DoResign(); }

// These match ClickFunction; the data given to each GameButton must be the form itself.
void OnNewGameButton(void* data) {
    static_cast<TBavoltaMainForm*>(data)->NewGameButtonClick(nullptr);
}

void OnUndoButton(void* data) { static_cast<TBavoltaMainForm*>(data)->UndoButtonClick(nullptr); }

void OnResignButton(void* data) {
    static_cast<TBavoltaMainForm*>(data)->ResignButtonClick(nullptr);
}

void OnHomePageButton(void* data) {
    static_cast<TBavoltaMainForm*>(data)->GotoBavoltaHomePage(nullptr);
}
