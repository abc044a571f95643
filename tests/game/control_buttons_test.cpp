#include "flow/control_buttons.h"
#include "platform/input.h"
#include "support/test_app.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace gs {
namespace {

// Buttons that count their taps, and the controls' presses that should tap them.
struct ControlButtonsTest : ::testing::Test {
    test::TestApp t;
    ControlButtons& keys = t.world().createObject("Keys").addComponent<ControlButtons>();
    std::map<std::string, int> taps;

    Button& button(const std::string& name) {
        auto& b = t.world().createObject(name).addComponent<Button>();
        b.addListener([this, name] { ++taps[name]; });
        return b;
    }
    void press(bool fire, int power = 0) {
        Controls c;
        c.fire.held = c.fire.pressed = fire;
        if (power > 0) c.powers[power - 1].held = c.powers[power - 1].pressed = true;
        Input::of(t.world()).setControls(c);
        t.frames(1);
    }
};

TEST_F(ControlButtonsTest, FireTapsTheFirstButtonThatTakesIt) {
    Button& robotFire = button("FireButton");
    Button& carFire = button("CarFire");
    keys.fire = {robotFire, carFire};
    press(true);
    EXPECT_EQ(taps["FireButton"], 1);
    EXPECT_EQ(taps["CarFire"], 0);

    robotFire.gameObject().setActive(false); // in the car: only the car's gun shows
    press(true);
    carFire.interactable = false; // neither takes a tap
    press(true);
    EXPECT_EQ(taps["FireButton"], 1);
    EXPECT_EQ(taps["CarFire"], 1);

    carFire.interactable = true;
    Controls held;
    held.fire.held = true; // held, not pressed this frame
    Input::of(t.world()).setControls(held);
    t.frames(1);
    EXPECT_EQ(taps["CarFire"], 1) << "holding fire is one shot";
}

TEST_F(ControlButtonsTest, PowerNTapsTheNthPowerButtonOnShow) {
    std::vector<Ref<Button>> all;
    for (int i = 1; i <= 4; ++i)
        all.push_back(button("Power_" + std::to_string(i)));
    all[0]->gameObject().setActive(false); // the buttons of robot 1 show: Power_3, Power_4
    all[1]->setEnabled(false);
    keys.powers = all;

    press(false, 1);
    press(false, 2);
    press(false, 2);
    press(false, 3); // a third power has no button on show
    EXPECT_EQ(taps["Power_1"] + taps["Power_2"], 0);
    EXPECT_EQ(taps["Power_3"], 1);
    EXPECT_EQ(taps["Power_4"], 2);

    t.world().destroy(all[2]->gameObject()); // a button gone is skipped
    t.frames(1);
    press(false, 1);
    EXPECT_EQ(taps["Power_4"], 3);
}

} // namespace
} // namespace gs
