/*
 * Moves control between nested coroutines and turns their waits into scheduler entries. Awaiting a
 * routine copies the task pointer down and records the parent, and the final suspend transfers
 * back to that parent. A wait finds its task through the promise, so a routine must be started by
 * the scheduler, or awaited by one that was, before it waits.
 */
#include "platform/routine.h"

#include "runtime/scheduler.h"

#include <cassert>
#include <stdexcept>

namespace gs {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine hands control back to the routine that awaited it; a top-level routine
    // stops here and the scheduler frees it.
    if (auto parent = h.promise().continuation) return parent;
    return std::noop_coroutine();
}

// The task is handed down before the inner routine runs, since its first wait already needs it.
// Returning the handle transfers straight into the inner routine.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

// An exception stored by the inner routine surfaces here, in the routine that awaited it.
void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace {
RoutineTask& taskOf(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    if (!t) throw std::logic_error("a routine waited without being started by a behaviour");
    return *t;
}
} // namespace

// The serial ties a waker to one wait: once the routine has resumed and waits again, the old waker
// is dead.
bool RoutineWaker::alive() const {
    if (!scheduler_) return false;
    RoutineTask* t = scheduler_->resolve(id_);
    return t && !t->cancelled && t->waitSerial == serial_;
}

void RoutineWaker::wake() const {
    if (alive()) scheduler_->wake(id_, serial_);
}

RoutineWaker parkRoutine(Routine::Handle h) {
    RoutineTask& t = taskOf(h);
    return t.scheduler->park(t, h);
}

namespace detail {
void waitScaled(Routine::Handle h, double seconds) {
    RoutineTask& t = taskOf(h);
    t.scheduler->waitScaled(t, h, seconds);
}
void waitUnscaled(Routine::Handle h, double seconds) {
    RoutineTask& t = taskOf(h);
    t.scheduler->waitUnscaled(t, h, seconds);
}
void waitNextFrame(Routine::Handle h) {
    RoutineTask& t = taskOf(h);
    t.scheduler->waitNextFrame(t, h);
}
void waitUntil(Routine::Handle h, std::function<bool()> predicate) {
    RoutineTask& t = taskOf(h);
    t.scheduler->waitUntil(t, h, std::move(predicate));
}
} // namespace detail

} // namespace gs
