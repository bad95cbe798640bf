// The cooperative Thread: its states, suspension at the point where the body gave way, nested
// Tasks with results, and clean destruction of a suspended body.

#include "toolkit/thread/thread.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

using vitrine::toolkit::Task;
using vitrine::toolkit::Thread;

namespace {

// Lets the event loop run at least `turns` turns and `milliseconds`, for checks that something
// does NOT happen meanwhile.
bool letEventLoopRun(int turns, int milliseconds) {
    // A zero-interval timer fires about once per turn of the event loop, so its ticks count the
    // turns.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
    ticker.start(0);
    QElapsedTimer clock;
    clock.start();
    // Both limits must be met: for 20 turns and 50 ms, a fast loop that has turned 20 times in 1
    // ms still runs on to 50 ms. False after 10 s without reaching them.
    return QTest::qWaitFor([&] { return ticks >= turns && clock.elapsed() >= milliseconds; },
                           10000);
}

// Builds the first `n` letters, offering to give way after each: 3 gives "abc" after three yields,
// while 0 skips the loop and returns an empty string without yielding.
Task<QString> letters(Thread& thread, int n) {
    QString text;
    for (int i = 0; i < n; ++i) {
        text += QChar(u'a' + i);
        co_await thread.Yield();
    }
    co_return text;
}

// Puts a second level between the thread's body and letters(), so a yield at the bottom has to
// suspend the whole chain and the result has to travel back up through it.
Task<int> letterCount(Thread& thread, int n) {
    const QString text = co_await letters(thread, n);
    co_return int(text.size());
}

// Sets a flag when the frame that holds it is destroyed.
struct DestructionFlag {
    // The flag is kept by pointer and written in the destructor, so it must outlive the frame that
    // holds this object.
    explicit DestructionFlag(bool* destroyed)
        : m_destroyed(destroyed) {}
    ~DestructionFlag() { *m_destroyed = true; }
    bool* m_destroyed;
};

} // namespace

class TestThread : public QObject {
    Q_OBJECT

private slots:
    void threadNeverStartedIsNotRunning();
    void statesOverStartSleepSuspendAndResume();
    void counterLoopContinuesAfterResumeWithTheSameCounter();
    void sleepThatEndedWhileSuspendedContinuesAtTheNextTurn();
    void suspendFromTheBodyTakesEffectWhereItNextGivesWay();
    void nestedTasksReturnTheirResults();
    void runWhileUnderWayDoesNotStartASecondBody();
    void finishedBodyIsNotRunningAndCanRunAgain();
    void destroyingASuspendedThreadDestroysItsFrames();
};

void TestThread::threadNeverStartedIsNotRunning() {
    Thread thread;
    QCOMPARE(thread.State(), int(Thread::NotRunning));
    // Suspending a thread that has no body under way must leave no trace, or a later Run would
    // start out suspended.
    thread.Suspend();
    QCOMPARE(thread.State(), int(Thread::NotRunning));
    thread.Resume();
    thread.Run(); // no Run handler: nothing to start
    QCOMPARE(thread.State(), int(Thread::NotRunning));
}

void TestThread::statesOverStartSleepSuspendAndResume() {
    Thread thread;
    int stateInside = -1;
    bool woke = false;
    thread.setRunHandler([&]() -> Task<void> {
        // Read from inside because the test's own code runs only while the body is parked, and so
        // could not see Running.
        stateInside = thread.State();
        // A minute is far longer than the test takes, so the thread is still asleep at every check
        // below.
        co_await thread.Sleep(60000, true);
        woke = true;
    });

    thread.Run();
    QCOMPARE(thread.State(), int(Thread::Waiting)); // starts at the next turn, not inside Run
    QTRY_COMPARE(thread.State(), int(Thread::Sleeping));
    QCOMPARE(stateInside, int(Thread::Running));

    thread.Suspend();
    QCOMPARE(thread.State(), int(Thread::Suspended));
    thread.Resume();
    QCOMPARE(thread.State(), int(Thread::Sleeping)); // the sleep is not over yet
    QVERIFY(!woke);
}

void TestThread::counterLoopContinuesAfterResumeWithTheSameCounter() {
    Thread thread;
    QList<int> seen;
    thread.setRunHandler([&]() -> Task<void> {
        // The loop has no end of its own; the body is dropped when the thread is destroyed.
        for (int counter = 0;; ++counter) {
            seen << counter;
            co_await thread.Yield();
        }
    });
    thread.Run();
    QTRY_VERIFY(seen.size() >= 5);

    thread.Suspend();
    QCOMPARE(thread.State(), int(Thread::Suspended));
    // No event loop turn passes between Suspend and this reading, so the body cannot add a value
    // in between.
    const qsizetype atSuspension = seen.size();
    QVERIFY(letEventLoopRun(20, 50));
    QCOMPARE(seen.size(), atSuspension); // no body code ran while suspended

    thread.Resume();
    QVERIFY(thread.State() == Thread::Waiting);
    QTRY_VERIFY(seen.size() >= atSuspension + 5);
    // Each value must equal its index. Had the body restarted after, say, 7 values, index 7 would
    // hold 0 instead of 7.
    for (qsizetype i = 0; i < seen.size(); ++i)
        QCOMPARE(seen[i], int(i));
}

void TestThread::sleepThatEndedWhileSuspendedContinuesAtTheNextTurn() {
    Thread thread;
    bool gaveWay = false;
    bool woke = false;
    thread.setRunHandler([&]() -> Task<void> {
        gaveWay = true;
        co_await thread.Sleep(20, false);
        woke = true;
    });
    thread.Run();
    QTRY_VERIFY(gaveWay);
    thread.Suspend();

    QElapsedTimer clock;
    clock.start();
    // Turns the event loop for five times the 20 ms sleep, so a wake-up that ignored the
    // suspension would have had time to show.
    QTRY_VERIFY(clock.elapsed() > 100);
    QVERIFY(!woke);
    QCOMPARE(thread.State(), int(Thread::Suspended));

    thread.Resume();
    QCOMPARE(thread.State(), int(Thread::Waiting)); // its time is up: ready, not sleeping
    // Resume only makes the body ready; it goes on in a later turn of the event loop, not inside
    // this call.
    QVERIFY(!woke);
    QTRY_VERIFY(woke);
    QTRY_COMPARE(thread.State(), int(Thread::NotRunning));
}

void TestThread::suspendFromTheBodyTakesEffectWhereItNextGivesWay() {
    Thread thread;
    int step = 0;
    thread.setRunHandler([&]() -> Task<void> {
        step = 1;
        thread.Suspend();
        step = 2; // the body keeps the processor until it gives way
        co_await thread.Yield();
        step = 3;
    });
    thread.Run();
    QTRY_COMPARE(step, 2);
    // The body is now parked at its Yield: step 2 shows that it ran on past its own Suspend call,
    // and the state shows that the call was not lost.
    QCOMPARE(thread.State(), int(Thread::Suspended));
    QVERIFY(letEventLoopRun(20, 20));
    QCOMPARE(step, 2);
    thread.Resume();
    QTRY_COMPARE(step, 3);
}

void TestThread::nestedTasksReturnTheirResults() {
    Thread thread;
    QString text;
    // Starts with a text so that the comparison with an empty string proves the task's result was
    // really assigned.
    QString empty = "not set";
    int count = -1;
    QList<int> statesBetween;
    thread.setTimeSlice(std::chrono::microseconds(0)); // give way at every letter
    thread.setRunHandler([&]() -> Task<void> {
        text = co_await letters(thread, 10);
        empty = co_await letters(thread, 0);
        count = co_await letterCount(thread, 4);
    });
    // Each letter is a turn of the event loop in which the thread waits.
    QTimer watcher;
    // The watcher's ticks come from the same event loop as the body's turns, so they fall between
    // them: it should see Waiting but never Running.
    connect(&watcher, &QTimer::timeout, this, [&] { statesBetween << thread.State(); });
    watcher.start(0);
    thread.Run();
    QTRY_COMPARE(thread.State(), int(Thread::NotRunning));
    watcher.stop();

    QCOMPARE(text, QString("abcdefghij"));
    QCOMPARE(empty, QString());
    // With the runs of 10, 0 and 4 letters, the body has given way 14 times by now.
    QCOMPARE(count, 4);
    QVERIFY(statesBetween.contains(int(Thread::Waiting)));
    QVERIFY(!statesBetween.contains(int(Thread::Running)));
}

void TestThread::runWhileUnderWayDoesNotStartASecondBody() {
    Thread thread;
    int starts = 0;
    thread.setRunHandler([&]() -> Task<void> {
        ++starts;
        co_await thread.Sleep(60000);
    });
    thread.Run();
    // Called while the first start is still waiting for its turn; the call further down covers a
    // body that is already asleep. Neither may add to `starts`.
    thread.Run();
    QTRY_COMPARE(thread.State(), int(Thread::Sleeping));
    thread.Run();
    QVERIFY(letEventLoopRun(5, 0));
    QCOMPARE(starts, 1);
}

void TestThread::finishedBodyIsNotRunningAndCanRunAgain() {
    Thread thread;
    int runs = 0;
    thread.setRunHandler([&]() -> Task<void> {
        co_await thread.Yield();
        ++runs;
    });
    thread.Run();
    QTRY_COMPARE(runs, 1);
    // `runs` goes up before the body has returned, so the end is awaited separately: a Run while
    // the body is under way would be ignored.
    QTRY_COMPARE(thread.State(), int(Thread::NotRunning));
    thread.Run();
    QTRY_COMPARE(runs, 2);
}

void TestThread::destroyingASuspendedThreadDestroysItsFrames() {
    bool bodyFrameGone = false;
    bool nestedFrameGone = false;
    bool insideNested = false;
    auto thread = std::make_unique<Thread>();
    // The body takes the plain pointer by value because reset() empties the unique_ptr before the
    // thread, and the frames with it, are destroyed.
    Thread* raw = thread.get();
    // A coroutine lambda reaches its captures through the closure object, not through its frame,
    // so this closure has to live as long as the frames made from it.
    auto nested = [&](Thread& t) -> Task<int> {
        DestructionFlag flag(&nestedFrameGone);
        insideNested = true;
        co_await t.Sleep(60000);
        co_return 1;
    };
    thread->setRunHandler([&, raw]() -> Task<void> {
        DestructionFlag flag(&bodyFrameGone);
        const QString text = QString(1000, u'x'); // a heap allocation that must not leak
        co_await nested(*raw);
    });
    thread->Run();
    // Waits until the inner body runs, so that both frames exist and both flags are armed before
    // the thread goes.
    QTRY_VERIFY(insideNested);
    thread->Suspend();
    QVERIFY(!bodyFrameGone);
    thread.reset();
    // Checked with no event loop turn after reset(): the frames must be destroyed within the
    // thread's destructor, not later.
    QVERIFY(nestedFrameGone);
    QVERIFY(bodyFrameGone);
}

// A QCoreApplication is enough here, since the thread needs an event loop and timers but no
// window.
QTEST_GUILESS_MAIN(TestThread)
#include "tst_thread.moc"
