// Walkers keeping apart: a step into another walker is not taken, one away from it is, and
// walkers of any width find each other.

#include "platform/nav_mesh_agent.h"
#include "platform/world.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(Crowd, AStepDeeperIntoAnotherWalkerIsNotTaken) {
    struct Case {
        const char* name;
        float standing, walking; // radii
        float apart;             // metres between them before the step, along x
        float step;              // along x, towards the other when negative
        bool taken;
    };
    const Case cases[] = {
        {"far apart", 0.5f, 0.5f, 3, -0.1f, true},
        {"into the other", 0.5f, 0.5f, 1.05f, -0.1f, false},
        {"away from the other", 0.5f, 0.5f, 0.9f, 0.1f, true},
        {"a wide walker meets a narrow one", 0.5f, 3, 3.55f, -0.1f, false},
        {"a narrow walker meets a wide one", 3, 0.5f, 3.55f, -0.1f, false},
        {"two wide walkers", 3.5f, 3.5f, 7.05f, -0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        World& w = t.world();
        GameObject& standing = w.createObject("Standing");
        GameObject& walking = w.createObject("Walking");
        Vec3 still{0, 0, 0};
        Navigation::keepApart(w, standing, still, still, c.standing);
        t.frames(1); // the standing walker is filed in the crowd
        Navigation::keepApart(w, standing, still, still, c.standing);
        Vec3 from{c.apart, 0, 0}, to{c.apart + c.step, 0, 0};
        Vec3 got = Navigation::keepApart(w, walking, from, to, c.walking);
        EXPECT_EQ(got.x, c.taken ? to.x : from.x);
    }
}

} // namespace
} // namespace gs
