#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>

#include "app/log_queue.h"

class QPlainTextEdit;
class QTextCursor;

// Moves the log text that a reader thread hands over into the memo, on the GUI thread. It works
// in passes run from a zero-interval timer: a pass appends slices of the text until its time
// budget is spent and then lets the event loop go round, so a flood of text never keeps input,
// timers and painting waiting for long. While the memo's view shows its end, it keeps showing the
// end as text arrives.
class LogDrain : public QObject {
  public:
    // Characters appended in one edit; the budget is looked at between two slices.
    static constexpr qsizetype SliceChars = 8192;
    // Text held between the reader and the memo before the reader waits (see LogQueue).
    static constexpr qsizetype BacklogChars = qsizetype(8) << 20;

    // `memo` must outlive the drain; both live on the GUI thread.
    explicit LogDrain(QPlainTextEdit* memo, QObject* parent = nullptr);

    // Any thread: the text of whole chunks, each led by LogChunkStart, to append in the order
    // handed over. May wait while the backlog is full (see LogQueue).
    void Hand(QString text);
    // GUI thread: empties the memo. Text handed over and not shown yet follows after it.
    void ClearMemo();
    // A hand-over that waits for room goes on at once, now and later.
    void Close();
    // Everything handed over so far is shown.
    bool AllShown() { return queue.Backlog() == 0; }
    // How long one pass may go on appending; every pass appends at least one slice.
    void SetBudget(std::chrono::nanoseconds budget) { this->budget = budget; }

  private:
    void Pass();
    void AppendSlice(QTextCursor& cursor);

    QPlainTextEdit* memo;
    LogQueue queue;
    QTimer nextPass;
    std::chrono::nanoseconds budget = std::chrono::milliseconds(10);
    std::deque<QString> taken;  // taken from the queue; the first is shown up to `takenShown`
    qsizetype takenShown = 0;
    QString slice;  // the text of one edit; keeps its storage
    // The memo shows one empty line, which an empty document cannot tell from none.
    bool showsEmptyLine = false;
};
