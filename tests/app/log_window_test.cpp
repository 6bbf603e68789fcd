// The engine log window on a real pipe: what a writer puts into the pipe, how it shows in the
// memo, and the reader's end.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <memory>

#include "app/LogWindow.h"

namespace {

// Generous bound that turns a blocked writer or a reader that never ends into a failure.
constexpr int StuckMs = 60000;

struct LogPipe {
    int readEnd = -1;
    int writeEnd = -1;

    LogPipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
        }
    }
    ~LogPipe() { CloseWriteEnd(); }
    void CloseWriteEnd() {
        if (writeEnd >= 0) close(writeEnd);
        writeEnd = -1;
    }
};

// Writes every byte from the GUI thread without running its event loop, as an engine does.
// False when the pipe stays full: the reader is waiting for the GUI thread.
bool WriteAll(int fd, const QByteArray& bytes) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    qsizetype done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, bytes.size() - done);
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out = {fd, POLLOUT, 0};
            ok = poll(&out, 1, StuckMs) == 1;
        } else if (!(n < 0 && errno == EINTR)) {
            ok = false;
        }
    }
    fcntl(fd, F_SETFL, flags);
    return ok;
}

// Closes the write end, waits for the reader to end and delivers every chunk it handed over.
bool FinishReading(LogPipe& pipe, TBavoltaLogWindow& window) {
    pipe.CloseWriteEnd();
    if (!window.Reader()->wait(StuckMs)) return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

QStringList MemoLines(const TBavoltaLogWindow& window) {
    QStringList lines;
    const QTextDocument* document = window.Memo()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

QAction* MenuItem(QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text() != menu || !top->menu()) continue;
        for (QAction* action : top->menu()->actions())
            if (action->text() == item) return action;
    }
    return nullptr;
}

}  // namespace

class LogWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // A write into a pipe whose reader is gone must fail, not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
    }

    void eachChunkBecomesOneLineDecoded_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain") << QByteArray("Think 3") << QStringList{"Think 3"};
        QTest::newRow("shift-jis") << QByteArray("\x8d\x95 : \x83\x65\x83\x58\x83\x67")
                                   << QStringList{QString::fromUtf8("黒 : テスト")};
        QTest::newRow("host note") << QByteArray(" sys:(19, 0) \x82\xcd\x94\xbd\x91\xa5")
                                   << QStringList{QString::fromUtf8(" sys:(19, 0) は反則")};
        QTest::newRow("breaks stay") << QByteArray("a\r\nb\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("zero byte cuts the chunk")
            << QByteArray("abc\0def", 7) << QStringList{"abc"};
        // One atomic write of 4096 bytes is read as two chunks of 2048.
        QTest::newRow("two reads") << QByteArray(2048, 'a') + QByteArray(2048, 'b')
                                   << QStringList{QString(2048, 'a'), QString(2048, 'b')};
    }
    void eachChunkBecomesOneLineDecoded() {
        QFETCH(QByteArray, written);
        QFETCH(QStringList, lines);
        LogPipe pipe;
        TBavoltaLogWindow window(nullptr, pipe.readEnd);
        QVERIFY(WriteAll(pipe.writeEnd, written));
        QVERIFY(FinishReading(pipe, window));
        QCOMPARE(MemoLines(window), lines);
    }

    void splitCharacterShowsBrokenOnBothLines() {
        // "あ" (0x82 0xA0) straddles the 2048-byte boundary of the first read.
        LogPipe pipe;
        TBavoltaLogWindow window(nullptr, pipe.readEnd);
        QVERIFY(WriteAll(pipe.writeEnd, QByteArray(2047, 'a') + "\x82\xa0"));
        QVERIFY(FinishReading(pipe, window));
        const QStringList lines = MemoLines(window);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QString(2047, 'a')));
        QVERIFY(!lines.join(QString()).contains(QString::fromUtf8("あ")));
    }

    void floodKeepsOrderWithoutBlockingTheGuiThread() {
        // Far more than the pipe holds, written while the GUI thread runs no event loop: a
        // hand-over that waited for the GUI thread would leave this writer stuck.
        constexpr int Chunks = 200;
        LogPipe pipe;
        TBavoltaLogWindow window(nullptr, pipe.readEnd);
        QStringList expected;
        QByteArray written;
        for (int i = 0; i < Chunks; ++i) {
            // Atomic 2048-byte writes keep every read aligned to one chunk.
            QByteArray chunk = QByteArray::number(i).rightJustified(5, '0');
            chunk += QByteArray(2048 - chunk.size(), 'a' + i % 26);
            expected << QString::fromLatin1(chunk);
            written += chunk;
        }
        for (int i = 0; i < Chunks; ++i)
            QVERIFY2(WriteAll(pipe.writeEnd, written.mid(i * 2048, 2048)), "writer blocked");
        QVERIFY(FinishReading(pipe, window));
        QVERIFY(window.Reader()->isFinished());
        QCOMPARE(MemoLines(window), expected);
    }

    void menusClearAndHide() {
        LogPipe pipe;
        TBavoltaLogWindow window(nullptr, pipe.readEnd);
        QAction* clear = MenuItem(window, "&File", "&Clear");
        QAction* hide = MenuItem(window, "&File", "&Hide");
        QVERIFY(clear && hide && MenuItem(window, "&Settings", "&Font"));
        QVERIFY(window.isHidden());

        QVERIFY(WriteAll(pipe.writeEnd, "first"));
        QTRY_COMPARE_WITH_TIMEOUT(MemoLines(window), QStringList{"first"}, StuckMs);
        clear->trigger();
        QCOMPARE(window.Memo()->toPlainText(), QString());

        window.show();
        hide->trigger();
        QVERIFY(window.isHidden());
        // Still read while hidden, appended to the cleared memo.
        QVERIFY(WriteAll(pipe.writeEnd, "second"));
        QVERIFY(FinishReading(pipe, window));
        window.show();
        QCOMPARE(MemoLines(window), QStringList{"second"});
    }

    void closeBoxOnlyHides() {
        LogPipe pipe;
        auto owner = std::make_unique<QWidget>();
        QPointer<TBavoltaLogWindow> window = new TBavoltaLogWindow(owner.get(), pipe.readEnd);
        window->show();
        QVERIFY(WriteAll(pipe.writeEnd, "kept"));
        window->close();
        QVERIFY(window && window->isHidden());
        QVERIFY(FinishReading(pipe, *window));
        window->show();
        QCOMPARE(MemoLines(*window), QStringList{"kept"});
        owner.reset();  // the owner takes its log window with it
        QVERIFY(!window);
    }

    void fontDialogChangesTheMemoFontOnlyOnOk() {
        LogPipe pipe;
        TBavoltaLogWindow window(nullptr, pipe.readEnd);
        const QFont before = window.Memo()->font();
        QCOMPARE(before.pixelSize(), 12);

        for (const bool confirm : {false, true}) {
            QTimer::singleShot(0, [confirm] {
                auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->setCurrentFont(QFont("IPAGothic", 20));
                confirm ? dialog->accept() : dialog->reject();
            });
            window.Font2Click();
            QCOMPARE(window.Memo()->font().family(), QString(confirm ? "IPAGothic" : "IPAPGothic"));
        }
    }

    void destroyingTheWindowEndsTheReaderAndClosesTheReadEnd() {
        // Even while a write end is still open, e.g. one an engine kept.
        LogPipe pipe;
        { TBavoltaLogWindow window(nullptr, pipe.readEnd); }
        QCOMPARE(write(pipe.writeEnd, "x", 1), ssize_t(-1));
        QCOMPARE(errno, EPIPE);
    }
};

QTEST_MAIN(LogWindowTest)
#include "log_window_test.moc"
