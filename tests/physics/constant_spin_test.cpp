#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(ConstantSpin, TurnsAtItsSpeedInScaledTimeWhileEnabled) {
    struct Case {
        const char* name;
        bool enabled;
        float timeScale;
        float expectedYaw; // after one second of frames
    };
    for (Case c :
         {Case{"on", true, 1, 90}, Case{"slowed", true, 0.5f, 45}, Case{"off", false, 1, 0}}) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        GameObject& o = t.world().createObject("Fan");
        auto& spin = o.addComponent<ConstantSpin>();
        spin.degreesPerSecond = {0, 90, 0};
        spin.setEnabled(c.enabled);
        t.world().time().setTimeScale(c.timeScale);
        t.run(1.0);
        EXPECT_NEAR(o.transform().eulerAngles().y, c.expectedYaw, 0.01f);
        EXPECT_NEAR(o.transform().eulerAngles().x, 0, 0.01f);
    }
}

TEST(ConstantSpin, WorldSpaceTurnsAboutTheWorldAxisOfATiltedObject) {
    test::TestApp t;
    GameObject& o = t.world().createObject("Sign");
    o.transform().setEulerAngles({90, 0, 0}); // its local y now lies along world -z
    auto& spin = o.addComponent<ConstantSpin>();
    spin.degreesPerSecond = {0, 90, 0};
    spin.worldSpace = true;
    t.run(1.0);
    // Turned a quarter about world up: its forward, once straight down, is still down.
    Vec3 f = o.transform().forward();
    EXPECT_NEAR(f.y, -1, 1e-3f);
    Vec3 up = o.transform().up();
    EXPECT_NEAR(up.x, 1, 1e-3f); // up was +z after the tilt
}

} // namespace
} // namespace gs
