// Finding objects by name, tag and path, and components up and down a hierarchy.

#include "platform/describe.h"
#include "runtime/world_impl.h"
#include "support/test_app.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace gs {
namespace {

// Changes names, tags, active state and parents, and checks which object or component each search
// then returns. The Lookups tests share a fixture with a new world per test and apply changes one
// after another, so later expectations rest on earlier steps. ComponentLookups builds one fixed
// tree per table row and searches it up or down for a Marker. This helper turns a list of objects
// into strings such as "Enemy@3", so order and tag are compared together and a mismatch is
// readable.
std::vector<std::string> labels(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects)
        out.push_back(o->tag() + "@" + std::to_string(o->creationOrder()));
    return out;
}

class Lookups : public ::testing::Test {
protected:
    test::TestApp t;
    // Refers to the world inside t, so it must be declared after t.
    World& w = t.world();
};

TEST_F(Lookups, FirstActiveByNameIsTheEarliestCreatedThroughRenamesAndDeactivation) {
    GameObject& e1 = w.createObject("Enemy");
    GameObject& e2 = w.createObject("Enemy");
    GameObject& e3 = w.createObject("Enemy");
    GameObject& hidden = w.createObject("Hidden");
    hidden.setActive(false);
    // A template of the same name is never found.
    worldImpl(w).create("Enemy", nullptr, true);

    struct Step {
        const char* what;
        std::function<void()> act;
        GameObject* expected;
    };
    // Each step builds on the state left by those before it, so the order of rows matters. For
    // example, when e1 is renamed away, e2 is still under the inactive Hidden, which leaves e3.
    const Step steps[] = {
        {"all active", [] {}, &e1},
        {"first deactivated", [&] { e1.setActive(false); }, &e2},
        {"second under an inactive parent", [&] { e2.setParent(&hidden); }, &e3},
        {"first active again", [&] { e1.setActive(true); }, &e1},
        {"first renamed away", [&] { e1.setName("Boss"); }, &e3},
        {"first renamed back", [&] { e1.setName("Enemy"); }, &e1},
        {"parent of second activated, first off",
         [&] {
             // Activating the parent makes e2 findable again without touching e2 itself.
             hidden.setActive(true);
             e1.setActive(false);
         },
         &e2},
        {"second renamed away and back",
         [&] {
             // Going back to an old name must not put e2 behind e3: creation order decides, not
             // the time of naming.
             e2.setName("X");
             e2.setName("Enemy");
         },
         &e2},
        {"all inactive",
         [&] {
             // Hidden takes e2 down with it, and e1 has been off since two steps ago.
             hidden.setActive(false);
             e3.setActive(false);
         },
         nullptr},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(w.find("Enemy"), s.expected) << s.what;
    }
    // e1 held this name for one step only.
    EXPECT_EQ(w.find("Boss"), nullptr);
    EXPECT_EQ(w.find("Nobody"), nullptr);
}

TEST_F(Lookups, ByTagInCreationOrderThroughRetagsAndDestroys) {
    std::vector<GameObject*> o;
    for (int i = 0; i < 5; ++i) {
        o.push_back(&w.createObject("O" + std::to_string(i)));
        // Even indexes become enemies. Creation order counts from 1, so o[0], o[2] and o[4] show
        // as Enemy@1, Enemy@3 and Enemy@5.
        o.back()->setTag(i % 2 ? "Pickup" : "Enemy");
    }
    EXPECT_EQ(labels(w.findAllWithTag("Enemy")),
              (std::vector<std::string>{"Enemy@1", "Enemy@3", "Enemy@5"}));
    EXPECT_EQ(w.findWithTag("Pickup"), o[1]);

    // o[0] leaves the tag and returns after o[1] has joined, so a list kept in order of tagging
    // would put Enemy@2 first.
    o[0]->setTag("Untagged");
    o[1]->setTag("Enemy");
    o[0]->setTag("Enemy");
    o[3]->setActive(false);
    EXPECT_EQ(labels(w.findAllWithTag("Enemy")),
              (std::vector<std::string>{"Enemy@1", "Enemy@2", "Enemy@3", "Enemy@5"}))
        << "retagging keeps creation order";
    EXPECT_EQ(w.findWithTag("Enemy"), o[0]);
    EXPECT_EQ(w.findWithTag("Pickup"), nullptr) << "the only other pickup is inactive";
    EXPECT_TRUE(o[0]->compareTag("Enemy"));

    w.destroy(*o[0]);
    EXPECT_EQ(w.findWithTag("Enemy"), o[0]) << "still there until the end of the frame";
    // Ends the frame, which is when the destroyed object leaves the lookups. Of the four enemies
    // o[1], o[2] and o[4] remain.
    t.frames(1);
    EXPECT_EQ(w.findWithTag("Enemy"), o[1]);
    EXPECT_EQ(w.findAllWithTag("Enemy").size(), 3u);
    EXPECT_TRUE(w.findAllWithTag("Nothing").empty());
}

TEST_F(Lookups, ByPathFindsInactiveObjectsButNotTemplates) {
    GameObject& canvas = w.createObject("Canvas");
    GameObject& panel = w.createObject("Panel", &canvas);
    GameObject& button = w.createObject("Button", &panel);
    panel.setActive(false);
    // A template tree with the same names as the real one, which a path search must pass over.
    GameObject& tmpl = worldImpl(w).create("Canvas", nullptr, true);
    worldImpl(w).create("Panel", &tmpl, true);

    EXPECT_EQ(w.findByPath("Canvas/Panel/Button"), &button);
    EXPECT_EQ(button.path(), "Canvas/Panel/Button");
    // The path is relative to canvas, so it leaves out the name "Canvas".
    EXPECT_EQ(canvas.findChild("Panel/Button"), &button);
    EXPECT_EQ(w.findByPath("Canvas/Nothing"), nullptr);
    EXPECT_EQ(w.findByPath("Panel"), nullptr) << "paths start at a root";
    EXPECT_EQ(&button.root(), &canvas);
}

struct Marker : Component {};

// One row of the search table: how the tree is set up, where the search starts and what it should
// find.
struct ComponentSearch {
    const char* name;
    std::vector<const char*> marked;   // objects that carry a Marker
    std::vector<const char*> inactive; // objects switched off
    const char* from;
    bool inParent; // getComponentInParent, else getComponentInChildren
    // Used only when searching children; the parent search takes no such argument.
    bool includeInactive;
    const char* expected; // the object whose Marker is found, or nullptr
};

class ComponentLookups : public ::testing::TestWithParam<ComponentSearch> {};

// Root { A { A1 }, B { B1 } }
TEST_P(ComponentLookups, FindsTheNearestMarker) {
    const ComponentSearch& c = GetParam();
    test::TestApp t;
    World& w = t.world();
    std::map<std::string, GameObject*> by;
    by["Root"] = &w.createObject("Root");
    by["A"] = &w.createObject("A", by["Root"]);
    by["A1"] = &w.createObject("A1", by["A"]);
    by["B"] = &w.createObject("B", by["Root"]);
    by["B1"] = &w.createObject("B1", by["B"]);
    // Markers go on while every object is still active, and switching off comes after.
    for (const char* n : c.marked)
        by[n]->addComponent<Marker>();
    for (const char* n : c.inactive)
        by[n]->setActive(false);

    GameObject& from = *by[c.from];
    Marker* found = c.inParent ? from.getComponentInParent<Marker>()
                               : from.getComponentInChildren<Marker>(c.includeInactive);
    if (!c.expected) {
        EXPECT_EQ(found, nullptr);
    } else {
        // Stops here on null, before found is used below.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->gameObject().name(), c.expected);
    }
}

// Both searches begin with the starting object itself. The downward one is depth first, so with
// markers on B and A1 it finds A1, though B is closer to Root. With A off, A1 counts as inactive
// too and B1 is found, unless inactive objects are included. Switching Root off hides the whole
// tree in the same way. The last argument names each case after its row, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lookups, ComponentLookups,
    ::testing::Values(
        ComponentSearch{"ParentSelf", {"A1", "A"}, {}, "A1", true, false, "A1"},
        ComponentSearch{"ParentNearest", {"Root", "A"}, {}, "A1", true, false, "A"},
        ComponentSearch{"ParentGrandparent", {"Root"}, {}, "A1", true, false, "Root"},
        ComponentSearch{"ParentNone", {"B"}, {}, "A1", true, false, nullptr},
        ComponentSearch{"ChildrenSelf", {"Root", "A1"}, {}, "Root", false, false, "Root"},
        ComponentSearch{"ChildrenDepthFirst", {"B", "A1"}, {}, "Root", false, false, "A1"},
        ComponentSearch{"ChildrenSkipInactive", {"B1", "A1"}, {"A"}, "Root", false, false, "B1"},
        ComponentSearch{"ChildrenIncludeInactive", {"B1", "A1"}, {"A"}, "Root", false, true, "A1"},
        ComponentSearch{"ChildrenInactiveSelf", {"Root"}, {"Root"}, "Root", false, false, nullptr},
        ComponentSearch{
            "ChildrenInactiveSelfIncluded", {"B1"}, {"Root"}, "Root", false, true, "B1"},
        ComponentSearch{"ChildrenNone", {"Root"}, {}, "A", false, false, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace gs
