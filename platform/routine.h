#pragma once
// A per-frame routine: a coroutine that runs at once up to its first `co_await nextFrame()` and is
// then resumed by the engine once per frame until it returns. It belongs to the component that
// started it and ends with its scene. A failure thrown inside it ends the routine and is logged.
#include <coroutine>
#include <exception>
#include <utility>

namespace carsim {

class Routine {
public:
    struct promise_type {
        std::exception_ptr failure;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool finished() const { return !handle_ || handle_.done(); }
    // Resumes once; rethrows a failure that ended the routine (then or before).
    void resume() {
        if (!finished()) handle_.resume();
        rethrowFailure();
    }
    void rethrowFailure() {
        if (handle_ && handle_.promise().failure)
            std::rethrow_exception(std::exchange(handle_.promise().failure, {}));
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// `co_await nextFrame();` waits until the engine resumes the routine in the next frame.
inline std::suspend_always nextFrame() {
    return {};
}

}  // namespace carsim
