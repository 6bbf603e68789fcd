#include "app/LogWindow.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QFontDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "app/fonts.h"
#include "app/shift_jis.h"

namespace {

// Both windows open at the same place, with a client area of this size.
constexpr int WindowLeft = 192;
constexpr int WindowTop = 114;
constexpr int ClientWidth = 458;
constexpr int ClientHeight = 267;

// Writers may end lines with CR LF or LF alone; the memo only knows LF.
QString ToDisplayText(const QByteArray& chunk) {
    // Each chunk is decoded on its own: a two-byte character that a read split shows broken at
    // the end of one line and the start of the next, as the chunks are shown unchanged.
    QString text = FromShiftJis(chunk);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

TBavoltaLogWindow::LogThread::LogThread(int pipe, QPlainTextEdit* memo)
    : buffer{}, pipe(pipe), memo(memo), stopEvent(eventfd(0, EFD_CLOEXEC)) {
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
        // The text runs up to its first zero byte; the copy frees `buffer` at once.
        buffer[n] = 0;
        QByteArray chunk(buffer, static_cast<qsizetype>(std::strlen(buffer)));
        // The thread object lives on the GUI thread, so the call runs there; it is dropped if
        // the window goes away first.
        QMetaObject::invokeMethod(
            this, [this, chunk] { AppendBuffer(chunk); }, Qt::QueuedConnection);
    }
}

void TBavoltaLogWindow::LogThread::AppendBuffer(const QByteArray& chunk) {
    memo->appendPlainText(ToDisplayText(chunk));
}

void TBavoltaLogWindow::LogThread::ClearMemo() { memo->clear(); }

TBavoltaLogWindow::TBavoltaLogWindow(QWidget* owner, int readEnd)
    : QMainWindow(owner), memo(new QPlainTextEdit(this)), fontDialog(nullptr), readEnd(readEnd) {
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

    logThread = new LogThread(readEnd, memo);
}

TBavoltaLogWindow::~TBavoltaLogWindow() {
    delete logThread;
    // Closed only now: a read end closed under a live writer would break its writes.
    if (readEnd >= 0) ::close(readEnd);
}

void TBavoltaLogWindow::Clear1Click() { logThread->ClearMemo(); }

void TBavoltaLogWindow::Hide1Click() { hide(); }

void TBavoltaLogWindow::Font2Click() {
    if (fontDialog->exec() == QDialog::Accepted) memo->setFont(fontDialog->selectedFont());
}
