#include "app/LogWindow.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QFontDialog>
#include <QFontInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "app/fonts.h"
#include "app/log_drain.h"
#include "app/log_text.h"

namespace {

// Both windows open at the same place, with a client area of this size.
constexpr int WindowLeft = 192;
constexpr int WindowTop = 114;
constexpr int ClientWidth = 458;
constexpr int ClientHeight = 267;

// `font` with its family named as the font database lists the face it is drawn with. The font
// dialog finds a family only by that name, and fontconfig gives it in the user's language: under
// a Japanese locale the database lists "IPA Pゴシック", not "IPAPGothic", and a dialog handed the
// latter would start from another family.
QFont AsListed(const QFont& font) {
    QFont listed = font;
    listed.setFamilies({QFontInfo(font).family()});
    return listed;
}

}  // namespace

TBavoltaLogWindow::LogThread::LogThread(int pipe, LogDrain* drain)
    : buffer{}, pipe(pipe), drain(drain), stopEvent(eventfd(0, EFD_CLOEXEC)) {
    start();
}

TBavoltaLogWindow::LogThread::~LogThread() {
    // Normally every write end is closed before and the reader has ended already; the wake-up
    // keeps a write end that someone still holds from hanging the program here.
    if (stopEvent >= 0) {
        const std::uint64_t one = 1;
        while (write(stopEvent, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
    wait();
    if (stopEvent >= 0) ::close(stopEvent);
}

void TBavoltaLogWindow::LogThread::run() { Execute(); }

void TBavoltaLogWindow::LogThread::Execute() {
    if (pipe < 0) return;
    pollfd fds[2] = {{pipe, POLLIN, 0}, {stopEvent, POLLIN, 0}};
    for (;;) {
        // Wait for bytes, the end of the pipe or the window's stop.
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        const ssize_t n = read(pipe, buffer, ChunkSize);
        if (n < 0 && errno == EINTR) continue;
        // Every write end closed, or any other failure: the reader ends quietly.
        if (n <= 0) return;
        buffer[n] = 0;
        AppendBuffer();
    }
}

void TBavoltaLogWindow::LogThread::AppendBuffer() {
    const auto size = static_cast<qsizetype>(std::strlen(buffer));
    QString line;
    line.reserve(size + 1);  // never more than the chunk start and one character per byte
    AppendLogLine(line, buffer, size, lastChunkEnd);
    if (!line.isEmpty()) drain->Hand(std::move(line));
}

void TBavoltaLogWindow::LogThread::ClearMemo() { drain->ClearMemo(); }

TBavoltaLogWindow::TBavoltaLogWindow(QWidget* owner, int readEnd)
    : QMainWindow(owner),
      memo(new QPlainTextEdit(this)),
      fontDialog(nullptr),
      drain(new LogDrain(memo, this)),
      readEnd(readEnd) {
    setFont(ProportionalFont(12));

    QMenu* file1 = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file1->addAction(QStringLiteral("&Clear")), &QAction::triggered, this,
            &TBavoltaLogWindow::Clear1Click);
    connect(file1->addAction(QStringLiteral("&Hide")), &QAction::triggered, this,
            &TBavoltaLogWindow::Hide1Click);
    QMenu* font1 = menuBar()->addMenu(QStringLiteral("&Settings"));
    connect(font1->addAction(QStringLiteral("&Font")), &QAction::triggered, this,
            &TBavoltaLogWindow::Font2Click);

    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(memo);

    fontDialog = new QFontDialog(font(), this);

    move(WindowLeft, WindowTop);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());

    logThread = new LogThread(readEnd, drain);
}

TBavoltaLogWindow::~TBavoltaLogWindow() {
    drain->Close();  // a reader waiting for room in a full backlog goes on at once
    delete logThread;
    // Closed only now: a read end closed under a live writer would break its writes.
    if (readEnd >= 0) ::close(readEnd);
}

void TBavoltaLogWindow::Clear1Click() { logThread->ClearMemo(); }

void TBavoltaLogWindow::Hide1Click() { hide(); }

void TBavoltaLogWindow::Font2Click() {
    // Every time from the memo's font, so a cancelled dialog leaves nothing behind for the next.
    fontDialog->setCurrentFont(AsListed(memo->font()));
    // The dialog speaks in point sizes and listed names; OK with nothing changed keeps the memo's
    // font exactly as it was.
    const QFont opened = fontDialog->currentFont();
    if (fontDialog->exec() == QDialog::Accepted && fontDialog->selectedFont() != opened)
        memo->setFont(fontDialog->selectedFont());
}
