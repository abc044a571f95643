// The order of lifecycle callbacks within a frame and across a hierarchy.

#include "platform/describe.h"
#include "runtime/world_impl.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>

namespace gs {
namespace {

using test::Journal;
using test::note;
using Events = std::vector<std::string>;

// Records lifecycle callbacks in a journal and compares it with the exact order expected.
// LifeProbe notes each callback under its object's name, such as "A.Awake", and other behaviours
// here change the world from inside a callback. The fixture gives each test a new app, and tests
// alternate between changing objects, running frames and calling journal.take(). Since take() also
// empties the journal, each expectation covers just what happened since the previous take.
struct LifeProbe : Behaviour {
    void Awake() { note(*this, "Awake"); }
    void OnEnable() { note(*this, "OnEnable"); }
    void Start() { note(*this, "Start"); }
    void FixedUpdate() { note(*this, "FixedUpdate"); }
    void Update() { note(*this, "Update"); }
    void LateUpdate() { note(*this, "LateUpdate"); }
    void OnGUI() { note(*this, "OnGUI"); }
    void OnDisable() { note(*this, "OnDisable"); }
    void OnDestroy() { note(*this, "OnDestroy"); }
    // Waits before it notes, so starting the routine adds no entry; the first one comes during the
    // next frame. The loop has no end, so the routine lasts until something stops it.
    Routine EachFrame() {
        for (;;) {
            co_await NextFrame{};
            note(*this, "routine");
        }
    }
};

// Creates an object named "B" with a probe the first time it updates.
struct LifeSpawner : Behaviour {
    bool spawned = false;
    void Update() {
        // Without this guard another B would be made every frame.
        if (spawned) return;
        spawned = true;
        // Noted before the object is made, because B's Awake and OnEnable run inside addComponent
        // and must follow this entry.
        note(*this, "spawn");
        world().createObject("B").addComponent<LifeProbe>();
    }
};

// The events among `all` whose name ends in one of `kinds`, in order.
Events only(const Events& all, std::initializer_list<const char*> kinds) {
    Events out;
    // The dot in front of the kind makes it match a whole callback name: "Update" picks "A.Update"
    // but not "A.LateUpdate".
    for (const auto& e : all)
        for (const char* k : kinds)
            if (e.ends_with(std::string(".") + k)) {
                out.push_back(e);
                // One match is enough; an event is kept once even if a kind is listed twice.
                break;
            }
    return out;
}

// Matches the whole entry, object name included, so "A.Start" does not count a "B.Start".
long countOf(const Events& all, const std::string& event) {
    return std::count(all.begin(), all.end(), event);
}

class Lifecycle : public ::testing::Test {
protected:
    test::TestApp t;
    // Must stay below t, because members are built in declaration order and this one is taken from
    // t's world.
    Journal& journal = t.world().ensureSystem<Journal>();
    // 0.02 s frames hold exactly one fixed step each.
    void frame() { t.app->frame(0.02); }
};

TEST_F(Lifecycle, OneFrameCallsEachPhaseInOrder) {
    // Adds the engine's own steps, such as "physics" and "render", to the journal; the other tests
    // leave them out.
    journal.phases = true;
    GameObject& a = t.world().createObject("A");
    auto& probe = a.addComponent<LifeProbe>();
    // Both callbacks have run by the time addComponent returns, before any frame.
    EXPECT_EQ(journal.take(), (Events{"A.Awake", "A.OnEnable"}));
    probe.startRoutine(probe.EachFrame());

    frame();
    EXPECT_EQ(journal.take(),
              (Events{"A.Start", "A.FixedUpdate", "physics", "input", "A.Update", "A.routine",
                      "A.LateUpdate", "afterLateUpdate", "A.OnGUI", "render", "endOfFrame"}));
    // The second frame repeats the first without Start, which a behaviour gets once.
    frame();
    EXPECT_EQ(journal.take(),
              (Events{"A.FixedUpdate", "physics", "input", "A.Update", "A.routine", "A.LateUpdate",
                      "afterLateUpdate", "A.OnGUI", "render", "endOfFrame"}));
}

TEST_F(Lifecycle, ObjectCreatedInUpdateWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& a = t.world().createObject("A");
    a.addComponent<LifeProbe>();
    a.addComponent<LifeSpawner>();
    // Drops the Awake and OnEnable entries from the setup.
    journal.take();

    frame();
    // B is awake and enabled inside A's Update, misses the Update pass it was made in, and
    // starts before its first callback of a later pass.
    EXPECT_EQ(journal.take(),
              (Events{"A.Start", "A.FixedUpdate", "A.Update", "A.spawn", "B.Awake", "B.OnEnable",
                      "B.Start", "A.LateUpdate", "B.LateUpdate", "A.OnGUI", "B.OnGUI"}));
    // B now takes part in every pass, after A. Its FixedUpdate was missed last frame because that
    // pass had ended before A's Update made it.
    frame();
    EXPECT_EQ(journal.take(), (Events{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                      "A.LateUpdate", "B.LateUpdate", "A.OnGUI", "B.OnGUI"}));
}

TEST_F(Lifecycle, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject& parent = t.world().createObject("P");
    parent.setActive(false);
    GameObject& c = t.world().createObject("C", &parent);
    // C is not switched off itself; its inactive parent is what holds back Awake.
    c.addComponent<LifeProbe>();
    frame();
    frame();
    EXPECT_EQ(journal.take(), Events{}) << "nothing runs on an object that was never active";

    // Activation runs the callbacks within the call, while Start still waits for the next frame.
    parent.setActive(true);
    EXPECT_EQ(journal.take(), (Events{"C.Awake", "C.OnEnable"}));
    frame();
    EXPECT_EQ(only(journal.take(), {"Awake", "Start", "Update"}), (Events{"C.Start", "C.Update"}));
}

TEST_F(Lifecycle, ComponentAddedToInactiveObjectIsNeverDestroyedUnlessAwake) {
    GameObject& o = t.world().createObject("C");
    o.setActive(false);
    o.addComponent<LifeProbe>();
    // The object goes away during the next frame, having never been awake.
    t.world().destroy(o);
    frame();
    EXPECT_EQ(journal.take(), Events{}) << "no OnDisable or OnDestroy without Awake";
}

TEST_F(Lifecycle, ActivationGoesParentsFirstAndDestructionEndsChildrenFirst) {
    GameObject& p = t.world().createObject("P");
    p.setActive(false);
    GameObject& c1 = t.world().createObject("C1", &p);
    GameObject& g = t.world().createObject("G", &c1);
    GameObject& c2 = t.world().createObject("C2", &p);
    GameObject& off = t.world().createObject("Off", &p);
    // Off has its own switch off, so turning P on does not wake it, and it leaves no entries at
    // all, not even when P is destroyed.
    off.setActive(false);
    for (GameObject* o : {&p, &c1, &g, &c2, &off})
        o->addComponent<LifeProbe>();

    // The walk is depth first, and each object gets Awake and OnEnable together before the next:
    // C1, then its child G, then C2.
    p.setActive(true);
    EXPECT_EQ(journal.take(), (Events{"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "G.Awake",
                                      "G.OnEnable", "C2.Awake", "C2.OnEnable"}));

    p.setActive(false);
    EXPECT_EQ(journal.take(),
              (Events{"P.OnDisable", "C1.OnDisable", "G.OnDisable", "C2.OnDisable"}));

    p.setActive(true);
    journal.take();
    t.world().destroy(p);
    EXPECT_EQ(journal.take(), Events{}) << "destroy waits for the end of the frame";
    // Destruction makes two walks: first the whole tree is disabled with parents first, then
    // OnDestroy runs with children first, so P comes last.
    frame();
    EXPECT_EQ(only(journal.take(), {"OnDisable", "OnDestroy"}),
              (Events{"P.OnDisable", "C1.OnDisable", "G.OnDisable", "C2.OnDisable", "G.OnDestroy",
                      "C1.OnDestroy", "C2.OnDestroy", "P.OnDestroy"}));
}

TEST_F(Lifecycle, StartRunsOnceAcrossReactivation) {
    GameObject& o = t.world().createObject("A");
    o.addComponent<LifeProbe>();
    // Each round has one active and one inactive frame. With the frame after the loop that makes 4
    // updates, and the first enable plus three reactivations make 4 OnEnable calls.
    for (int i = 0; i < 3; ++i) {
        frame();
        o.setActive(false);
        frame();
        o.setActive(true);
    }
    frame();
    Events all = journal.take();
    EXPECT_EQ(countOf(all, "A.Awake"), 1);
    EXPECT_EQ(countOf(all, "A.Start"), 1);
    EXPECT_EQ(countOf(all, "A.OnEnable"), 4);
    EXPECT_EQ(countOf(all, "A.OnDisable"), 3);
    EXPECT_EQ(countOf(all, "A.Update"), 4) << "no updates while inactive";
}

TEST_F(Lifecycle, DisabledBehaviourSkipsPassesAndKeepsItsRoutines) {
    GameObject& o = t.world().createObject("A");
    auto& probe = o.addComponent<LifeProbe>();
    probe.startRoutine(probe.EachFrame());
    frame();
    journal.take();

    // Disabling the behaviour differs from deactivating its object: callbacks stop but the routine
    // lives on.
    probe.setEnabled(false);
    EXPECT_EQ(journal.take(), (Events{"A.OnDisable"}));
    frame();
    EXPECT_EQ(journal.take(), (Events{"A.routine"})) << "only the routine runs while disabled";

    probe.setEnabled(true);
    frame();
    EXPECT_EQ(journal.take(), (Events{"A.OnEnable", "A.FixedUpdate", "A.Update", "A.routine",
                                      "A.LateUpdate", "A.OnGUI"}));
}

TEST_F(Lifecycle, BehaviourDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    GameObject& o = t.world().createObject("A");
    auto& probe = o.addComponent<LifeProbe>();
    // The object is active, so Awake and OnEnable have already run; only Start is still owed, and
    // it stays owed until the behaviour is enabled in a frame.
    probe.setEnabled(false);
    frame();
    frame();
    EXPECT_EQ(journal.take(), (Events{"A.Awake", "A.OnEnable", "A.OnDisable"}));

    probe.setEnabled(true);
    frame();
    EXPECT_EQ(only(journal.take(), {"OnEnable", "Start", "Update"}),
              (Events{"A.OnEnable", "A.Start", "A.Update"}));
}

// Switches itself, or a later probe, off and on again in Start.
struct LifeToggler : Behaviour {
    // When null, the toggler switches itself.
    Behaviour* other = nullptr;
    void Start() {
        Behaviour& target = other ? *other : *this;
        target.setEnabled(false);
        target.setEnabled(true);
    }
    void Update() { note(*this, "toggler"); }
};

TEST_F(Lifecycle, SwitchingOffAndOnInStartKeepsOneUpdateAFrame) {
    GameObject& a = t.world().createObject("A");
    a.addComponent<LifeToggler>();
    GameObject& b = t.world().createObject("B");
    auto& toggler = b.addComponent<LifeToggler>();
    GameObject& c = t.world().createObject("C");
    // C comes after B, so B's Start switches the probe before the probe's own Start has run.
    toggler.other = &c.addComponent<LifeProbe>();
    journal.take();
    frame();
    frame();
    // A and B note only their updates, so the OnDisable and OnEnable entries come from B switching
    // C. Each of the three then updates once per frame, so switching neither doubles nor loses a
    // place in the pass.
    EXPECT_EQ(only(journal.take(), {"toggler", "Start", "Update", "OnEnable", "OnDisable"}),
              (Events{"C.OnDisable", "C.OnEnable", "C.Start", "A.toggler", "B.toggler", "C.Update",
                      "A.toggler", "B.toggler", "C.Update"}));
}

TEST_F(Lifecycle, DeactivatingStopsRoutinesForGood) {
    GameObject& o = t.world().createObject("A");
    auto& probe = o.addComponent<LifeProbe>();
    probe.startRoutine(probe.EachFrame());
    frame();
    EXPECT_EQ(countOf(journal.take(), "A.routine"), 1);

    o.setActive(false);
    EXPECT_EQ(journal.take(), (Events{"A.OnDisable"}));
    frame();
    o.setActive(true);
    frame();
    frame();
    EXPECT_EQ(countOf(journal.take(), "A.routine"), 0) << "a stopped routine does not come back";
    // The routine is gone from the scheduler, not merely paused.
    EXPECT_EQ(worldImpl(t.world()).scheduler.liveCount(), 0u);
}

TEST_F(Lifecycle, DeactivatingAParentDuringAPassSkipsItsChildrenInThatPass) {
    struct Switcher : Behaviour {
        // Null during the first frame, so C gets through its Start normally before the frame under
        // test.
        GameObject* target = nullptr;
        void Update() {
            if (target) target->setActive(false);
        }
    };
    GameObject& a = t.world().createObject("A");
    auto& sw = a.addComponent<Switcher>();
    GameObject& p = t.world().createObject("P");
    t.world().createObject("C", &p).addComponent<LifeProbe>();
    frame();
    journal.take();

    sw.target = &p;
    frame();
    // A was created first, so its Update switches P off before the pass reaches C. C has already
    // had FixedUpdate, then gets OnDisable inside A's Update, and no Update or LateUpdate follows.
    EXPECT_EQ(only(journal.take(), {"FixedUpdate", "Update", "OnDisable", "LateUpdate"}),
              (Events{"C.FixedUpdate", "C.OnDisable"}));
}

} // namespace
} // namespace gs
