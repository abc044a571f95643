/*
 * Tests the change between robot, car and bus. Bodies builds one of each with cameras, controls
 * and portraits, and switches the Transformation on once its fields are set. A test presses a turn
 * such as RobotToCar, which changes vehicleNumber and the health at once, then runs the clock
 * until the delayed hand-over has swapped bodies and cameras. A return press moves the robot back
 * straight away and gives back its controls after a delay. Since presses during a hand-over are
 * ignored, tests wait about 1.2 s before pressing again.
 */
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/player_controller.h"
#include "platform/vehicle_controller.h"
#include "platform/vehicle_follow_camera.h"
#include "support/test_app.h"
#include "vehicles/transformation.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// One robot with its car and bus, and the cameras and controls the transformation hands over.
struct Bodies {
    // The real content folder is needed because the transform effect is looked up there as a
    // template.
    test::TestApp t{std::filesystem::path(GS_SOURCE_DIR) / "content"};
    World& w = t.world();
    GameObject& robot = w.createObject("Robot");
    PlayerController& robotHealth = robot.addComponent<PlayerController>();
    GameObject& car = w.createObject("Car");
    CarController& carHealth = car.addComponent<CarController>();
    GameObject& bus = w.createObject("Bus");
    BusController& busHealth = bus.addComponent<BusController>();
    GameObject& holder = w.createObject("Transformation");
    Transformation* tf = nullptr;

    // robotMax lets the robot hold more health than a vehicle can take.
    explicit Bodies(int robotMax = 100) {
        robot.setTag("Player");
        robot.addComponent<Animator>();
        robotHealth.maxHealth = robotMax;
        w.createObject("car_position", &robot).setTag("car_position");
        w.createObject("Marker", &robot).setTag("follow_this");
        car.setActive(false);
        bus.setActive(false);
        // Off while the component is added and its fields are filled, so that it starts only at
        // the switch-on below, with complete lists.
        holder.setActive(false);
        tf = &holder.addComponent<Transformation>();
        tf->RobotList = {robot.ref()};
        tf->CarList = {car.ref()};
        tf->BusList = {bus.ref()};
        tf->MiniMapUnTagList = {robot.findChild("Marker")->ref()};
        tf->RobotCamera = &w.createObject("RobotCamera");
        tf->RobotInput = &w.createObject("RobotInput");
        // Each vehicle gets its own follow camera, off to begin with, since the robot is the body
        // in play.
        for (auto* camera : {&tf->VehicleCamera_car, &tf->VehicleCamera_bus}) {
            GameObject& o = w.createObject("VehicleCamera");
            o.addComponent<VehicleFollowCamera>();
            o.setActive(false);
            *camera = &o;
        }
        tf->PlayerProfile_car = {&w.createObject("CarProfile")};
        tf->PlayerProfile_bus = {&w.createObject("BusProfile")};
        tf->sound_of_transform = &w.createObject("Sound").addComponent<AudioSource>();
        tf->Transformation_effect = w.findTemplate("TransformEffect");
        holder.setActive(true);
        t.run(0.2); // the car_position marker is found 0.1 s after start
    }
};

// Going into a vehicle drops the fraction and limits the result to 100: 57.9 becomes 57, and 150
// of 200 becomes 100. A robot at 0.5 gives a vehicle with 0 health, which counts as dead. The way
// back carries the vehicle's number, so the 50 above the limit are lost.
TEST(Transformation, HealthCarriesOverTruncatedAndClamped) {
    struct Case {
        int robotMax;
        float robotHealth;
        float inVehicle;
        bool vehicleDead;
        float backOnFoot;
    } cases[] = {
        {100, 57.9f, 57, false, 57},
        {100, 0.5f, 0, true, 0},
        {200, 150, 100, false, 100}, // the excess is not carried back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.robotHealth);
        for (bool bus : {false, true}) {
            Bodies b(c.robotMax);
            b.robotHealth.setHealth(static_cast<int>(c.robotHealth));
            // setHealth was given a whole number; this puts the fraction back, so the truncation
            // seen below is done by the turn itself.
            b.robotHealth.setCurrentHealth(c.robotHealth);
            CharacterHealth& vehicle = bus ? static_cast<CharacterHealth&>(b.busHealth)
                                           : static_cast<CharacterHealth&>(b.carHealth);
            bus ? b.tf->RobotToBus() : b.tf->RobotToCar();
            // Checked before the clock moves: the health is handed over by the press, not when the
            // vehicle arrives.
            EXPECT_FLOAT_EQ(vehicle.currentHealth(), c.inVehicle);
            EXPECT_EQ(vehicle.isDead(), c.vehicleDead);
            // The turn has to be complete, because a return pressed during it would be ignored.
            b.t.run(1.2);
            bus ? b.tf->BusToRobot() : b.tf->CarToRobot();
            EXPECT_FLOAT_EQ(b.robotHealth.currentHealth(), c.backOnFoot);
        }
    }
}

TEST(Transformation, TheRobotComesBackUprightWhereTheVehicleLies) {
    for (bool bus : {false, true}) {
        SCOPED_TRACE(bus ? "bus" : "car");
        Bodies b;
        bus ? b.tf->RobotToBus() : b.tf->RobotToCar();
        b.t.run(1.2);
        GameObject& vehicle = bus ? b.bus : b.car;
        ASSERT_TRUE(vehicle.activeSelf());
        EXPECT_TRUE(b.robot.activeSelf()); // parked, never switched off
        // While a vehicle is in play the robot stands parked far off at z 700.
        EXPECT_NEAR(distance(b.robot.transform().position(), {0, 0, 700}), 0, 1e-4);
        vehicle.transform().setPosition({4, 0.5f, 7});
        // Of the three angles only the heading may pass to the robot; copying the pitch of 20 or
        // the roll of 90 would leave it lying down.
        vehicle.transform().setEulerAngles({20, 30, 90}); // pitched and on its side
        bus ? b.tf->BusToRobot() : b.tf->CarToRobot();
        EXPECT_EQ(Transformation::vehicleNumber, 0);
        EXPECT_FALSE(vehicle.activeSelf());
        EXPECT_NEAR(distance(b.robot.transform().position(), {4, 0.5f, 7}), 0, 1e-4);
        Vec3 up = b.robot.transform().up();
        EXPECT_NEAR(up.y, 1, 1e-4);
        Vec3 forward = b.robot.transform().forward();
        Vec3 vehicleForward = vehicle.transform().forward();
        EXPECT_NEAR(forward.y, 0, 1e-4);
        // Same heading on the ground as the vehicle's.
        EXPECT_NEAR(forward.x * vehicleForward.z - forward.z * vehicleForward.x, 0, 1e-3);
        // The cross product above is also zero for opposite headings, so the positive dot product
        // is needed to rule out a robot facing backwards.
        EXPECT_GT(forward.x * vehicleForward.x + forward.z * vehicleForward.z, 0);
    }
}

// A turn in progress ignores every further press until it has handed over: a return pressed
// before the vehicle has arrived would otherwise park the robot with its controls on.
TEST(Transformation, PressesDuringAHandOverAreIgnored) {
    for (bool bus : {false, true}) {
        SCOPED_TRACE(bus ? "bus" : "car");
        Bodies b;
        GameObject& vehicle = bus ? b.bus : b.car;
        bus ? b.tf->RobotToBus() : b.tf->RobotToCar();
        // Half a second is inside the hand-over, which is over by 1.2 s in total.
        b.t.run(0.5);
        EXPECT_TRUE(b.tf->handingOver());
        bus ? b.tf->BusToRobot() : b.tf->CarToRobot();
        // Tries a second turn as well as the return. In the bus run an accepted press would change
        // the body number from 2 to 0 or 1.
        b.tf->RobotToCar();
        EXPECT_EQ(Transformation::vehicleNumber, bus ? 2 : 1);
        b.t.run(0.7);
        EXPECT_FALSE(b.tf->handingOver());
        EXPECT_TRUE(vehicle.activeSelf());
        EXPECT_FALSE(b.tf->RobotInput->activeSelf());
        EXPECT_FALSE(b.tf->RobotCamera->activeSelf());
        EXPECT_NEAR(distance(b.robot.transform().position(), {0, 0, 700}), 0, 1e-4);

        bus ? b.tf->BusToRobot() : b.tf->CarToRobot(); // handed over: the return is taken
        b.tf->RobotToCar();                            // but a turn during the return is not
        // The return sets the number to 0 at once; had the turn after it been accepted, it would
        // be 1.
        EXPECT_EQ(Transformation::vehicleNumber, 0);
        b.t.run(1.05);
        EXPECT_FALSE(b.tf->handingOver());
        EXPECT_TRUE(b.tf->RobotInput->activeSelf());
        EXPECT_TRUE(b.tf->RobotCamera->activeSelf());
        // The ignored press is dropped, not kept for later: the car is still off once the return
        // is complete.
        EXPECT_FALSE(b.car.activeSelf());
    }
}

// The level ending during a turn finishes it at once: bodies and cameras swap, the controls
// and the vehicle's portrait stay off.
TEST(Transformation, EndingAPendingHandOverLeavesTheControlsOff) {
    // pressedFor is the time in seconds between the last press and the end of the level. The car
    // arrives between 0.5 s and 1.05 s, and its portrait comes later still.
    struct Case {
        const char* what;
        double pressedFor;
        bool returning;
    } cases[] = {{"before the car arrives", 0.5, false},
                 {"after it arrived, before the portrait", 1.05, false},
                 {"on the way back", 0.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bodies b;
        b.tf->CarFire = &b.w.createObject("CarFire");
        b.tf->CarButton = &b.w.createObject("CarButton");
        // The fire control and the portrait start off, so finding either on at the end would mean
        // that the turn had switched it on.
        b.tf->CarFire->setActive(false);
        b.tf->PlayerProfile_car[0]->setActive(false);
        b.tf->RobotToCar();
        if (c.returning) {
            // A full turn into the car comes first, so that the return is accepted and is the
            // hand-over being cut short.
            b.t.run(1.2);
            b.tf->CarToRobot();
        }
        b.t.run(c.pressedFor);
        b.tf->endPending();
        EXPECT_FALSE(b.tf->handingOver());
        if (c.returning) {
            EXPECT_TRUE(b.tf->RobotCamera->activeSelf());
            EXPECT_FALSE(b.tf->VehicleCamera_car->activeSelf());
        } else {
            // In the case of 0.5 s the car has not arrived by itself, so endPending must bring it
            // in before it returns.
            EXPECT_TRUE(b.car.activeSelf());
            EXPECT_FALSE(b.tf->RobotCamera->activeSelf());
            EXPECT_TRUE(b.tf->VehicleCamera_car->activeSelf());
            auto* camera = b.tf->VehicleCamera_car->getComponent<VehicleFollowCamera>();
            ASSERT_NE(camera, nullptr);
            EXPECT_EQ(camera->target, b.car.ref());
        }
        // Longer than a whole hand-over, so any delayed step left running would have switched the
        // portrait or the controls on by now.
        b.t.run(2);
        EXPECT_FALSE(b.tf->PlayerProfile_car[0]->activeSelf());
        // Holds on the way back too, where a return that ran its course would have switched the
        // robot's input on.
        EXPECT_FALSE(b.tf->RobotInput->activeSelf());
        EXPECT_EQ(b.tf->CarButton->activeSelf(), false);
        // By 1.05 s the car has already arrived in the normal way, so its fire control is checked
        // only where the level ended before that.
        if (!c.returning && c.pressedFor < 1) {
            EXPECT_FALSE(b.tf->CarFire->activeSelf());
        }
    }
}

} // namespace
} // namespace gs
