// Task<T>: the coroutine type of a cooperative Thread's body and of the routines it calls.
// A Task starts only when awaited (or when its Thread first runs it) and hands control back
// to whoever awaited it when it finishes, so nested routines can give way inside a Thread.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace vitrine::toolkit {

template <typename T = void> class Task;

namespace detail {

struct TaskPromiseBase {
    // Resumes the coroutine that awaited this one, without growing the stack.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) const noexcept {
            const std::coroutine_handle<> next = done.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    // The program uses no exceptions; one escaping a body is a bug to stop at.
    void unhandled_exception() const noexcept { std::terminate(); }

    std::coroutine_handle<> continuation;
};

template <typename T> struct TaskPromise : TaskPromiseBase {
    Task<T> get_return_object() noexcept;
    template <typename U> void return_value(U&& value) { result.emplace(std::forward<U>(value)); }
    T take() { return std::move(*result); }

    std::optional<T> result;
};

template <> struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void take() const noexcept {}
};

} // namespace detail

template <typename T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept
        : m_handle(handle) {}
    Task(Task&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Destroying a Task destroys its frame, wherever it stands, and with it the frames of the
    // Tasks it was awaiting.
    ~Task() { reset(); }

    bool isValid() const noexcept { return bool(m_handle); }
    bool isDone() const noexcept { return m_handle && m_handle.done(); }
    Handle handle() const noexcept { return m_handle; }

    // Awaiting a Task runs it until it finishes or gives way; the awaiting coroutine continues
    // with its result when it finishes.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        m_handle.promise().continuation = awaiting;
        return m_handle;
    }
    T await_resume() { return m_handle.promise().take(); }

private:
    void reset() noexcept {
        if (m_handle)
            std::exchange(m_handle, {}).destroy();
    }

    Handle m_handle;
};

namespace detail {

template <typename T> Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}

} // namespace detail

} // namespace vitrine::toolkit
