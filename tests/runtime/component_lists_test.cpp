// The world's per-type component lists and its system lookups, against a walk of the world.

#include "platform/describe.h"
#include "support/test_app.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace gs {
namespace {

// The two differ in type alone. With both on the same objects, a list that mixed types up would
// come out too long.
struct Listed : Behaviour {};
struct Other : Behaviour {};

// What componentsOf<Listed> must hold: enabled ones on active objects, in creation order.
std::vector<std::string> walked(World& w) {
    // Works out the answer the slow way, from the tree itself, so it shares nothing with the lists
    // under test.
    std::vector<Component*> found;
    // Serves as a stack: an object is taken from the end and its children are put there.
    std::vector<GameObject*> open = w.roots();
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        // Leaving here also skips the children, which are never put on the stack, so a whole
        // branch under an inactive object is left out.
        if (!o->activeInHierarchy()) continue;
        for (Listed* c : o->getComponents<Listed>())
            if (c->enabled()) found.push_back(c);
        open.insert(open.end(), o->children().begin(), o->children().end());
    }
    // The stack yields objects in an order of its own, so the result is sorted into the order the
    // lists promise.
    std::sort(found.begin(), found.end(),
              [](Component* a, Component* b) { return a->creationOrder() < b->creationOrder(); });
    std::vector<std::string> out;
    // One name per component, not per object: an object with two enabled ones appears twice.
    for (Component* c : found)
        out.push_back(c->gameObject().name());
    return out;
}

std::vector<std::string> listed(World& w) {
    std::vector<std::string> out;
    for (Listed* c : w.componentsOf<Listed>())
        out.push_back(c->gameObject().name());
    return out;
}

using Objects = std::map<std::string, GameObject*>;
using Step = void (*)(World&, Objects&);

// The name becomes part of the test's name, so it has to be made of letters, digits and
// underscores.
struct ListCase {
    const char* name;
    Step step;
};

// Root { A { A1 }, B }, C; each carries a Listed (B one more, switched off) and an Other.
class ComponentLists : public ::testing::TestWithParam<ListCase> {
protected:
    // Parents come before their children in the list, as each is looked up by name. A parent not
    // made yet would be found as null, and the object would become a root.
    void build(World& w) {
        for (auto [name, parent] :
             {std::pair{"Root", ""}, {"A", "Root"}, {"A1", "A"}, {"B", "Root"}, {"C", ""}}) {
            GameObject& o = w.createObject(name, *parent ? by[parent] : nullptr);
            by[name] = &o;
            o.addComponent<Other>();
            o.addComponent<Listed>();
        }
        by["B"]->addComponent<Listed>().setEnabled(false);
    }
    // Points into the world of the current round, so it has to be emptied before the next round
    // builds a new one.
    Objects by;
};

TEST_P(ComponentLists, MatchAWalkWhetherAskedBeforeOrAfterTheChange) {
    // The first round asks for the list before the change, so it has to be kept up to date through
    // it. The second asks afterwards, so the list has to be built right from the changed world.
    for (bool askedFirst : {true, false}) {
        SCOPED_TRACE(askedFirst ? "list kept through the change" : "list started after it");
        test::TestApp t;
        World& w = t.world();
        build(w);
        if (askedFirst) {
            ASSERT_EQ(listed(w), walked(w));
        }
        GetParam().step(w, by);
        // Checked twice, as a destroyed object may still be in the world now and be gone after the
        // frame. Both times the list has to agree with the walk.
        EXPECT_EQ(listed(w), walked(w));
        t.frames(1); // deferred destroys happen here
        EXPECT_EQ(listed(w), walked(w));
        by.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, ComponentLists,
    ::testing::Values(
        ListCase{"Nothing", [](World&, Objects&) {}},
        ListCase{"DeactivateParent", [](World&, Objects& by) { by["A"]->setActive(false); }},
        ListCase{"DeactivateAndBack",
                 [](World&, Objects& by) {
                     by["Root"]->setActive(false);
                     by["A"]->setActive(false);
                     by["Root"]->setActive(true);
                 }},
        ListCase{"DisableOneEnableTheOther",
                 [](World&, Objects& by) {
                     // Holds the disabled component too, in the order added: the first was on and
                     // the second off, and the step swaps them.
                     auto list = by["B"]->getComponents<Listed>();
                     list[0]->setEnabled(false);
                     list[1]->setEnabled(true);
                 }},
        ListCase{"ReparentUnderInactive",
                 [](World&, Objects& by) {
                     by["B"]->setActive(false);
                     by["C"]->setParent(by["B"]);
                 }},
        ListCase{"AddLaterToAnEarlyObject",
                 [](World& w, Objects& by) {
                     by["Root"]->addComponent<Listed>();
                     // The second one on Root is newer than the one on C, so the names should read
                     // Root, A, A1, B, C, Root, D: order of creation, not of the tree.
                     w.createObject("D", by["A1"]).addComponent<Listed>();
                 }},
        ListCase{"DestroyObjectAndComponent",
                 [](World& w, Objects& by) {
                     w.destroy(*by["A"]);
                     w.destroy(*by["C"]->getComponent<Listed>());
                 }},
        ListCase{"Instantiate", [](World& w, Objects& by) { w.instantiate(*by["A"], by["C"]); }}),
    [](const auto& p) { return std::string(p.param.name); });

struct Third : Behaviour {};
struct Fourth : Behaviour {};

TEST(ComponentListsHeld, StayValidWhileListsOfOtherTypesAreStarted) {
    test::TestApp t;
    World& w = t.world();
    w.createObject("A").addComponent<Listed>();
    // What is held follows later changes and is no snapshot: it has one entry now and two once B
    // is made. Starting lists for three other types in between must not move or drop what it
    // refers to.
    auto held = w.componentsOf<Listed>();
    w.componentsOf<Other>();
    w.componentsOf<Third>();
    w.componentsOf<Fourth>();
    w.createObject("B").addComponent<Listed>();
    EXPECT_EQ(held.size(), 2u);
    EXPECT_EQ(listed(w), (std::vector<std::string>{"A", "B"}));
}

struct BaseSystem : WorldSystem {};
struct DerivedSystem : BaseSystem {};
struct UnrelatedSystem : WorldSystem {};

TEST(SystemLookups, FindDerivedSystemsAndSeeSystemsAddedLater) {
    test::TestApp t;
    World& w = t.world();
    EXPECT_EQ(w.system<BaseSystem>(), nullptr);
    // The second lookup may be answered from memory, and that memory must not outlast the system
    // added next.
    EXPECT_EQ(w.system<BaseSystem>(), nullptr) << "a remembered miss stays a miss";
    auto& derived = w.ensureSystem<DerivedSystem>();
    EXPECT_EQ(w.system<BaseSystem>(), &derived) << "added after a miss was remembered";
    EXPECT_EQ(w.system<DerivedSystem>(), &derived);
    EXPECT_EQ(w.system<UnrelatedSystem>(), nullptr);
    auto& unrelated = w.ensureSystem<UnrelatedSystem>();
    EXPECT_EQ(w.system<UnrelatedSystem>(), &unrelated);
    EXPECT_EQ(w.system<BaseSystem>(), &derived);
    // A derived system already counts as the base one, so ensureSystem hands it back and makes
    // nothing new.
    EXPECT_EQ(&w.ensureSystem<BaseSystem>(), &derived) << "no second one";

    test::TestApp other; // lookups are per world
    EXPECT_EQ(other.world().system<DerivedSystem>(), nullptr);
}

} // namespace
} // namespace gs
