/*
 * Runs routines and delayed calls for components, one pass of `runDue` at a time. A started
 * routine runs at once up to its first wait, which stores the suspended coroutine in its task and
 * files an entry in a queue. `runDue` then goes through timers, next-frame waits, woken routines,
 * predicates and delayed calls, in that order, and resumes what is due. The wait queues hold ids
 * and serials, not pointers, so entries of routines that ended or moved on are skipped.
 */
#include "runtime/scheduler.h"

#include "platform/describe.h"
#include "platform/log.h"

#include <algorithm>
#include <cassert>

namespace gs {

Scheduler::~Scheduler() {
    clear();
}

// Generations are kept, so ids handed out before the clear do not match a task that later takes
// the same slot. `tasks_` is resized to match, since both are indexed by slot.
void Scheduler::clear() {
    for (auto& t : tasks_)
        if (t && t->root) t->root.destroy();
    tasks_.clear();
    free_.clear();
    for (uint32_t slot = 0; slot < generations_.size(); ++slot)
        free_.push_back(slot);
    byOwner_.clear();
    scaled_.clear();
    unscaled_.clear();
    nextFrame_.clear();
    woken_.clear();
    until_.clear();
    calls_.clear();
    live_ = 0;
    tasks_.resize(generations_.size());
}

RoutineTask& Scheduler::allocate() {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(tasks_.size());
        tasks_.push_back(nullptr);
        generations_.push_back(0);
    }
    // Zero is skipped when the counter wraps, so no live task has generation 0.
    if (++generations_[slot] == 0) generations_[slot] = 1;
    tasks_[slot] = std::make_unique<RoutineTask>();
    RoutineTask& t = *tasks_[slot];
    t.scheduler = this;
    t.id = {slot, generations_[slot]};
    ++live_;
    return t;
}

RoutineTask* Scheduler::resolve(RoutineId id) const {
    if (!id || id.slot >= tasks_.size()) return nullptr;
    RoutineTask* t = tasks_[id.slot].get();
    return t && generations_[id.slot] == id.generation ? t : nullptr;
}

// The task is listed under its owner before the first run, so a `stopAll` made during that run
// finds it. The returned id is already stale if the routine finished without waiting.
RoutineId Scheduler::start(Component& owner, Routine routine, const char* label) {
    if (!routine.valid()) return {};
    RoutineTask& t = allocate();
    t.owner = Ref<Component>(&owner);
    t.ownerSlot = owner.handle().index;
    t.root = routine.release();
    t.root.promise().task = &t;
    t.leaf = t.root;
    t.label = label;
    RoutineId id = t.id;
    byOwner_[t.ownerSlot].push_back(id);
    resume(t);
    return id;
}

// While `running` is set, `cancel` only marks the task, and the release happens here once its code
// has left the stack. Each task has its own allocation, so the reference holds even if the routine
// starts others and `tasks_` grows.
void Scheduler::resume(RoutineTask& t) {
    RoutineId id = t.id;
    t.running = true;
    t.leaf.resume();
    RoutineTask* still = resolve(id);
    assert(still == &t);
    (void)still;
    t.running = false;
    if (t.root.done()) {
        // An error from a nested routine arrives here only if the routines awaiting it let it
        // through.
        if (t.root.promise().error) {
            try {
                std::rethrow_exception(t.root.promise().error);
            } catch (const std::exception& e) {
                Component* c = t.owner.get();
                log_.error(std::string("routine ") + t.label + " of " +
                           (c ? c->gameObject().path() + " (" + c->type().name + ")" : "?") +
                           " failed: " + e.what());
            } catch (...) {
                log_.error(std::string("routine ") + t.label + " failed");
            }
        }
        release(t);
    } else if (t.cancelled) {
        release(t);
    }
}

void Scheduler::release(RoutineTask& t) {
    auto it = byOwner_.find(t.ownerSlot);
    if (it != byOwner_.end()) {
        std::erase(it->second, t.id);
        if (it->second.empty()) byOwner_.erase(it);
    }
    if (t.root) t.root.destroy();
    uint32_t slot = t.id.slot;
    tasks_[slot].reset();
    free_.push_back(slot);
    --live_;
}

void Scheduler::cancel(RoutineTask& t) {
    // A routine that stops itself (or its owner) keeps running to its next wait, then ends.
    if (t.running)
        t.cancelled = true;
    else
        release(t);
}

void Scheduler::stop(RoutineId id) {
    if (RoutineTask* t = resolve(id)) cancel(*t);
}

void Scheduler::stopAll(const Component& owner) {
    auto it = byOwner_.find(owner.handle().index);
    if (it == byOwner_.end()) return;
    // Copied, since releasing a task edits this list and may erase it. The full handle is compared
    // below because the map is keyed by the handle's index alone.
    std::vector<RoutineId> ids = it->second;
    for (RoutineId id : ids)
        if (RoutineTask* t = resolve(id); t && t->owner.handle() == owner.handle()) cancel(*t);
}

// Raising the serial makes older entries stale: once the wait with serial 5 begins, a queued entry
// with serial 4 no longer matches.
void Scheduler::suspendAt(RoutineTask& t, std::coroutine_handle<> leaf) {
    t.leaf = leaf;
    ++t.waitSerial;
}

void Scheduler::waitScaled(RoutineTask& t, std::coroutine_handle<> leaf, double seconds) {
    suspendAt(t, leaf);
    // A wait of zero or less resumes in the next frame's routine phase.
    if (seconds <= 0) {
        nextFrame_.push_back({t.id, t.waitSerial, frame_});
        return;
    }
    // At time 10 a wait of 0.5 is due at 10.5. `order_` numbers timers and delayed calls in one
    // sequence, which lets `runDue` tell older entries from new ones.
    scaled_.push({scaledNow_ + seconds, order_++, t.id, t.waitSerial}, scaledNow_);
}

void Scheduler::waitUnscaled(RoutineTask& t, std::coroutine_handle<> leaf, double seconds) {
    suspendAt(t, leaf);
    if (seconds <= 0) {
        nextFrame_.push_back({t.id, t.waitSerial, frame_});
        return;
    }
    unscaled_.push({unscaledNow_ + seconds, order_++, t.id, t.waitSerial}, unscaledNow_);
}

void Scheduler::waitNextFrame(RoutineTask& t, std::coroutine_handle<> leaf) {
    suspendAt(t, leaf);
    nextFrame_.push_back({t.id, t.waitSerial, frame_});
}

void Scheduler::waitUntil(RoutineTask& t, std::coroutine_handle<> leaf, std::function<bool()> p) {
    suspendAt(t, leaf);
    t.until = std::move(p);
    until_.push_back({t.id, t.waitSerial, frame_});
}

RoutineWaker Scheduler::park(RoutineTask& t, std::coroutine_handle<> leaf) {
    suspendAt(t, leaf);
    return RoutineWaker(this, t.id, t.waitSerial);
}

// Resumes nothing by itself; `runDue` does that. Two wakes for one wait resume it once, as the
// second entry is stale after the routine waits again or ends.
void Scheduler::wake(RoutineId id, uint64_t serial) {
    woken_.push_back({id, serial, -1});
}

bool Scheduler::current(const Pending& p) const {
    RoutineTask* t = resolve(p.id);
    return t && !t->cancelled && t->waitSerial == p.serial;
}

void Scheduler::invoke(Component& owner, std::string operation, double dueTime) {
    dueTime = std::max(dueTime, scaledNow_); // a negative delay means now
    calls_.push_back({dueTime, order_++, Ref<Component>(&owner), std::move(operation), {}});
    std::push_heap(calls_.begin(), calls_.end(), std::greater<>{});
}

// An empty name cancels all of the owner's operation calls. Entries are marked, not erased, which
// keeps the heap intact; `runDue` drops them when they come due.
void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    for (auto& c : calls_)
        if (!c.operation.empty() && c.owner.handle() == owner.handle() &&
            (operation.empty() || c.operation == operation))
            c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && !c.operation.empty() && c.owner.handle() == owner.handle() &&
               (operation.empty() || c.operation == operation);
    });
}

// Shares the heap with `invoke`; the empty operation name marks the entry as a destruction, which
// `cancelInvoke` passes over.
void Scheduler::destroyLater(Ref<GameObject> object, Ref<Component> component, double dueTime) {
    dueTime = std::max(dueTime, scaledNow_);
    calls_.push_back({dueTime, order_++, component, {}, object});
    std::push_heap(calls_.begin(), calls_.end(), std::greater<>{});
}

// A call whose owner is gone or inactive is dropped, not postponed, since it has already left the
// heap.
void Scheduler::runCall(const DelayedCall& call) {
    Component* c = call.owner.get();
    if (!c || !c->gameObject().activeInHierarchy()) return;
    const OperationInfo* op = c->type().operation(call.operation);
    if (!op) {
        log_.error("delayed call: " + c->type().name + " on " + c->gameObject().path() +
                   " has no operation \"" + call.operation + "\"");
        return;
    }
    op->call(*c, 0);
}

void Scheduler::runDue(const std::function<void(Ref<GameObject>, Ref<Component>)>& destroy) {
    // Waits and calls made from here on are due no earlier than now, and they sort after
    // every older entry that is due; stopping at the first of them makes them wait for the
    // next frame, so a routine or call that renews itself with no delay (or with one too small
    // to move the clock) runs once per frame instead of forever.
    const uint64_t firstNew = order_;
    auto runTimers = [&](TimerQueue& queue, double now) {
        while (const Timer* top = queue.due(now)) {
            if (top->order >= firstNew) break;
            // Copied before the pop, which removes what `top` points to.
            Timer t = *top;
            queue.pop();
            if (RoutineTask* task = resolve(t.id);
                task && !task->cancelled && task->waitSerial == t.serial)
                resume(*task);
        }
    };
    runTimers(scaled_, scaledNow_);
    runTimers(unscaled_, unscaledNow_);

    // Next-frame waits made in an earlier frame; new ones made now wait for the next frame.
    std::vector<Pending> next;
    next.swap(nextFrame_);
    for (const Pending& p : next) {
        // A wait filed in frame 7 is put back during frame 7 and resumed in frame 8. The swap
        // above lets the loop add to `nextFrame_` without disturbing the list it walks.
        if (p.frame >= frame_) {
            nextFrame_.push_back(p);
            continue;
        }
        if (current(p)) resume(*resolve(p.id));
    }

    std::vector<Pending> woken;
    woken.swap(woken_);
    for (const Pending& p : woken)
        if (current(p)) resume(*resolve(p.id));

    std::vector<Pending> until;
    until.swap(until_);
    for (const Pending& p : until) {
        if (!current(p)) continue;
        RoutineTask* t = resolve(p.id);
        if (p.frame < frame_ && t->until()) {
            // Cleared before resuming, because the routine may store a new predicate or end and
            // free the task.
            t->until = nullptr;
            resume(*t);
        } else {
            until_.push_back(p);
        }
    }

    while (!calls_.empty() && calls_.front().due <= scaledNow_ && calls_.front().order < firstNew) {
        std::pop_heap(calls_.begin(), calls_.end(), std::greater<>{});
        // Moved out of the heap before it runs, as the call may add new entries to `calls_`.
        DelayedCall call = std::move(calls_.back());
        calls_.pop_back();
        if (call.cancelled) continue;
        if (call.operation.empty())
            destroy(call.destroyObject, call.owner);
        else
            runCall(call);
    }
}

} // namespace gs
