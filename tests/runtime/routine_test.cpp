// Routines, delayed calls by name and fixed steps against scaled and unscaled time.

#include "platform/describe.h"
#include "runtime/world_impl.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace gs {
namespace {

using test::Journal;
using test::note;
using Events = std::vector<std::string>;

// The five things a routine in these tests can wait for. Nested means awaiting another routine,
// which itself waits in scaled time.
enum class Wait { Scaled, Realtime, NextFrame, Until, Nested };

const char* toString(Wait w) {
    switch (w) {
    case Wait::Scaled:
        return "Scaled";
    case Wait::Realtime:
        return "Realtime";
    case Wait::NextFrame:
        return "NextFrame";
    case Wait::Until:
        return "Until";
    case Wait::Nested:
        return "Nested";
    }
    return "?";
}

// The owner in most of the tests below. Its routines are member coroutines, so a suspended one
// still holds `this` and uses it again when it resumes. That is why the scheduler must drop a
// routine no later than its owner is freed.
struct Waiter : Behaviour {
    int touched = 0; // written after every wait, so a resume on a freed owner is caught
    bool ready = false;

    // Finishes only when its own wait does, so a parent that awaits it resumes after the same
    // number of seconds.
    Routine Child(double seconds) { co_await WaitForSeconds{seconds}; }

    // Waits once in the given way, then counts in `resumed`.
    Routine WaitOnce(Wait kind, double seconds, int* resumed) {
        switch (kind) {
        case Wait::Scaled:
            co_await WaitForSeconds{seconds};
            break;
        case Wait::Realtime:
            co_await WaitForSecondsRealtime{seconds};
            break;
        case Wait::NextFrame:
            co_await NextFrame{};
            break;
        case Wait::Until:
            // The condition reads the owner as well, so even checking it after the owner was freed
            // would touch dead memory, before any resume.
            co_await WaitUntil{[this] { return ready; }};
            break;
        case Wait::Nested:
            co_await Child(seconds);
            break;
        }
        ++touched;
        // The counter belongs to the test and not to the component, so it can still be read after
        // the owner has been destroyed.
        ++*resumed;
    }

    // Waits in the given way, a quarter second or a frame at a time, counting every resume.
    Routine WaitLoop(Wait kind, int* resumed) {
        // Has no way out of its own: it runs until the scheduler drops it, so any growth of the
        // counter after the owner has gone means a stray resume.
        for (;;) {
            switch (kind) {
            case Wait::Scaled:
                co_await WaitForSeconds{0.25};
                break;
            case Wait::Realtime:
                co_await WaitForSecondsRealtime{0.25};
                break;
            case Wait::NextFrame:
                co_await NextFrame{};
                break;
            case Wait::Until: {
                // False when the wait begins, true when it is next checked.
                bool asked = false;
                // A condition that is already true does not suspend, so one that was true at once
                // would spin in this loop forever. std::exchange returns the old value: false on
                // the first check, which suspends, and true on the second, which resumes. The
                // reference to `asked` stays valid because the local lives in the suspended
                // coroutine frame. `touched >= 0` holds here in any case and is there to read the
                // owner on each check.
                co_await WaitUntil{
                    [this, &asked] { return touched >= 0 && std::exchange(asked, true); }};
                break;
            }
            case Wait::Nested:
                co_await Child(0.25);
                break;
            }
            ++touched;
            ++*resumed;
        }
    }
};

// Runs frames of `dt` until *resumed turns non-zero; the number of frames it took, or -1.
int framesUntil(test::TestApp& t, const int& resumed, double dt, int limit) {
    // Frames count from 1, so a result of 1 means the routine resumed in the first frame after it
    // was started. `resumed` is taken by reference because the routine changes it while the frames
    // run.
    for (int frame = 1; frame <= limit; ++frame) {
        t.app->frame(dt);
        if (resumed) return frame;
    }
    return -1;
}

// One row of the timing table. `seconds` is the length of the wait, `frameTime` the unscaled
// length of each frame, and `resumesInFrame` the frame, counted from 1, in which the routine must
// go on.
struct TimingCase {
    const char* name;
    Wait kind;
    double seconds;
    double frameTime;
    float timeScale;
    int resumesInFrame;
};

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RoutineTiming, ResumesInTheFirstFrameThatReachesTheWait) {
    const TimingCase& c = GetParam();
    test::TestApp t;
    auto& waiter = t.world().createObject("W").addComponent<Waiter>();
    // Set before the routine starts, so the whole wait runs at this one scale. A change in the
    // middle of a wait has its own test below.
    t.world().time().setTimeScale(c.timeScale);
    int resumed = 0;
    waiter.startRoutine(waiter.WaitOnce(c.kind, c.seconds, &resumed));
    EXPECT_EQ(resumed, 0) << "a routine runs only up to its first wait when started";
    // The five spare frames let a late resume show up as a wrong frame number, which says more
    // than -1. An early resume shows as a smaller number.
    EXPECT_EQ(framesUntil(t, resumed, c.frameTime, c.resumesInFrame + 5), c.resumesInFrame);
    EXPECT_EQ(resumed, 1);
    // The routine has run to its end, so the scheduler must have let go of it and not merely
    // stopped resuming it.
    EXPECT_EQ(worldImpl(t.world()).scheduler.liveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineTiming,
    ::testing::Values(TimingCase{"SecondInQuarters", Wait::Scaled, 1.0, 0.25, 1.0f, 4},
                      TimingCase{"SecondInSixteenths", Wait::Scaled, 1.0, 0.0625, 1.0f, 16},
                      TimingCase{"BetweenFrames", Wait::Scaled, 0.3, 0.125, 1.0f, 3},
                      TimingCase{"ZeroWaitsForTheNextFrame", Wait::Scaled, 0.0, 0.25, 1.0f, 1},
                      TimingCase{"HalfSpeed", Wait::Scaled, 1.0, 0.25, 0.5f, 8},
                      // Scaled time counts at most a third of a second per frame.
                      TimingCase{"LongFramesAreCapped", Wait::Scaled, 0.9, 1.0, 1.0f, 3},
                      TimingCase{"RealtimeIgnoresPause", Wait::Realtime, 1.0, 0.25, 0.00001f, 4},
                      TimingCase{"RealtimeIsNotCapped", Wait::Realtime, 2.0, 1.0, 1.0f, 2},
                      TimingCase{"FarAhead", Wait::Scaled, 5.0, 0.25, 1.0f, 20},
                      TimingCase{"FarAheadRealtime", Wait::Realtime, 30.0, 0.5, 1.0f, 60},
                      TimingCase{"NextFrame", Wait::NextFrame, 0.0, 0.25, 1.0f, 1},
                      TimingCase{"NestedWaitsForItsChild", Wait::Nested, 0.5, 0.25, 1.0f, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// Two waits of one second begin together, one on each clock, and the time scale drops to almost
// nothing halfway through. Only the scaled wait may be held up by that.
TEST(Routines, PauseInTheMiddleOfAWaitStretchesIt) {
    test::TestApp t;
    auto& waiter = t.world().createObject("W").addComponent<Waiter>();
    int scaled = 0, realtime = 0;
    waiter.startRoutine(waiter.WaitOnce(Wait::Scaled, 1.0, &scaled));
    waiter.startRoutine(waiter.WaitOnce(Wait::Realtime, 1.0, &realtime));
    // Both waits are now half over, with 0.5 s gone on either clock.
    t.frames(2, 0.25);
    t.world().time().setTimeScale(0.00001f);
    // 100 frames of 0.25 s are 25 s of real time but only 0.00025 s of scaled time. The realtime
    // wait needs just the first two of them.
    t.frames(100, 0.25);
    EXPECT_EQ(scaled, 0) << "25 s of pause count as almost nothing";
    EXPECT_EQ(realtime, 1);
    t.world().time().setTimeScale(1);
    // Scaled time is now about 0.75 s, still short of the second. The next frame takes it just
    // past 1.0.
    t.frames(1, 0.25);
    EXPECT_EQ(scaled, 0);
    t.frames(1, 0.25);
    EXPECT_EQ(scaled, 1) << "0.5 s before the pause and 0.5 s after it";
}

TEST(Routines, WaitsEndInTheOrderTheyFallDueThenTheOrderTheyBegan) {
    struct Timed : Behaviour {
        // `name` is taken by value so that the coroutine frame owns a copy. A reference to the
        // caller's temporary string would dangle after the first wait.
        Routine After(double seconds, double first, std::string name) {
            // The optional first wait puts off the moment the second one begins. That lets two
            // waits fall due together although they began at different times.
            if (first > 0) co_await WaitForSeconds{first};
            co_await WaitForSeconds{seconds};
            note(*this, name);
        }
    };
    test::TestApp t;
    auto& journal = t.world().ensureSystem<Journal>();
    auto& timed = t.world().createObject("T").addComponent<Timed>();
    // Due at 3, 2, 2 (begun later), 2.5 and 0.5 seconds.
    timed.startRoutine(timed.After(3.0, 0, "three"));
    timed.startRoutine(timed.After(2.0, 0, "two, begun first"));
    // Waits 1 s and then begins another 1 s wait, so it is due at 2 s like the routine above but
    // began later. The tie must go to the wait that began first.
    timed.startRoutine(timed.After(1.0, 1.0, "two, begun later"));
    timed.startRoutine(timed.After(0.5, 2.0, "two and a half"));
    timed.startRoutine(timed.After(0.5, 0, "half"));
    // 16 frames of 0.25 s make 4 s, enough for the latest wait at 3 s.
    t.frames(16, 0.25);
    EXPECT_EQ(journal.take(), (Events{"T.half", "T.two, begun first", "T.two, begun later",
                                      "T.two and a half", "T.three"}));
}

// The loop begins its next wait while the current frame is still being handled. That new wait must
// not end in the same frame, or all three steps would run at once.
TEST(Routines, NextFrameResumesOncePerFrame) {
    struct Counter : Behaviour {
        int steps = 0;
        Routine Run() {
            for (int i = 0; i < 3; ++i) {
                co_await NextFrame{};
                ++steps;
            }
        }
    };
    test::TestApp t;
    auto& c = t.world().createObject("C").addComponent<Counter>();
    c.startRoutine(c.Run());
    for (int frame = 1; frame <= 4; ++frame) {
        t.frames(1);
        // The fourth frame finds the routine finished, so the count stays at 3.
        EXPECT_EQ(c.steps, std::min(frame, 3));
    }
}

TEST(Routines, WaitUntilChecksEveryFrameAndSkipsATrueCondition) {
    test::TestApp t;
    auto& waiter = t.world().createObject("W").addComponent<Waiter>();
    int resumed = 0;
    waiter.startRoutine(waiter.WaitOnce(Wait::Until, 0, &resumed));
    // The condition stays false through three checks, and time passing does not end this kind of
    // wait.
    t.frames(3);
    EXPECT_EQ(resumed, 0);
    waiter.ready = true;
    t.frames(1);
    EXPECT_EQ(resumed, 1);

    int atOnce = 0;
    // `ready` is still true from above, so the routine runs to its end inside startRoutine and the
    // count is there without a frame in between.
    waiter.startRoutine(waiter.WaitOnce(Wait::Until, 0, &atOnce));
    EXPECT_EQ(atOnce, 1) << "a condition already true does not wait";
}

// A parent goes on in the same frame in which its child ends, however deep the nesting, and a
// child that never waits costs no frame.
TEST(Routines, NestedRoutinesRunInOrder) {
    struct Nest : Behaviour {
        Routine Inner() {
            note(*this, "inner begins");
            co_await WaitForSeconds{0.5};
            note(*this, "inner ends");
        }
        Routine Middle() {
            note(*this, "middle begins");
            co_await Inner();
            // Instant ends without suspending, so Middle carries straight on.
            co_await Instant();
            note(*this, "middle ends");
        }
        Routine Instant() {
            note(*this, "instant");
            co_return;
        }
        Routine Outer() {
            note(*this, "outer begins");
            co_await Middle();
            // Begins when Middle ends, at 0.5 s, and is therefore due at 0.75 s, in the third
            // frame.
            co_await WaitForSeconds{0.25};
            note(*this, "outer ends");
        }
    };
    test::TestApp t;
    auto& journal = t.world().ensureSystem<Journal>();
    auto& n = t.world().createObject("N").addComponent<Nest>();
    n.startRoutine(n.Outer());
    // Starting Outer runs down through Middle and Inner to the first real wait, all inside
    // startRoutine.
    EXPECT_EQ(journal.take(), (Events{"N.outer begins", "N.middle begins", "N.inner begins"}));
    t.frames(1, 0.25);
    EXPECT_EQ(journal.take(), Events{});
    t.frames(1, 0.25);
    // At 0.5 s Inner resumes, and the end of each child passes control up until Outer reaches its
    // own wait.
    EXPECT_EQ(journal.take(), (Events{"N.inner ends", "N.instant", "N.middle ends"}));
    t.frames(1, 0.25);
    EXPECT_EQ(journal.take(), (Events{"N.outer ends"}));
    EXPECT_EQ(worldImpl(t.world()).scheduler.liveCount(), 0u);
}

// The ways an owner can go away: itself, only its component, or through its parent, by being
// destroyed or by being switched off.
enum class Ending { DestroyObject, DestroyComponent, DestroyParent, Deactivate, DeactivateParent };

const char* toString(Ending e) {
    switch (e) {
    case Ending::DestroyObject:
        return "DestroyObject";
    case Ending::DestroyComponent:
        return "DestroyComponent";
    case Ending::DestroyParent:
        return "DestroyParent";
    case Ending::Deactivate:
        return "Deactivate";
    case Ending::DeactivateParent:
        return "DeactivateParent";
    }
    return "?";
}

class RoutineOwner : public ::testing::TestWithParam<std::tuple<Wait, Ending>> {};

// The routine writes to its owner after every wait, so a resume on a freed owner is caught by
// the sanitizer build as well as by the counter.
TEST_P(RoutineOwner, RoutineOfAGoneOwnerIsNeverResumed) {
    auto [kind, ending] = GetParam();
    test::TestApp t;
    World& w = t.world();
    GameObject& parent = w.createObject("P");
    GameObject& o = w.createObject("O", &parent);
    auto& waiter = o.addComponent<Waiter>();
    int resumed = 0;
    waiter.startRoutine(waiter.WaitLoop(kind, &resumed));
    t.frames(2, 0.25);
    // Each kind of wait is set up to last one frame of 0.25 s, so a single expected count serves
    // all five. ASSERT is used because the later counts mean nothing if this one is off.
    ASSERT_EQ(resumed, 2) << "the routine resumes once a frame while its owner lives";
    // Decides the two places where the endings differ: whether the routine gets one more resume,
    // and whether there is still an object to switch back on.
    bool deactivates = ending == Ending::Deactivate || ending == Ending::DeactivateParent;
    switch (ending) {
    case Ending::DestroyObject:
        w.destroy(o);
        break;
    case Ending::DestroyComponent:
        w.destroy(waiter);
        break;
    case Ending::DestroyParent:
        w.destroy(parent);
        break;
    case Ending::Deactivate:
        o.setActive(false);
        break;
    case Ending::DeactivateParent:
        parent.setActive(false);
        break;
    }
    t.frames(1, 0.25);
    // Deactivation stops the routine at once, so the count stays at 2. A destroyed owner is still
    // alive during this frame, so its routine resumes a third time before the removal.
    EXPECT_EQ(resumed, deactivates ? 2 : 3) << "a destroy waits for the end of the frame";
    int before = resumed;
    t.frames(4, 0.25);
    EXPECT_EQ(resumed, before);
    EXPECT_EQ(worldImpl(w).scheduler.liveCount(), 0u);
    // After a destroy the references to the object, or to its parent, may refer to something that
    // is gone, so only the deactivated cases go on from here.
    if (deactivates) {
        // Switching on both objects lets one block serve both endings, whichever of the two had
        // been switched off.
        parent.setActive(true);
        o.setActive(true);
        t.frames(4, 0.25);
        EXPECT_EQ(resumed, before) << "a stopped routine stays stopped";
    }
}

// Five waits times five endings give 25 cases.
INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineOwner,
    ::testing::Combine(
        ::testing::Values(Wait::Scaled, Wait::Realtime, Wait::NextFrame, Wait::Until, Wait::Nested),
        ::testing::Values(Ending::DestroyObject, Ending::DestroyComponent, Ending::DestroyParent,
                          Ending::Deactivate, Ending::DeactivateParent)),
    [](const auto& p) {
        // Joins the two names, as in "ScaledDestroyObject". GoogleTest needs names that are unique
        // and made of letters, digits or underscores, so the parts are joined without a separator.
        return std::string(toString(std::get<0>(p.param))) + toString(std::get<1>(p.param));
    });

// Only the active state of the object ends a routine. The enabled flag of the component does not,
// although both are ways of switching something off.
TEST(Routines, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    test::TestApp t;
    auto& waiter = t.world().createObject("W").addComponent<Waiter>();
    int resumed = 0;
    waiter.startRoutine(waiter.WaitOnce(Wait::Scaled, 0.5, &resumed));
    waiter.setEnabled(false);
    t.frames(2, 0.25);
    EXPECT_EQ(resumed, 1);
}

// A routine that ends its own object keeps running to its next wait and then ends there.
struct SelfEnder : Behaviour {
    // `before` counts the steps taken after the object was ended but before the next wait. `after`
    // counts steps beyond that wait and must stay at 0.
    int before = 0, after = 0;
    Routine Child() {
        ++before;
        co_await WaitForSeconds{0.25};
        ++after;
    }
    Routine SwitchOff(bool nested) {
        // Stops the very routine that is making the call. Its frame has to survive until the
        // routine suspends, since the lines below still use it.
        gameObject().setActive(false);
        // With `nested` set, Child adds a second count before it waits, so the nested case expects
        // 2 and the plain one 1.
        ++before;
        if (nested)
            co_await Child();
        else
            co_await WaitForSeconds{0.25};
        ++after;
    }
    Routine DestroySelf() {
        // Moves the destroy into a running frame, where the scheduler is in the middle of resuming
        // this routine.
        co_await NextFrame{};
        world().destroy(gameObject());
        ++before;
        // The object is removed at the end of this same frame, so the next one has nothing left to
        // resume.
        co_await NextFrame{};
        ++after;
    }
};

TEST(Routines, RoutineThatEndsItsOwnObjectStopsAtItsNextWait) {
    struct Case {
        const char* name;
        int expectBefore;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        Routine (*start)(SelfEnder&);
    };
    const Case cases[] = {
        {"deactivate", 1, [](SelfEnder& s) { return s.SwitchOff(false); }},
        {"deactivate, then nested wait", 2, [](SelfEnder& s) { return s.SwitchOff(true); }},
        {"destroy", 1, [](SelfEnder& s) { return s.DestroySelf(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        GameObject& o = t.world().createObject("S");
        auto& s = o.addComponent<SelfEnder>();
        // Turns false once the component is destroyed, so the counters are read only where there
        // is still a component to read.
        Ref<SelfEnder> ref = s;
        s.startRoutine(c.start(s));
        t.frames(3, 0.25);
        EXPECT_EQ(worldImpl(t.world()).scheduler.liveCount(), 0u);
        if (ref) {
            EXPECT_EQ(ref->before, c.expectBefore);
            EXPECT_EQ(ref->after, 0);
            // Switching the object on again must not revive a routine that was stopped at its
            // wait.
            o.setActive(true);
            t.frames(3, 0.25);
            EXPECT_EQ(ref->after, 0);
        }
    }
}

// A routine started from OnDestroy of a component whose object lives on.
struct LastWords : Behaviour {
    // Both pointers lead to counters in the test, because the component itself is gone by the time
    // they are checked.
    int* said = nullptr;
    int* heard = nullptr;
    Routine Speak() {
        ++*said;
        co_await WaitForSeconds{0.25};
        ++*heard;
    }
    // The latest moment an owner can start a routine. Its removal is already under way, so a wait
    // begun here must not outlive it.
    void OnDestroy() { startRoutine(Speak()); }
};

TEST(Routines, RoutineStartedInOnDestroyIsDroppedWithItsOwner) {
    test::TestApp t;
    GameObject& o = t.world().createObject("L");
    auto& l = o.addComponent<LastWords>();
    int said = 0, heard = 0;
    l.said = &said;
    l.heard = &heard;
    // Destroys only the component. The object stays, so the routine cannot be dropped merely
    // because its object went away.
    t.world().destroy(l);
    t.frames(4, 0.25);
    // Both 0 and 1 are accepted: the start may be refused, or the routine may run up to its first
    // wait. What matters is that nothing comes after the wait.
    EXPECT_LE(said, 1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(worldImpl(t.world()).scheduler.liveCount(), 0u);
}

struct Thrower : Behaviour {
    int updates = 0;
    bool finished = false;
    bool caught = false;
    void Update() { ++updates; }
    Routine Fail() {
        throw std::runtime_error("boom");
        // Never reached, but it makes this function a coroutine. Without it the exception would
        // leave the plain call and never be thrown inside a routine.
        co_return;
    }
    Routine FailLater() {
        co_await WaitForSeconds{0.25};
        throw std::runtime_error("boom later");
    }
    Routine FailNested() {
        // An exception that escapes the child comes out of this co_await, so the line below is
        // skipped.
        co_await FailLater();
        finished = true;
    }
    Routine CatchNested() {
        try {
            co_await FailLater();
        } catch (const std::runtime_error&) {
            caught = true;
        }
        // Shows that a routine can still wait after it caught an exception from a child. The wait
        // stands outside the handler because C++ does not allow co_await inside a catch block.
        co_await NextFrame{};
        finished = true;
    }
};

TEST(Routines, ExceptionIsLoggedAndTheRoutineDropped) {
    struct Case {
        const char* name;
        Routine (*start)(Thrower&);
        const char* logged; // nullptr: nothing logged, the routine finishes
    };
    // The exception is thrown inside startRoutine, in a later frame, and one level down. In the
    // last row the parent handles it, so nothing reaches the log.
    const Case cases[] = {
        {"at once", [](Thrower& x) { return x.Fail(); }, "boom"},
        {"after a wait", [](Thrower& x) { return x.FailLater(); }, "boom later"},
        {"in a nested routine", [](Thrower& x) { return x.FailNested(); }, "boom later"},
        {"caught by the parent", [](Thrower& x) { return x.CatchNested(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        GameObject& parent = t.world().createObject("Stage");
        auto& x = t.world().createObject("Thrower", &parent).addComponent<Thrower>();
        x.startRoutine(c.start(x));
        // FailLater throws in the first frame. CatchNested catches it there and finishes in the
        // second, which leaves one frame to spare.
        t.frames(3, 0.25);
        EXPECT_EQ(worldImpl(t.world()).scheduler.liveCount(), 0u);
        // A failing routine takes neither its component nor the frame loop with it: Update still
        // runs in all three frames.
        EXPECT_EQ(x.updates, 3) << "the owner carries on";
        int errors = 0;
        for (const LogLine& line : t.log->lines()) {
            if (line.level != LogLevel::Error) continue;
            ++errors;
            // Stops the test at an unexpected error line. Going on would hand a null pointer to
            // ends_with below.
            ASSERT_NE(c.logged, nullptr) << line.text;
            // The line must lead a reader to the culprit: the path of the object, the component
            // type in brackets, and the exception's own text at the end.
            EXPECT_NE(line.text.find("Stage/Thrower"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("(Thrower)"), std::string::npos) << line.text;
            EXPECT_TRUE(line.text.ends_with(c.logged)) << line.text;
        }
        EXPECT_EQ(errors, c.logged ? 1 : 0);
        EXPECT_EQ(x.finished, c.logged == nullptr);
        EXPECT_EQ(x.caught, c.logged == nullptr);
    }
}

struct Invoker : Behaviour {
    int fired = 0, again = 0, routines = 0;
    void Fire() { ++fired; }
    // Calls itself again with no delay: once per frame, never twice in one frame.
    void Again() {
        ++again;
        // Asks for a new call while the current one is still running. The new call has to wait for
        // the next frame, or a zero delay would never let this frame end.
        invoke("Again", 0);
    }
    Routine Later() {
        co_await NextFrame{};
        ++routines;
    }
    // Lists the operations that invoke can find. The strings passed to invoke, isInvoking and
    // cancelInvoke are these method names.
    static void describe(Describe<Invoker>& d) {
        using C = Invoker;
        d.operations<&C::Fire, &C::Again, &C::Later>();
    }
};

TEST(Invoke, CallsTheOperationByNameAfterScaledSeconds) {
    test::TestApp t;
    auto& inv = t.world().createObject("I").addComponent<Invoker>();
    // Two calls of one operation can be pending side by side, and the one asked for later is due
    // first.
    inv.invoke("Fire", 1.0);
    inv.invoke("Fire", 0.5);
    EXPECT_TRUE(inv.isInvoking("Fire"));
    EXPECT_FALSE(inv.isInvoking("Later"));
    t.frames(1, 0.25);
    EXPECT_EQ(inv.fired, 0);
    t.frames(1, 0.25);
    EXPECT_EQ(inv.fired, 1);
    // 0.5 s has passed and the second call is due at 1.0 s. At half speed a frame adds 0.125 s, so
    // three frames reach 0.875 s and the fourth reaches 1.0 s.
    t.world().time().setTimeScale(0.5f);
    t.frames(3, 0.25);
    EXPECT_EQ(inv.fired, 1) << "0.875 s of scaled time so far";
    t.frames(1, 0.25);
    EXPECT_EQ(inv.fired, 2);
    // The name counts as pending only while a call is outstanding, and both have now fired.
    EXPECT_FALSE(inv.isInvoking("Fire"));
}

TEST(Invoke, CancelInvokeByNameOrAll) {
    test::TestApp t;
    auto& inv = t.world().createObject("I").addComponent<Invoker>();
    inv.invoke("Fire", 0.5);
    inv.invoke("Later", 0.5);
    // Takes out the pending calls of one name and leaves those of other names alone.
    inv.cancelInvoke("Fire");
    EXPECT_FALSE(inv.isInvoking("Fire"));
    EXPECT_TRUE(inv.isInvoking("Later"));
    // Later is called in the second frame and its routine counts in the third, so four frames
    // cover both.
    t.frames(4, 0.25);
    EXPECT_EQ(inv.fired, 0);
    EXPECT_EQ(inv.routines, 1) << "an operation returning a routine starts it";

    inv.invoke("Fire", 0.5);
    inv.invoke("Later", 0.5);
    // Without a name, the calls of both operations are dropped.
    inv.cancelInvoke();
    EXPECT_FALSE(inv.isInvoking(""));
    t.frames(4, 0.25);
    EXPECT_EQ(inv.fired, 0);
    EXPECT_EQ(inv.routines, 1);
}

TEST(Invoke, UnknownOperationIsAnErrorAndCallsNothing) {
    test::TestApp t;
    auto& inv = t.world().createObject("I").addComponent<Invoker>();
    inv.invoke("Nope", 0.25);
    // The error is logged by the invoke call itself, not when the delay runs out, and no call is
    // left pending.
    EXPECT_TRUE(t.log->contains("invoke: Invoker has no operation \"Nope\""));
    EXPECT_FALSE(inv.isInvoking("Nope"));
    t.frames(2, 0.25);
}

TEST(Invoke, DestroyedOwnerIsNotCalled) {
    test::TestApp t;
    GameObject& o = t.world().createObject("I");
    auto& inv = o.addComponent<Invoker>();
    inv.invoke("Later", 0.5);
    // The object goes at the end of the first frame, at 0.25 s, before the call is due at 0.5 s.
    // Only the scheduler is checked, as the component no longer exists.
    t.world().destroy(o);
    t.frames(4, 0.25);
    EXPECT_EQ(worldImpl(t.world()).scheduler.liveCount(), 0u);
}

// Renews its wait with a wait too short to move a clock that has run for a while.
struct Renewer : Behaviour {
    int steps = 0;
    Routine Run() {
        for (;;) {
            // In double arithmetic 0.25 + 1e-300 is still 0.25, so the new wait is due at the very
            // time it begins. Only a rule of one resume per frame keeps this loop from running
            // forever within one frame.
            co_await WaitForSeconds{1e-300};
            ++steps;
        }
    }
};

TEST(Invoke, RenewingWithoutDelayRunsOncePerFrame) {
    test::TestApp t;
    auto& inv = t.world().createObject("I").addComponent<Invoker>();
    auto& renewer = t.world().createObject("R").addComponent<Renewer>();
    inv.invoke("Again", 0);
    renewer.startRoutine(renewer.Run());
    for (int frame = 1; frame <= 3; ++frame) {
        t.frames(1);
        EXPECT_EQ(inv.again, frame);
        EXPECT_EQ(renewer.steps, frame);
    }
}

struct FixedCounter : Behaviour {
    int steps = 0;
    float stepDelta = 0;
    void FixedUpdate() {
        ++steps;
        // Inside FixedUpdate, deltaTime gives the length of the fixed step and not that of the
        // frame.
        stepDelta = time().deltaTime();
    }
};

// The time scale changes how many fixed steps run, never how long a step is.
TEST(FixedSteps, SlowDownWithTheTimeScale) {
    struct Case {
        float scale;
        int steps; // in 1 s of frames of 0.01 s
    };
    // A step lasts 0.02 s of scaled time. One second at scale 1 holds 50 steps, at 0.5 it holds
    // 25, at 2 it holds 100, and 0.00001 s is too short for even one.
    for (const Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{2.0f, 100}, Case{0.00001f, 0}}) {
        SCOPED_TRACE(c.scale);
        test::TestApp t;
        auto& f = t.world().createObject("F").addComponent<FixedCounter>();
        t.world().time().setTimeScale(c.scale);
        t.frames(100, 0.01);
        EXPECT_EQ(f.steps, c.steps);
        // If no step ran, stepDelta still has its initial 0 and there is nothing to compare.
        if (c.steps) {
            EXPECT_FLOAT_EQ(f.stepDelta, 0.02f);
        }
    }
}

} // namespace
} // namespace gs

namespace gs {
namespace {

// A condition may capture handles by value: the wait keeps its own copy, and the co_await's
// temporary is destroyed exactly once whether the routine waits or goes straight on.
struct HandleWaiter : Behaviour {
    Ref<GameObject> target;
    int done = 0;
    Routine Watch() {
        // Captures the handle as it is now, so a later change to `target` does not affect a wait
        // already begun. The condition holds both for an empty handle and for one whose object was
        // destroyed.
        WaitUntil gone{[t = target] { return !t; }};
        co_await gone;
        ++done;
    }
};

TEST(Routines, AConditionCapturingAHandleByValueWaitsAndEndsCleanly) {
    test::TestApp t;
    GameObject& watched = t.world().createObject("Watched");
    auto& w = t.world().createObject("Watcher").addComponent<HandleWaiter>();
    w.target = watched;
    w.startRoutine(w.Watch());
    t.frames(2);
    EXPECT_EQ(w.done, 0);
    t.world().destroy(watched);
    // The object is removed at the end of the first frame, so the second is the first that can
    // find the handle dead.
    t.frames(2);
    EXPECT_EQ(w.done, 1);

    w.target = {}; // already true: no wait at all
    w.startRoutine(w.Watch());
    // No frame has run since the start, so the second count comes from inside startRoutine.
    EXPECT_EQ(w.done, 2);
}

} // namespace
} // namespace gs
