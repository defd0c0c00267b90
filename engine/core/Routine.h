#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A waiting routine: a C++20 coroutine run by the frame loop. It starts at once when a component
// starts it, runs until its first co_await, and is resumed (after the Update phase) on the first
// tick its wait is over. It never blocks the thread. It ends when its body returns, when it is
// stopped, or when its component is destroyed or its object deactivated.
//
//   engine::Routine Splash::ShowProgress() {
//       for (int i = 0; i < 6; ++i) co_await engine::WaitSeconds(0.5f);
//       UIBus::GetInstance().ToMainMenu();
//   }
class Routine {
public:
    struct promise_type {
        std::function<bool()> ready;  // the current wait; empty means "resume next tick"
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // True when the current wait is over.
    bool Ready() const {
        return handle_ && (!handle_.promise().ready || handle_.promise().ready());
    }
    // Runs the body up to its next wait. Rethrows an exception that escaped the body.
    void Resume() {
        if (Done()) return;
        handle_.promise().ready = nullptr;
        handle_.resume();
        if (auto err = handle_.promise().error) {
            handle_.promise().error = nullptr;
            std::rethrow_exception(err);
        }
    }

    // co_await on a Routine runs it as a nested wait: the caller resumes when it has finished.
    struct Awaiter {
        std::shared_ptr<Routine> child;
        bool await_ready() {
            child->Resume();
            return child->Done();
        }
        void await_suspend(Handle parent) {
            auto c = child;
            parent.promise().ready = [c] {
                if (!c->Done() && c->Ready()) c->Resume();
                return c->Done();
            };
        }
        void await_resume() {}
    };
    Awaiter operator co_await() && { return Awaiter{std::make_shared<Routine>(std::move(*this))}; }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A wait that ends when `condition` turns true (checked once per tick, after Update).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) { h.promise().ready = condition; }
    void await_resume() const {}
};

// Resumes on the next tick.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { h.promise().ready = nullptr; }
    void await_resume() const {}
};

// Waits the given seconds of scaled game time (frozen while the time scale is 0).
WaitUntil WaitSeconds(float seconds);
// Waits a number of ticks.
WaitUntil WaitFrames(int frames);

}  // namespace engine
