#pragma once
// Turns the player's robot into its car or its bus and back. Each turn plays a robot
// animation, a sound and an effect at once, hands the health across, and a second later swaps
// cameras and controls; the body left out of play is parked far away (the robot) or switched
// off (a vehicle). `vehicleNumber` tells every level script which body is in play.

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/behaviour.h"

#include <string>
#include <vector>

namespace gs {

struct Transformation : Behaviour {
    std::vector<Ref<GameObject>> MiniMapUnTagList;
    Ref<GameObject> CurrentMiniMapUnTag;
    std::vector<Ref<GameObject>> RobotList;
    Ref<GameObject> Robot;
    Ref<GameObject> RobotCamera;
    Ref<GameObject> RobotInput;
    Ref<GameObject> RobotCarPosition;
    std::vector<Ref<GameObject>> CarList;
    std::vector<Ref<GameObject>> PlayerProfile_car;
    Ref<GameObject> Car;
    Ref<GameObject> CarButton;
    Ref<GameObject> VehicleCamera_car;
    Ref<GameObject> VehicleInput_car;
    Ref<GameObject> CarFire;
    std::vector<Ref<GameObject>> BusList;
    std::vector<Ref<GameObject>> PlayerProfile_bus;
    Ref<GameObject> Bus;
    Ref<GameObject> BusButton;
    Ref<GameObject> VehicleCamera_bus;
    Ref<GameObject> VehicleInput_bus;
    Ref<GameObject> BusFire;
    Ref<Animator> anim;
    Ref<AudioSource> sound_of_transform;
    Template Transformation_effect;

    // The body in play: 0 the robot on foot, 1 its car, 2 its bus.
    static int vehicleNumber;

    void Awake();

    void RobotToCar();
    void CarToRobot();
    void RobotToBus();
    void BusToRobot();

    static void describe(Describe<Transformation>& d);

private:
    Routine locateCarPosition();
    Routine carHandOver();
    Routine busHandOver();
    Routine robotHandOverFromCar();
    Routine robotHandOverFromBus();

    int selectedRobot() const;
    void effectAt(const Ref<GameObject>& body);
    static void handHealth(const Ref<GameObject>& from, const Ref<GameObject>& to);
    void playTransformSound();
    void playRobotState(const char* state);
    void placeAtCarPosition(const Ref<GameObject>& vehicle);
    void standRobotAt(const Ref<GameObject>& vehicle);
    void setMiniMapTag(const char* tag);
    static void moveTo(const Ref<GameObject>& object, const Ref<GameObject>& place);
    static void checkContent(const Transformation& t, std::vector<ContentProblem>& out);

    int selected_ = 0;
};

} // namespace gs
