#pragma once
// Runs routines and delayed calls. Waiting routines sit in timer queues keyed by the scaled
// or unscaled time at which they fall due, so a frame touches only what is due. A routine
// belongs to a component: it is dropped (its frame destroyed, never resumed) when the owner
// is destroyed or its object deactivated.

#include "platform/object.h"
#include "platform/routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace gs {

class Logger;
class Scheduler;

struct RoutineTask {
    Scheduler* scheduler = nullptr;
    RoutineId id;
    Ref<Component> owner;
    uint32_t ownerSlot = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf; // innermost suspended routine
    std::function<bool()> until;
    uint64_t waitSerial = 0; // bumps on every suspension; stale queue entries are skipped
    bool running = false;
    bool cancelled = false;
    const char* label = "";
};

class Scheduler {
public:
    explicit Scheduler(Logger& log) : log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId start(Component& owner, Routine routine, const char* label);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    size_t liveCount() const { return live_; }
    // Drops every routine and delayed call.
    void clear();

    // Delayed operation calls by name and delayed destroys, in scaled time.
    void invoke(Component& owner, std::string operation, double dueTime);
    void cancelInvoke(const Component& owner, std::string_view operation);
    bool isInvoking(const Component& owner, std::string_view operation) const;
    void destroyLater(Ref<GameObject> object, Ref<Component> component, double dueTime);

    // Suspension points, called from the awaitables.
    void waitScaled(RoutineTask& task, std::coroutine_handle<> leaf, double seconds);
    void waitUnscaled(RoutineTask& task, std::coroutine_handle<> leaf, double seconds);
    void waitNextFrame(RoutineTask& task, std::coroutine_handle<> leaf);
    void waitUntil(RoutineTask& task, std::coroutine_handle<> leaf, std::function<bool()> p);
    RoutineWaker park(RoutineTask& task, std::coroutine_handle<> leaf);
    void wake(RoutineId id, uint64_t serial);
    RoutineTask* resolve(RoutineId id) const;

    // Clocks as the frame loop advances them.
    void setClocks(double scaledNow, double unscaledNow, long frame) {
        scaledNow_ = scaledNow;
        unscaledNow_ = unscaledNow;
        frame_ = frame;
    }
    // Resumes every routine that is due and makes every due delayed call. Delayed destroys
    // that fall due are handed to `destroy`.
    void runDue(const std::function<void(Ref<GameObject>, Ref<Component>)>& destroy);

private:
    struct Timer {
        double due;
        uint64_t order;
        RoutineId id;
        uint64_t serial;
        bool operator>(const Timer& o) const {
            return due != o.due ? due > o.due : order > o.order;
        }
    };
    struct Pending { // next-frame, woken and wait-until entries
        RoutineId id;
        uint64_t serial;
        long frame;
    };
    struct DelayedCall {
        double due;
        uint64_t order;
        Ref<Component> owner;
        std::string operation; // empty for a delayed destroy
        Ref<GameObject> destroyObject;
        bool cancelled = false;
        bool operator>(const DelayedCall& o) const {
            return due != o.due ? due > o.due : order > o.order;
        }
    };
    template <class T>
    using MinHeap = std::priority_queue<T, std::vector<T>, std::greater<T>>;

    // Timers due within a second sit in a small heap; later ones wait in a second heap and
    // move over as their time comes near. Resuming a due routine then costs the same however
    // many others wait far ahead.
    class TimerQueue {
    public:
        void push(const Timer& t, double now) { (t.due <= now + kNear ? near_ : far_).push(t); }
        // The earliest timer due by `now`, or nullptr.
        const Timer* due(double now) {
            while (!far_.empty() && far_.top().due <= now + kNear) {
                near_.push(far_.top());
                far_.pop();
            }
            return !near_.empty() && near_.top().due <= now ? &near_.top() : nullptr;
        }
        void pop() { near_.pop(); }
        void clear() {
            near_ = {};
            far_ = {};
        }

    private:
        static constexpr double kNear = 1.0; // seconds of the queue's own clock
        MinHeap<Timer> near_, far_;
    };

    RoutineTask& allocate();
    void resume(RoutineTask& task);
    void release(RoutineTask& task);
    void cancel(RoutineTask& task);
    void suspendAt(RoutineTask& task, std::coroutine_handle<> leaf);
    bool current(const Pending& p) const;
    void runCall(const DelayedCall& call);

    Logger& log_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> free_;
    std::unordered_map<uint32_t, std::vector<RoutineId>> byOwner_;
    TimerQueue scaled_, unscaled_;
    std::vector<Pending> nextFrame_, woken_, until_;
    std::vector<DelayedCall> calls_; // a min-heap (std::push_heap with greater), scanned to cancel
    uint64_t order_ = 0;
    size_t live_ = 0;
    double scaledNow_ = 0, unscaledNow_ = 0;
    // The frame being run; -1 before the first, so that a routine started during loading
    // waits for the first frame and not the second.
    long frame_ = -1;
};

} // namespace gs
