#pragma once
// Routines: timed sequences written as C++20 coroutines.
//
//   Routine Behaviourish::Blink() {
//       co_await WaitForSeconds{2};        // seconds of game time: a pause stretches it
//       co_await WaitForSecondsRealtime{1}; // seconds of unscaled time
//       co_await NextFrame{};               // the next frame's routine phase
//       co_await WaitUntil{[&] { return ready; }};
//       co_await Other();                   // runs a nested routine to its end
//   }
//
// A routine is started by a behaviour (Behaviour::startRoutine) and belongs to it: it is
// dropped, never resumed, once its owner is destroyed or its object deactivated. Starting
// runs the body at once up to its first wait. Waiting routines sit in timer queues, so a
// frame costs nothing for routines that are not due.
//
// g++ 12 copies the temporaries of a co_await expression byte for byte and destroys both
// copies. A wait whose temporaries own something (a condition capturing a Ref or a string by
// value) must therefore be named first and then awaited:
//
//       WaitUntil gone{[t = target] { return !t; }};
//       co_await gone;
//
// Capturing by reference (`[&]`, `[this]`) in place is safe.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace gs {

struct RoutineTask; // the scheduler's record of one started routine (runtime internal)
class Scheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;          // set once the routine is started or awaited
        std::coroutine_handle<> continuation; // the awaiting parent routine, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another routine runs it to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; stopping a finished or dropped routine does nothing.
struct RoutineId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

// Wakes a routine parked on an outside event (a download, for example). Safe to keep after
// the routine is gone: alive() turns false and wake() does nothing. Must not outlive the
// World whose routine it wakes.
class RoutineWaker {
public:
    RoutineWaker() = default;
    RoutineWaker(Scheduler* scheduler, RoutineId id, uint64_t serial)
        : scheduler_(scheduler), id_(id), serial_(serial) {}
    // The routine still exists and still waits on this waker.
    bool alive() const;
    // Resumes the routine in the next routine phase (of this frame if it has not run yet).
    void wake() const;

private:
    Scheduler* scheduler_ = nullptr;
    RoutineId id_;
    uint64_t serial_ = 0;
};

// Parks the routine that is suspending at h until its waker is called. For awaitables.
RoutineWaker parkRoutine(Routine::Handle h);

namespace detail {
void waitScaled(Routine::Handle h, double seconds);
void waitUnscaled(Routine::Handle h, double seconds);
void waitNextFrame(Routine::Handle h);
void waitUntil(Routine::Handle h, std::function<bool()> predicate);
} // namespace detail

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::waitScaled(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::waitUnscaled(h, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::waitNextFrame(h); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) { detail::waitUntil(h, std::move(predicate)); }
    void await_resume() const noexcept {}
};

} // namespace gs
