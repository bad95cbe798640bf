// The cooperative thread: running its body a step at a time from a timer.

#include "thread.h"

#include <algorithm>
#include <utility>

namespace vitrine::toolkit {

Thread::Thread(QObject* parent)
    : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Thread::step);
}

Thread::~Thread() {
    Q_ASSERT(!m_executing);
    m_timer.stop();
    m_resumePoint = {};
    m_body = {};
}

void Thread::setRunHandler(std::function<Task<void>()> handler) {
    m_runHandler = std::move(handler);
}

void Thread::Run() {
    if (m_body.isValid() || !m_runHandler)
        return;
    // A lambda coroutine refers to its closure: keep the closure alive with the coroutine, even
    // if another handler is set meanwhile.
    m_activeHandler = m_runHandler;
    m_body = m_activeHandler();
    m_resumePoint = m_body.handle();
    m_sleeping = false;
    m_suspended = false;
    schedule();
}

void Thread::Suspend() {
    if (!m_body.isValid())
        return;
    m_suspended = true;
    m_timer.stop();
}

void Thread::Resume() {
    if (!m_suspended)
        return;
    m_suspended = false;
    if (!m_executing && m_resumePoint)
        schedule();
}

int Thread::State() const {
    if (!m_body.isValid())
        return NotRunning;
    if (m_executing)
        return Running;
    if (m_suspended)
        return Suspended;
    if (m_sleeping && !m_wakeAt.hasExpired())
        return Sleeping;
    return Waiting;
}

void Thread::giveWay(std::coroutine_handle<> resumePoint, int milliseconds, bool wakeEarly) {
    Q_ASSERT_X(m_executing, "Thread::giveWay", "Sleep and Yield belong to the thread's own body");
    m_resumePoint = resumePoint;
    m_sleeping = milliseconds > 0;
    const Qt::TimerType type = wakeEarly ? Qt::CoarseTimer : Qt::PreciseTimer;
    m_wakeAt = m_sleeping ? QDeadlineTimer(milliseconds, type) : QDeadlineTimer();
    m_timer.setTimerType(type);
    if (!m_suspended)
        schedule();
}

void Thread::schedule() {
    // A sleep that ran out while suspended continues at the next turn.
    const qint64 remaining = m_sleeping ? std::max<qint64>(m_wakeAt.remainingTime(), 0) : 0;
    m_timer.start(int(remaining));
}

void Thread::step() {
    if (m_suspended || !m_resumePoint)
        return;
    const std::coroutine_handle<> resumePoint = std::exchange(m_resumePoint, {});
    m_sleeping = false;
    m_sliceEnd = QDeadlineTimer(m_timeSlice, Qt::PreciseTimer);
    m_executing = true;
    resumePoint.resume();
    m_executing = false;
    if (m_body.isDone()) {
        m_body = {};
        m_activeHandler = {};
        m_suspended = false;
    }
}

} // namespace vitrine::toolkit
