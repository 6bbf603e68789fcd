// The queue between a log pipe's reader and the GUI thread: order, the bounded backlog, the ways
// out of a full one (a consumer that has stalled, a window that closes) and the bound coming back
// once the consumer moves again.

#include "app/log_queue.h"

#include <QtTest>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Generous bound that turns a push that never returns into a failure.
constexpr auto Stuck = 60s;

QString Piece(int index) { return QString::number(index).rightJustified(100, u'.'); }

}  // namespace

class LogQueueTest : public QObject {
    Q_OBJECT

  private slots:
    void fullBacklogHoldsTheWriterBack() {
        // The writer thread pushes ten times the capacity; the consumer takes and shows it bit
        // by bit. The backlog never grows past one piece beyond the capacity.
        constexpr qsizetype Capacity = 1000;
        constexpr int Pieces = 100;
        LogQueue queue(Capacity, std::chrono::duration_cast<std::chrono::milliseconds>(Stuck));
        std::thread writer([&] {
            for (int i = 0; i < Pieces; ++i) queue.Push(Piece(i));
        });
        QStringList received;
        qsizetype largestBacklog = 0;
        QDeadlineTimer deadline(Stuck);
        while (received.size() < Pieces && !deadline.hasExpired()) {
            largestBacklog = std::max(largestBacklog, queue.Backlog());
            std::deque<QString> taken = queue.TakeAll();
            for (QString& piece : taken) {
                received << piece;
                queue.Shown(piece.size());
            }
            if (taken.empty()) std::this_thread::yield();
        }
        writer.join();
        QCOMPARE(received.size(), Pieces);
        for (int i = 0; i < Pieces; ++i) QCOMPARE(received[i], Piece(i));
        QVERIFY2(largestBacklog < Capacity + 100, qPrintable(QString::number(largestBacklog)));
        QCOMPARE(queue.Backlog(), 0);
    }

    void stalledConsumerLetsTheWriterOn() {
        // Nobody takes (the GUI thread is the writer): past the capacity, a push waits out the
        // stall time once and then goes on, and the text is all there once the consumer takes.
        LogQueue queue(100, 10ms);
        QVERIFY(queue.Push(Piece(0)));  // the queue was empty: wake the consumer
        for (int i = 1; i < 5; ++i) QVERIFY(!queue.Push(Piece(i)));
        const std::deque<QString> taken = queue.TakeAll();
        QCOMPARE(taken.size(), size_t(5));
        for (int i = 0; i < 5; ++i) QCOMPARE(taken[i], Piece(i));
        QVERIFY(queue.Push(Piece(5)));  // empty again after the take
        QCOMPARE(queue.Backlog(), 600);
    }

    void boundHoldsAgainOnceTheConsumerMoves() {
        // A stall lifts the bound only until the GUI thread next takes or reports shown text;
        // from then on a push past the capacity waits again. With no stall time every wait is a
        // stall at once, so the count of stalls tells which pushes waited, with no clock.
        LogQueue queue(100, 0ms);
        queue.Push(Piece(0));  // at capacity now; this one did not wait
        QCOMPARE(queue.Stalls(), 0u);
        queue.Push(Piece(1));
        QCOMPARE(queue.Stalls(), 1u);
        queue.Push(Piece(2));  // the bound is lifted
        QCOMPARE(queue.Stalls(), 1u);

        QCOMPARE(queue.TakeAll().size(), size_t(3));
        queue.Push(Piece(3));
        QCOMPARE(queue.Stalls(), 2u);
        queue.Push(Piece(4));
        QCOMPARE(queue.Stalls(), 2u);

        queue.Shown(100);  // still far past the capacity
        queue.Push(Piece(5));
        QCOMPARE(queue.Stalls(), 3u);
        QCOMPARE(queue.Backlog(), 500);
    }

    void closeReleasesAWaitingPush() {
        LogQueue queue(100, std::chrono::hours(1));
        queue.Push(Piece(0));
        auto blocked = std::async(std::launch::async, [&] { queue.Push(Piece(1)); });
        queue.Close();
        QCOMPARE(blocked.wait_for(Stuck), std::future_status::ready);
        QCOMPARE(queue.TakeAll().size(), size_t(2));
    }
};

QTEST_GUILESS_MAIN(LogQueueTest)
#include "log_queue_test.moc"
