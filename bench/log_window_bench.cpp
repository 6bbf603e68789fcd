// Floods an engine log window through a real pipe from a writer thread, as fast as the pipe
// takes it, and measures what a person at the program would feel: the longest time the GUI
// thread's event loop did not come round (a 1 ms timer notes every gap), how long until the last
// byte written is shown, and the peak resident memory while it ran. Cases: window hidden or
// shown, text valid Shift-JIS or bytes that are no Shift-JIS at all. Runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <thread>

#include "app/LogWindow.h"

namespace {

constexpr qsizetype FloodBytes = qsizetype(32) << 20;
// The last line written; once it shows, everything before it has shown too.
constexpr char EndMark[] = "END-OF-FLOOD";

// Arg 0: valid Shift-JIS lines of an engine's kind; arg 1: bytes that are no Shift-JIS.
QByteArray FloodPattern(bool valid) {
    QByteArray line;
    if (valid) {
        // "思考中 深さ" (thinking, depth) and "評価値" (score), then ASCII figures.
        line =
            "\x8e\x76\x8d\x6c\x92\x86 \x90\x5b\x82\xb3 3 \x95\x5d\x89\xbf\x92\x6c -1234 "
            "best (9, 9) nodes 123456\n";
    } else {
        // Single bytes outside the code page and lead bytes with no valid trail byte.
        line = QByteArray("\x80\xa0\xfd\xfe\xff\x85\x40\x82\x7f", 9).repeated(8) + "\n";
    }
    return line.repeated(64 * 1024 / line.size());
}

void WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= n;
    }
}

// Kilobytes of a "VmRSS:"-style line of /proc/self/status.
qint64 StatusKiB(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

// Starts a new peak: VmHWM falls back to the present resident size.
void ResetPeakMemory() {
    malloc_trim(0);
    QFile clearRefs("/proc/self/clear_refs");
    if (clearRefs.open(QIODevice::WriteOnly)) clearRefs.write("5");
}

bool EndShown(const QPlainTextEdit* memo) {
    for (QTextBlock block = memo->document()->lastBlock(); block.isValid();
         block = block.previous()) {
        if (!block.text().isEmpty()) return block.text().endsWith(QLatin1String(EndMark));
    }
    return false;
}

void BM_LogFlood(benchmark::State& state) {
    const bool visible = state.range(0) != 0;
    const bool valid = state.range(1) == 0;
    state.SetLabel(std::string(visible ? "visible" : "hidden") + ", " +
                   (valid ? "valid Shift-JIS" : "invalid bytes") + ", 32 MiB");
    const QByteArray pattern = FloodPattern(valid);

    for (auto _ : state) {
        ResetPeakMemory();
        const qint64 startKiB = StatusKiB("VmRSS:");
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        auto* window = new TBavoltaLogWindow(nullptr, fds[0]);
        if (visible) {
            window->show();
            QCoreApplication::processEvents();
        }

        QElapsedTimer clock;
        clock.start();
        std::thread writer([&] {
            for (qsizetype done = 0; done < FloodBytes; done += pattern.size())
                WriteAll(fds[1], pattern.constData(), pattern.size());
            WriteAll(fds[1], EndMark, qsizetype(sizeof EndMark) - 1);
            close(fds[1]);
        });

        qint64 lastTick = 0;
        qint64 longestStall = 0;
        QEventLoop loop;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestStall = std::max(longestStall, now - lastTick);
            lastTick = now;
            if (EndShown(window->Memo())) loop.quit();
        });
        ticker.start(1);
        loop.exec();
        const double shownSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        writer.join();

        state.SetIterationTime(shownSeconds);
        state.counters["stall_ms"] = static_cast<double>(longestStall) / 1e6;
        state.counters["shown_s"] = shownSeconds;
        state.counters["peak_MiB"] = static_cast<double>(StatusKiB("VmHWM:") - startKiB) / 1024;
        delete window;
    }
}
BENCHMARK(BM_LogFlood)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"visible", "invalid"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
