// Local and world poses through a hierarchy, re-parenting, and the Euler angle helpers.

#include "platform/describe.h"
#include "support/test_app.h"

#include <cmath>
#include <gtest/gtest.h>

namespace gs {
namespace {

// The tolerance holds for each coordinate by itself, not for the distance between the points.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation: both turn the three axes alike.
void expectSameRotation(Quat actual, Quat expected, float tolerance = 1e-4f) {
    // The four numbers of the quaternions are not compared, because q and -q are the same rotation
    // and would look different.
    for (Vec3 axis : {Vec3::forward(), Vec3::up(), Vec3::right()})
        expectNear(actual * axis, expected * axis, tolerance);
}

// Angles in degrees, compared around the circle.
void expectAngles(Vec3 actual, Vec3 expected, float tolerance) {
    // The remainder drops whole turns, and the shorter way round is taken. For 359.99 and 0.01 the
    // difference is 359.98, and the gap is 360 - 359.98 = 0.02.
    auto gap = [](float a, float b) {
        float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(d, 360.0f - d);
    };
    EXPECT_LE(gap(actual.x, expected.x), tolerance) << actual.x << " vs " << expected.x;
    EXPECT_LE(gap(actual.y, expected.y), tolerance) << actual.y << " vs " << expected.y;
    EXPECT_LE(gap(actual.z, expected.z), tolerance) << actual.z << " vs " << expected.z;
}

// Checks that a child's local values pass through scale, then rotation, then position of the
// parent, and that the world setters undo those steps.
TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
    test::TestApp t;
    World& w = t.world();
    GameObject& parent = w.createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = w.createObject("Child", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    GameObject& grandchild = w.createObject("Grandchild", &child);
    grandchild.transform().setLocalPosition({0, 0, 1});
    grandchild.transform().setLocalEulerAngles({90, 0, 0});

    Transform& c = child.transform();
    // The local (1, 0, 0) doubles to (2, 0, 0), the quarter turn about Y makes it (0, 0, -2), and
    // the parent's place gives (10, 0, -2).
    expectNear(c.position(), {10, 0, -2});
    expectNear(c.forward(), {1, 0, 0});
    expectNear(c.right(), {0, 0, -1});
    expectNear(c.lossyScale(), {2, 2, 2});
    // Two levels down, (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), and is added to the child's
    // (10, 0, -2).
    expectNear(grandchild.transform().position(), {12, 0, -2});
    // The pitch of 90 points forward straight down, and a turn about Y leaves that direction as it
    // is.
    expectNear(grandchild.transform().forward(), {0, -1, 0});
    // Scale counts for points too: a height of 1 becomes 2. The inverse on the next line must
    // halve it again.
    expectNear(parent.transform().transformPoint({0, 1, 0}), {10, 2, 0});
    expectNear(parent.transform().inverseTransformPoint({10, 2, 0}), {0, 1, 0});

    // A world position is turned into a local one: the offset (0, 0, -4) turned back is (4, 0, 0),
    // and halved it is (2, 0, 0).
    c.setPosition({10, 0, -4});
    expectNear(c.localPosition(), {2, 0, 0});
    // To stand unturned in the world under a parent turned by 90, the child needs -90 of its own.
    // The grandchild then shows just its local pitch.
    c.setRotation(Quat::identity());
    expectSameRotation(c.localRotation(), Quat::euler(0, -90, 0));
    expectSameRotation(grandchild.transform().rotation(), Quat::euler(90, 0, 0));

    // The step is one unit in the world: the parent's scale of 2 does not stretch it to 2. The
    // child is unturned here, so its own axes and the world's agree.
    c.translate({0, 1, 0});
    expectNear(c.position(), {10, 1, -4});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    struct Case {
        bool keepWorldPose;
        Quat rotation; // world rotation after re-parenting
    };
    const Vec3 start{5, 5, 5};
    const Quat turned = Quat::euler(0, 45, 0);
    // With the local pose kept, the parent's 180 is added to the object's 45, which gives 225.
    for (const Case& c : {Case{true, turned}, Case{false, Quat::euler(0, 225, 0)}}) {
        SCOPED_TRACE(c.keepWorldPose);
        test::TestApp t;
        World& w = t.world();
        GameObject& parent = w.createObject("Parent");
        parent.transform().setPosition({3, 3, 3});
        parent.transform().setEulerAngles({0, 180, 0});
        // Created after its new parent, so that its place among the roots shows too.
        GameObject& o = w.createObject("O");
        // The object is still a root here, so these world values are its local values as well. The
        // second case relies on that.
        o.transform().setPosition(start);
        o.transform().setRotation(turned);

        o.setParent(&parent, c.keepWorldPose);
        EXPECT_EQ(o.parent(), &parent);
        // A child must leave the list of roots, or it would be counted twice in the hierarchy.
        EXPECT_EQ(w.roots().size(), 1u);
        EXPECT_EQ(w.findByPath("Parent/O"), &o);
        // Rotating the parent half a turn about its own place moves the kept local offset.
        Vec3 expected = c.keepWorldPose ? start : Vec3{3 - 5, 3 + 5, 3 - 5};
        expectNear(o.transform().position(), expected);
        expectSameRotation(o.transform().rotation(), c.rotation);

        // Read before the release, since the two cases have left the object in different places.
        Vec3 before = o.transform().position();
        o.setParent(nullptr, true);
        expectNear(o.transform().position(), before);
        // An assertion, because the next line reads the second root by index.
        ASSERT_EQ(w.roots().size(), 2u);
        EXPECT_EQ(w.roots()[1], &o) << "roots stay in creation order";

        // The object goes back under the parent first, so that the next call asks for a loop. That
        // call must leave the parent a root.
        o.setParent(&parent, true);
        parent.setParent(&o, true);
        EXPECT_EQ(parent.parent(), nullptr) << "a parent cannot become its child's child";
    }
}

struct EulerCase {
    Vec3 angles;
    Vec3 canonical; // what eulerAngles() gives back, each in [0, 360)
    // A zero vector here means that the case gives no axes, and then neither forward nor up is
    // checked.
    Vec3 forward;
    Vec3 up;
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAngles, RoundTripAndTurnTheAxes) {
    const EulerCase& c = GetParam();
    Quat q = Quat::euler(c.angles);
    Vec3 back = q.eulerAngles();
    expectAngles(back, c.canonical, 0.01f);
    // The range needs its own check, because expectAngles compares around the circle and would
    // accept 360 in place of 0.
    for (float a : {back.x, back.y, back.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    // The angles may come back different and still mean the same turn: {135, 0, 0} returns as {45,
    // 180, 180}.
    expectSameRotation(Quat::euler(back), q, 2e-3f);
    if (length(c.forward) > 0) {
        expectNear(q * Vec3::forward(), c.forward);
        expectNear(q * Vec3::up(), c.up);
    }

    test::TestApp t;
    Transform& tr = t.world().createObject("O").transform();
    // The object has no parent, so its local and its world angles must agree.
    tr.setLocalEulerAngles(c.angles);
    expectAngles(tr.localEulerAngles(), c.canonical, 0.01f);
    expectAngles(tr.eulerAngles(), c.canonical, 0.01f);
}

// The rows at a pitch of 90 or -90 show how roll joins yaw: looking down it is subtracted, 30 - 20
// = 10, and looking up it is added, 30 + 20 = 50.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerAngles,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                      EulerCase{{0, 90, 0}, {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      EulerCase{{90, 0, 0}, {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                      EulerCase{{0, 0, 90}, {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                      // Z first, then X, then Y.
                      EulerCase{{0, 90, 90}, {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
                      EulerCase{{90, 90, 0}, {90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}, {}, {}},
                      EulerCase{{350, 10, 270}, {350, 10, 270}, {}, {}},
                      EulerCase{{-30, 0, 0}, {330, 0, 0}, {}, {}},
                      EulerCase{{0, -90, 0}, {0, 270, 0}, {-1, 0, 0}, {0, 1, 0}},
                      EulerCase{{0, 720, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                      EulerCase{{135, 0, 0}, {45, 180, 180}, {}, {}},
                      // Straight up or down, yaw and roll are one turn and all of it goes to yaw.
                      EulerCase{{90, 30, 20}, {90, 10, 0}, {}, {}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}, {}, {}},
                      // Close to straight up, yaw and roll stay apart.
                      EulerCase{{89.5f, 30, 170}, {89.5f, 30, 170}, {}, {}},
                      EulerCase{{-89.9f, 30, 20}, {270.1f, 30, 20}, {}, {}}),
    [](const auto& p) {
        // Builds a test name from the angles, which must differ from row to row. Signs and points
        // are not allowed in such names, so {-30, 0, 0} becomes "m30_0_0".
        std::string name;
        for (float a : {p.param.angles.x, p.param.angles.y, p.param.angles.z}) {
            std::string n = std::to_string(a);
            // to_string writes six decimals, so the cut stops at the point at the latest:
            // "10.000000" becomes "10." and keeps the zero of its ten.
            n.erase(n.find_last_not_of('0') + 1);
            if (n.back() == '.') n.pop_back();
            for (char& ch : n)
                ch = ch == '-' ? 'm' : ch == '.' ? 'p' : ch;
            name += (name.empty() ? "" : "_") + n;
        }
        return name;
    });

} // namespace
} // namespace gs
