#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QThread>

#include "app/log_text.h"

class LogDrain;
class QFontDialog;
class QPlainTextEdit;

// One colour's engine log: shows, as it arrives, the Shift-JIS text that the engine playing that
// colour (and the host, about an illegal move) writes into the colour's log pipe. The window owns
// the pipe's read end and a reader thread on it; the close box and "&Hide" only hide it, and the
// reader goes on appending while it is hidden. Its caption is set by the main window.
class TBavoltaLogWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Reads one pipe until every write end is closed. Each chunk read (up to 2048 bytes, cut at
    // its first zero byte) becomes one new line of the memo, in the order read; a line break at
    // its start that only ends the line the chunk before began is left out (see AppendLogLine),
    // so a read boundary never adds an empty line of its own. The hand-over
    // does not wait for the GUI thread to append, so an engine that fills the pipe from the GUI
    // thread cannot block on a reader that waits for that same thread. The reader waits only
    // while a large backlog is being shown, which holds back a writer on another thread.
    class LogThread : public QThread {
      public:
        // Starts reading at once; `pipe` stays owned by the window. `drain` must outlive it.
        LogThread(int pipe, LogDrain* drain);
        // Wakes the reader if it still waits on the pipe, then waits for it to end.
        ~LogThread() override;

        // The reader's body: read, hand over, repeat until a read fails or the end of the pipe.
        void Execute();
        // Reader thread: hands the chunk in `buffer`, up to its first zero byte, to the GUI
        // thread, which appends it as one new line.
        void AppendBuffer();
        // GUI thread: empties the memo.
        void ClearMemo();

      protected:
        void run() override;

      private:
        static constexpr int ChunkSize = 2048;

        char buffer[ChunkSize + 1];
        int pipe;
        LogDrain* drain;
        int stopEvent;  // eventfd that the destructor signals; -1 when none could be made
        LogChunkEnd lastChunkEnd = LogChunkEnd::LineBreak;  // reader thread only
    };

    // Hidden until shown. Takes ownership of `readEnd`, the read end of the colour's log pipe,
    // and closes it when destroyed, after the reader has ended.
    TBavoltaLogWindow(QWidget* owner, int readEnd);
    ~TBavoltaLogWindow() override;

    QPlainTextEdit* Memo() const { return memo; }
    // The reader, for callers that must know it has ended (it ends once every write end is
    // closed); every chunk it read has been handed to the drain by then.
    LogThread* Reader() const { return logThread; }
    // What moves the reader's text into the memo on the GUI thread.
    LogDrain* Drain() const { return drain; }

  public slots:
    void Clear1Click();
    void Hide1Click();
    void Font2Click();

  private:
    QPlainTextEdit* memo;
    QFontDialog* fontDialog;
    LogDrain* drain;
    int readEnd;
    LogThread* logThread;
};
