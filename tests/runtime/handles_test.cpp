// Handles to objects and components across destroys, deferred and delayed.

#include "platform/describe.h"
#include "runtime/world_impl.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using test::Journal;
using test::note;
using Events = std::vector<std::string>;

// Follows handles through destruction: when they stop resolving, what happens when their slot is
// taken again, and what remains after their world is gone. A destroy request leaves objects usable
// for the rest of the frame, and the teardown comes at the frame's end, so the tests sample
// handles or journal entries on both sides of t.frames(). HandleProbe notes its callbacks to give
// the order of teardown, and RefWatcher looks at handles from inside a frame.
struct HandleProbe : Behaviour {
    void OnDisable() { note(*this, "OnDisable"); }
    void OnDestroy() { note(*this, "OnDestroy"); }
    void OnGUI() { note(*this, "OnGUI"); }
};

// Records in LateUpdate whether the watched handles still resolve.
struct RefWatcher : Behaviour {
    // Held as Ref<Object>, so handles to objects and to components fit in one list.
    std::vector<Ref<Object>> watched;
    std::vector<bool> seen;
    // Runs after Update but before the end of the frame, so it sees what other code in the same
    // frame would see.
    void LateUpdate() {
        // Keeps just the latest frame's answers, one for each watched handle in the same order.
        seen.clear();
        for (const auto& r : watched)
            seen.push_back(static_cast<bool>(r));
    }
};

enum class Target { RootObject, ChildObject, RootComponent, ChildComponent };

// One target to destroy and what should be left; the four flags follow the order of the watched
// list.
struct DestroyCase {
    const char* name;
    Target destroy;
    // Expected to resolve after the frame: root, its probe, child, its probe.
    std::vector<bool> aliveAfter;
};

class DestroyedRefs : public ::testing::TestWithParam<DestroyCase> {};

// Samples the handles three times: right after the request, inside the frame, and after it.
TEST_P(DestroyedRefs, TestFalseOnlyAfterTheEndOfTheFrame) {
    const DestroyCase& c = GetParam();
    test::TestApp t;
    World& w = t.world();
    GameObject& root = w.createObject("Root");
    auto& rootProbe = root.addComponent<HandleProbe>();
    GameObject& child = w.createObject("Child", &root);
    auto& childProbe = child.addComponent<HandleProbe>();
    // On a root of its own, so that none of the cases destroys the watcher as well.
    auto& watcher = w.createObject("Watcher").addComponent<RefWatcher>();
    Ref<GameObject> rootRef = root, childRef = child;
    Ref<HandleProbe> rootProbeRef = rootProbe, childProbeRef = childProbe;
    watcher.watched = {rootRef, rootProbeRef, childRef, childProbeRef};

    switch (c.destroy) {
    case Target::RootObject:
        w.destroy(root);
        break;
    case Target::ChildObject:
        w.destroy(child);
        break;
    case Target::RootComponent:
        w.destroy(rootProbe);
        break;
    case Target::ChildComponent:
        w.destroy(childProbe);
        break;
    }
    EXPECT_TRUE(rootRef && rootProbeRef && childRef && childProbeRef);
    t.frames(1);
    EXPECT_EQ(watcher.seen, (std::vector<bool>{true, true, true, true}))
        << "everything resolves within the frame of the destroy";
    std::vector<bool> after = {static_cast<bool>(rootRef), static_cast<bool>(rootProbeRef),
                               static_cast<bool>(childRef), static_cast<bool>(childProbeRef)};
    EXPECT_EQ(after, c.aliveAfter);
    // An object that outlived its component must also have dropped it from its component list, not
    // just have let the handle go stale.
    if (rootRef) {
        EXPECT_EQ(rootRef->getComponent<HandleProbe>() != nullptr, c.aliveAfter[1]);
    }
    if (childRef) {
        EXPECT_EQ(childRef->getComponent<HandleProbe>() != nullptr, c.aliveAfter[3]);
    }
    // A second frame, because the watcher's last answers were taken before the teardown.
    t.frames(1);
    EXPECT_EQ(watcher.seen, c.aliveAfter);
}

// Destroying an object takes its children and their components along; destroying a component
// leaves its object and the child alone.
INSTANTIATE_TEST_SUITE_P(
    Handles, DestroyedRefs,
    ::testing::Values(
        DestroyCase{"RootObject", Target::RootObject, {false, false, false, false}},
        DestroyCase{"ChildObject", Target::ChildObject, {true, true, false, false}},
        DestroyCase{"RootComponent", Target::RootComponent, {true, false, true, true}},
        DestroyCase{"ChildComponent", Target::ChildComponent, {true, true, true, false}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Handles, ReusedSlotDoesNotReviveAnOldRef) {
    test::TestApp t;
    World& w = t.world();
    GameObject& first = w.createObject("First");
    Ref<GameObject> old = first;
    Ref<HandleProbe> oldProbe = first.addComponent<HandleProbe>();
    w.destroy(first);
    // The slots are given back at the end of the frame, so it has to pass before new objects can
    // take them.
    t.frames(1);

    GameObject& second = w.createObject("Second");
    // Either the new object or its component may take the old object's slot, so both are created
    // and both are compared.
    auto& secondProbe = second.addComponent<HandleProbe>();
    // The freed slots were taken again, so only the generation tells the handles apart.
    ASSERT_TRUE(old.handle().index == second.handle().index ||
                old.handle().index == secondProbe.handle().index);
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldProbe);
    EXPECT_FALSE(old.as<GameObject>());
    EXPECT_EQ(old.get(), nullptr);
    // The index may be the same here; the handles still differ.
    EXPECT_FALSE(old == Ref<GameObject>(second));
    EXPECT_TRUE(Ref<GameObject>(second));
    EXPECT_EQ(Ref<HandleProbe>(secondProbe).get(), &secondProbe);
}

TEST(Handles, RefsOutlivingTheirWorldAreEmpty) {
    Ref<GameObject> object;
    Ref<HandleProbe> probe;
    Ref<Component> widened;
    Ref<GameObject> copied;
    {
        test::TestApp t;
        GameObject& o = t.world().createObject("Doomed");
        // The handles are declared outside the block, so they live on when the app and its world
        // are destroyed at its end.
        object = o;
        probe = o.addComponent<HandleProbe>();
        widened = probe;
        copied = object;
        t.frames(1);
        // Shows that the handles did resolve, so their being empty later is due to the world going
        // away.
        ASSERT_TRUE(object);
        ASSERT_TRUE(widened);
    }
    // The world and every object in it are freed; the handles must not reach into them.
    for (const Ref<GameObject>* r : {&object, &copied}) {
        EXPECT_FALSE(*r);
        EXPECT_EQ(r->get(), nullptr);
        EXPECT_FALSE(r->as<GameObject>());
    }
    EXPECT_FALSE(probe);
    EXPECT_EQ(widened.get(), nullptr);
    // Comparing looks at the handles themselves and does not need the object to exist.
    EXPECT_TRUE(object == copied) << "still the same handle, only empty";

    // A new world reuses the memory and slot numbers; an old handle stays empty there too.
    test::TestApp next;
    GameObject& fresh = next.world().createObject("Fresh");
    fresh.addComponent<HandleProbe>();
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(object == Ref<GameObject>(fresh));
    // After a reset the handle no longer refers to a table at all, unlike one that merely stopped
    // resolving.
    object.reset();
    EXPECT_EQ(object.table(), nullptr);
}

TEST(Handles, DestroyInUpdateLetsTheFrameFinishThenTearsDown) {
    struct Destroyer : Behaviour {
        GameObject* target = nullptr;
        void Update() {
            if (target) world().destroy(*target);
            // Cleared so that the request is made once and the pointer is not used after the
            // victim is gone.
            target = nullptr;
        }
    };
    test::TestApp t;
    auto& journal = t.world().ensureSystem<Journal>();
    // Adds the frame's phases to the journal, which places the callbacks between them.
    journal.phases = true;
    auto& destroyer = t.world().createObject("D").addComponent<Destroyer>();
    GameObject& victim = t.world().createObject("V");
    victim.addComponent<HandleProbe>();
    // Uses up a frame so that entries from creating the objects are not mixed with those of the
    // destroy.
    t.app->frame(0.001);
    journal.take();

    destroyer.target = &victim;
    t.app->frame(0.001);
    // The victim still gets its OnGUI in the frame that destroyed it; OnDisable and OnDestroy come
    // after rendering and before the end of the frame.
    EXPECT_EQ(journal.take(), (Events{"input", "afterLateUpdate", "V.OnGUI", "render",
                                      "V.OnDisable", "V.OnDestroy", "endOfFrame"}));
}

TEST(Handles, DestroyingTwiceOrParentAndChildTearsDownOnce) {
    test::TestApp t;
    auto& journal = t.world().ensureSystem<Journal>();
    World& w = t.world();
    GameObject& p = w.createObject("P");
    p.addComponent<HandleProbe>();
    GameObject& c = w.createObject("C", &p);
    c.addComponent<HandleProbe>();
    w.destroy(c);
    w.destroy(p);
    w.destroy(p);
    // `c` can still be used after its destroy, since nothing is torn down until the frame ends.
    w.destroy(*c.getComponent<HandleProbe>());
    t.frames(1);
    Events torn;
    // Both probes still draw in this frame; their OnGUI entries are dropped to leave the teardown
    // alone.
    for (const auto& e : journal.take())
        if (!e.ends_with("OnGUI")) torn.push_back(e);
    EXPECT_EQ(torn, (Events{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
    EXPECT_TRUE(w.roots().empty());
}

struct DelayCase {
    const char* name;
    bool component;
    double delay;
    float timeScale;
    int aliveAfterFrames; // of 0.25 s each
    int goneAfterFrames;
};

class DelayedDestroy : public ::testing::TestWithParam<DelayCase> {};

// The delay runs in scaled time. HalfSpeed advances 0.25 * 0.5 = 0.125 s a frame, so 15 frames
// give 1.875 s and the object is still there, while the 16th reaches 2.0 s and it goes.
TEST_P(DelayedDestroy, HappensAfterTheDelayInScaledTime) {
    const DelayCase& c = GetParam();
    test::TestApp t;
    World& w = t.world();
    GameObject& o = w.createObject("O");
    auto& probe = o.addComponent<HandleProbe>();
    Ref<GameObject> objectRef = o;
    Ref<HandleProbe> probeRef = probe;
    w.time().setTimeScale(c.timeScale);
    if (c.component)
        w.destroy(probe, c.delay);
    else
        w.destroy(o, c.delay);
    t.frames(c.aliveAfterFrames, 0.25);
    EXPECT_TRUE(probeRef);
    // Runs the remaining frames, which is one in each row, so the destroy is pinned to an exact
    // frame.
    t.frames(c.goneAfterFrames - c.aliveAfterFrames, 0.25);
    EXPECT_FALSE(probeRef);
    // The object survives just when the component alone was destroyed.
    EXPECT_EQ(static_cast<bool>(objectRef), c.component);
}

// Steps and scales are powers of two, so the sums come out exact: NearlyPaused adds 0.25 / 1024 s
// a frame and reaches 0.25 s on frame 1024.
INSTANTIATE_TEST_SUITE_P(Handles, DelayedDestroy,
                         ::testing::Values(DelayCase{"Object", false, 2.0, 1.0f, 7, 8},
                                           DelayCase{"Component", true, 1.0, 1.0f, 3, 4},
                                           DelayCase{"HalfSpeed", false, 2.0, 0.5f, 15, 16},
                                           DelayCase{"NearlyPaused", true, 0.25, 1.0f / 1024, 1023,
                                                     1024}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace gs
