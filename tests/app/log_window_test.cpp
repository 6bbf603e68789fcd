// The engine log window: how chunks of log bytes show in the memo, what a writer puts into a
// real pipe, a flood that the GUI thread takes in slices, the menus, the font dialog and the
// reader's end.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "app/LogWindow.h"
#include "app/log_drain.h"
#include "app/log_text.h"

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

// Closes the write end, waits for the reader to end and lets the window show all it read.
bool FinishReading(LogPipe& pipe, TBavoltaLogWindow& window) {
    pipe.CloseWriteEnd();
    return window.Reader()->wait(StuckMs) &&
           QTest::qWaitFor([&] { return window.Drain()->AllShown(); }, StuckMs);
}

QStringList MemoLines(const QPlainTextEdit& memo) {
    QStringList lines;
    const QTextDocument* document = memo.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

QStringList MemoLines(const TBavoltaLogWindow& window) { return MemoLines(*window.Memo()); }

// The face, style and size that `font` is drawn with, whatever name its family goes by.
QString Face(const QFont& font) {
    const QFontInfo info(font);
    return QStringLiteral("%1 %2 %3px").arg(info.family(), info.styleName()).arg(info.pixelSize());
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

    // Chunks handed to the memo one by one, as the reader hands over what each read returned.
    void chunksShowAsLines_data() {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("lines");
        const QString mark(QChar(0xFFFD));
        QTest::newRow("trailing LF ends the line") << QByteArrayList{"Think 3\n", "best (9, 9)\n"}
                                                   << QStringList{"Think 3", "best (9, 9)"};
        QTest::newRow("trailing CRLF ends the line")
            << QByteArrayList{"a\r\n", "b\r\n"} << QStringList{"a", "b"};
        QTest::newRow("only the last line end")
            << QByteArrayList{"a\n\n", "b"} << QStringList{"a", "", "b"};
        QTest::newRow("breaks inside stay")
            << QByteArrayList{"a\nb\r\nc\rd"} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("shift-jis") << QByteArrayList{"\x8d\x95 : \x83\x65\x83\x58\x83\x67"}
                                   << QStringList{QString::fromUtf8("黒 : テスト")};
        // 0x80, 0xA0 and 0xFD are no characters; 0x85 0x40 is an unassigned pair. A lead byte
        // that forms no character with the ASCII byte after it marks itself only.
        QTest::newRow("invalid bytes")
            << QByteArrayList{"\x80x\xa0\xfd", "\x85\x40y", "\x82\nz"}
            << QStringList{mark + "x" + mark + mark, mark + "@y", mark, "z"};
        // "あ" (0x82 0xA0) cut by a read: the lone trail byte 0xA0 is no character either.
        QTest::newRow("cut lead byte") << QByteArrayList{"ab\x82",
                                                         "\xa0"
                                                         "cd"}
                                       << QStringList{"ab" + mark, mark + "cd"};
        QTest::newRow("empty chunks")
            << QByteArrayList{"", "a", "", "b"} << QStringList{"", "a", "", "b"};
        // A CR LF that two reads split ends one line; a chunk of that LF alone adds none.
        QTest::newRow("CR LF split between chunks")
            << QByteArrayList{"a\r\nb\r", "\nc\r", "\n", "d"} << QStringList{"a", "b", "c", "d"};
        // A read that ends inside a line ends it; the break the engine wrote there opens the next
        // chunk and adds no line of its own.
        QTest::newRow("chunk ends just before CR LF")
            << QByteArrayList{"a", "\r\nb\r\n"} << QStringList{"a", "b"};
        QTest::newRow("chunk ends just before LF")
            << QByteArrayList{"a", "\nb\n", "c"} << QStringList{"a", "b", "c"};
        QTest::newRow("chunk ends just before a lone CR")
            << QByteArrayList{"a", "\rb"} << QStringList{"a", "b"};
        QTest::newRow("only CR LF after a chunk without a break")
            << QByteArrayList{"a", "\r\n", "b"} << QStringList{"a", "b"};
        QTest::newRow("only CR, then LF, after a chunk without a break")
            << QByteArrayList{"a", "\r", "\n", "b"} << QStringList{"a", "b"};
        QTest::newRow("only LF after a chunk without a break")
            << QByteArrayList{"a", "\n", "b\r", "\r\n"} << QStringList{"a", "b", ""};
        // The engine wrote two breaks: the second is an empty line.
        QTest::newRow("a break after a chunk that ended with one")
            << QByteArrayList{"a\n", "\nb\r\n", "\r\nc\r", "\rd", "\n"}
            << QStringList{"a", "", "b", "", "c", "", "d"};
        QTest::newRow("a break opening the first chunk")
            << QByteArrayList{"\r\na"} << QStringList{"", "a"};
    }
    void chunksShowAsLines() {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, lines);
        QPlainTextEdit memo;
        LogDrain drain(&memo);
        LogChunkEnd chunkBefore = LogChunkEnd::LineBreak;
        for (const QByteArray& chunk : chunks) {
            QString line;
            AppendLogLine(line, chunk.constData(), chunk.size(), chunkBefore);
            drain.Hand(line);
        }
        QVERIFY(QTest::qWaitFor([&] { return drain.AllShown(); }, StuckMs));
        QCOMPARE(MemoLines(memo), lines);
    }

    void readsThroughThePipe_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("engine line") << QByteArray("Think 3\n") << QStringList{"Think 3"};
        QTest::newRow("host note") << QByteArray(" sys:(19, 0) \x82\xcd\x94\xbd\x91\xa5\r\n")
                                   << QStringList{QString::fromUtf8(" sys:(19, 0) は反則")};
        QTest::newRow("zero byte cuts the chunk")
            << QByteArray("abc\0def", 7) << QStringList{"abc"};
        // One atomic write of 4096 bytes is read as two chunks of 2048.
        QTest::newRow("two reads") << QByteArray(2048, 'a') + QByteArray(2048, 'b')
                                   << QStringList{QString(2048, 'a'), QString(2048, 'b')};
        QTest::newRow("CR LF across two reads") << QByteArray(2047, 'a') + "\r\nb\r\n"
                                                << QStringList{QString(2047, 'a'), "b"};
        QTest::newRow("LF read alone after CR") << QByteArray(2047, 'a') + "\r\n"
                                                << QStringList{QString(2047, 'a')};
        // A read of the whole 2048 bytes ends just before the line's break.
        QTest::newRow("CR LF right after a full read") << QByteArray(2048, 'a') + "\r\nb\r\n"
                                                       << QStringList{QString(2048, 'a'), "b"};
        QTest::newRow("LF right after a full read") << QByteArray(2048, 'a') + "\nb\n"
                                                    << QStringList{QString(2048, 'a'), "b"};
    }
    void readsThroughThePipe() {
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
        const QString mark(QChar(0xFFFD));
        QCOMPARE(MemoLines(window), (QStringList{QString(2047, 'a') + mark, mark}));
    }

    void floodFromTheGuiThreadDoesNotBlockIt() {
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
        QCOMPARE(MemoLines(window), expected);
    }

    void floodIsShownInSlicesBetweenOtherEvents() {
        // A writer thread fills the pipe as fast as it takes bytes. With no time budget every
        // pass appends one slice and hands back to the event loop, so a timer of its own runs
        // between any two passes and never sees the memo grow by more than one slice.
        constexpr int Lines = 2048;  // 4 MiB
        LogPipe pipe;
        TBavoltaLogWindow window(nullptr, pipe.readEnd);
        window.Drain()->SetBudget(std::chrono::nanoseconds(0));
        QStringList expected;
        QByteArray written;
        for (int i = 0; i < Lines; ++i) {
            // 2048-byte writes, each read as one chunk; the chunk's own LF ends its line.
            QByteArray line = QByteArray::number(i).rightJustified(5, '0');
            line += QByteArray(2047 - line.size(), 'a' + i % 26);
            expected << QString::fromLatin1(line);
            written += line + '\n';
        }
        std::thread writer([&] {
            WriteAll(pipe.writeEnd, written);
            pipe.CloseWriteEnd();
        });

        QList<int> sizes;
        QEventLoop loop;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, [&] {
            sizes << window.Memo()->document()->characterCount();
            if (window.Reader()->isFinished() && window.Drain()->AllShown()) loop.quit();
        });
        probe.start();
        QTimer::singleShot(StuckMs, &loop, &QEventLoop::quit);
        loop.exec();
        probe.stop();
        writer.join();
        QCOMPARE(MemoLines(window), expected);

        int largestStep = 0;
        for (qsizetype i = 1; i < sizes.size(); ++i)
            largestStep = std::max(largestStep, sizes[i] - sizes[i - 1]);
        QVERIFY2(largestStep <= LogDrain::SliceChars, qPrintable(QString::number(largestStep)));
        QVERIFY(sizes.size() >= written.size() / LogDrain::SliceChars);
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

    void fontDialogStartsFromTheMemoFont() {
        // The dialog looks families up by the names the font database lists, which fontconfig
        // gives in the user's language: "IPA Pゴシック" for "IPAPGothic" in Japanese. A Japanese
        // run that finds only the English names has not tried what it is for.
        if (QLocale::system().language() == QLocale::Japanese) {
            QVERIFY2(QFontDatabase::families().contains(QString::fromUtf8("IPA Pゴシック")),
                     "fontconfig does not name the IPA fonts in Japanese");
        }
        LogPipe pipe;
        TBavoltaLogWindow window(nullptr, pipe.readEnd);
        QAction* font = MenuItem(window, "&Settings", "&Font");
        QVERIFY(font);
        QCOMPARE(window.Memo()->font().pixelSize(), 12);

        // Rounds in turn, each from the font the one before left: OK or cancel, after browsing
        // to IPAGothic 20 or without touching anything.
        enum Round { OkUnchanged, BrowseAndCancel, BrowseAndOk };
        for (const Round round :
             {OkUnchanged, BrowseAndCancel, BrowseAndOk, BrowseAndCancel, OkUnchanged}) {
            const QFont before = window.Memo()->font();
            QFont opened;
            QFont chosen;
            QTimer::singleShot(0, [round, &opened, &chosen] {
                auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                opened = dialog->currentFont();
                if (round != OkUnchanged) {
                    dialog->setCurrentFont(QFont(QFontInfo(QFont("IPAGothic")).family(), 20));
                    chosen = dialog->currentFont();
                }
                round == BrowseAndCancel ? dialog->reject() : dialog->accept();
            });
            font->trigger();
            QCOMPARE(Face(opened), Face(before));
            if (round == BrowseAndOk) {
                QCOMPARE(Face(chosen), Face(QFont("IPAGothic", 20)));
                QCOMPARE(window.Memo()->font(), chosen);
            } else {
                QCOMPARE(window.Memo()->font(), before);
            }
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
