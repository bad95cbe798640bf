// A cooperative thread. Its body is a coroutine run on the event thread, a step
// at a time from a timer, and it gives way only where it awaits Sleep() or Yield(): whatever it
// changes (the list box, typically) is only ever touched on the event thread, with no lock.
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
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
        bool await_ready() const noexcept { return false; }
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

    // For the body only. Sleeps at least `milliseconds` (a turn of the event loop when 0 or
    // less). With `wakeEarly` the wake-up may come a little early (a coarse timer) when that
    // lets the system group its wake-ups; the body never runs more often than asked.
    [[nodiscard]] GiveWay Sleep(int milliseconds, bool wakeEarly = false) {
        return GiveWay(this, milliseconds, wakeEarly);
    }
    // For the body only. Lets the event loop and the other threads run a turn.
    [[nodiscard]] GiveWay Yield() { return GiveWay(this, 0, false); }

private:
    void giveWay(std::coroutine_handle<> resumePoint, int milliseconds, bool wakeEarly);
    void schedule();
    void step();

    std::function<Task<void>()> m_runHandler;
    std::function<Task<void>()> m_activeHandler; // the one whose coroutine is alive
    Task<void> m_body;
    std::coroutine_handle<> m_resumePoint; // where the body (or a Task it awaits) gave way
    QTimer m_timer;
    QDeadlineTimer m_wakeAt;
    bool m_sleeping = false;
    bool m_suspended = false;
    bool m_executing = false;
};

} // namespace vitrine::toolkit
