// A cooperative thread. Its body is a coroutine run on the event thread, a step
// at a time from a timer, and it gives way only where it awaits Sleep() or Yield(): whatever it
// changes (the list box, typically) is only ever touched on the event thread, with no lock.
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#ifndef Q_MOC_RUN // moc cannot parse the C++20 library headers
#include "task.h"
#include <coroutine>
#endif

namespace vitrine::toolkit {

class Thread : public QObject {
    Q_OBJECT

public:
    // State codes.
    enum StateCode { Running = 0, Waiting = 1, Suspended = 2, Sleeping = 3, NotRunning = 4 };

    // What a body awaits to give way: the Thread continues it once the time is up, at the
    // earliest at the next turn of the event loop, and not while it is suspended.
    class GiveWay {
    public:
        bool await_ready() const noexcept { return m_thread->keepsGoing(m_milliseconds); }
        void await_suspend(std::coroutine_handle<> resumePoint) const {
            m_thread->giveWay(resumePoint, m_milliseconds, m_wakeEarly);
        }
        void await_resume() const noexcept {}

    private:
        friend class Thread;
        GiveWay(Thread* thread, int milliseconds, bool wakeEarly)
            : m_thread(thread)
            , m_milliseconds(milliseconds)
            , m_wakeEarly(wakeEarly) {}
        Thread* m_thread;
        int m_milliseconds;
        bool m_wakeEarly;
    };

    // How long a body may keep the event thread before a Yield hands it back: short enough
    // that input waits no longer than a frame, long enough that a Yield in a tight loop
    // usually costs only a look at the clock.
    static constexpr std::chrono::microseconds defaultTimeSlice{2000};

    explicit Thread(QObject* parent = nullptr);
    // Destroys the body's coroutine wherever it stands. Never destroy a Thread from its body.
    ~Thread() override;

    // The Run event: makes the body's coroutine each time the thread is started.
    void setRunHandler(std::function<Task<void>()> handler);

    // Starts the body at the next turn of the event loop, unless it is already under way.
    void Run();
    // Stops the body where it last gave way (or will next give way, when called from the body
    // itself) until Resume.
    void Suspend();
    void Resume();
    int State() const;

    // For the body only. Sleeps at least `milliseconds` (a Yield when 0 or less). With `wakeEarly`
    // the wake-up may come a little early (a coarse timer) when that lets the system group its
    // wake-ups; the body never runs more often than asked.
    [[nodiscard]] GiveWay Sleep(int milliseconds, bool wakeEarly = false) {
        return GiveWay(this, milliseconds, wakeEarly);
    }
    // For the body only. Lets the event loop and the other threads run a turn, once the body
    // has kept the event thread for its time slice since it last gave way, or when it has been
    // suspended; before that the body simply goes on. A slice of 0 gives way at every Yield
    // (tests use it to stop a body at a chosen Yield, as a busy machine may).
    [[nodiscard]] GiveWay Yield() { return GiveWay(this, 0, false); }
    void setTimeSlice(std::chrono::microseconds slice) { m_timeSlice = slice; }

private:
    bool keepsGoing(int milliseconds) const {
        return milliseconds <= 0 && !m_suspended && !m_sliceEnd.hasExpired();
    }
    void giveWay(std::coroutine_handle<> resumePoint, int milliseconds, bool wakeEarly);
    void schedule();
    void step();

    std::function<Task<void>()> m_runHandler;
    std::function<Task<void>()> m_activeHandler; // the one whose coroutine is alive
    Task<void> m_body;
    std::coroutine_handle<> m_resumePoint; // where the body (or a Task it awaits) gave way
    QTimer m_timer;
    QDeadlineTimer m_wakeAt;
    QDeadlineTimer m_sliceEnd; // when the running step's time slice is over
    std::chrono::microseconds m_timeSlice = defaultTimeSlice;
    bool m_sleeping = false;
    bool m_suspended = false;
    bool m_executing = false;
};

} // namespace vitrine::toolkit
