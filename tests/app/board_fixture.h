#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include "kit/board.h"

// A board drawn as rows of text: 'X' black, 'O' white, anything else empty; row 0 first,
// missing rows and columns are empty.
inline Bavolta::Board BoardFromRows(const std::vector<std::string>& rows) {
    Bavolta::Board board;
    for (int y = 0; y < static_cast<int>(rows.size()) && y < 19; ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()) && x < 19; ++x) {
            if (rows[y][x] == 'X') board.Set(x, y, Bavolta::StoneColours::Black);
            if (rows[y][x] == 'O') board.Set(x, y, Bavolta::StoneColours::White);
        }
    }
    return board;
}

// Answers the next modal message box with OK and keeps its caption and text.
class MessageBoxCatcher : public QObject {
  public:
    QString caption;
    QString text;
    int seen = 0;

    MessageBoxCatcher() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            caption = box->windowTitle();
            text = box->text();
            ++seen;
            box->accept();
        });
        timer.start();
    }

  private:
    QTimer timer;
};
