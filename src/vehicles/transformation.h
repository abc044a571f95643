#pragma once
// Turns the player's robot into its car or its bus and back. Each turn plays a robot
// animation, a sound and an effect at once, hands the health across, and a second later swaps
// cameras and controls; the body left out of play is parked far away (the robot) or switched
// off (a vehicle). `vehicleNumber` tells every level script which body is in play (numbered as
// in vehicles/bodies.h); the car's and the bus's steps are one code path indexed by it.
//
// A turn in progress (the hand-over window) ignores further presses until its hand-over is
// done, so a return pressed before the vehicle has arrived cannot leave the robot parked with
// its controls on. The level controller ends a pending hand-over when the level ends: the
// bodies and cameras are swapped at once and the controls stay off.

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

    // The selected robot's body by body number (0 robot, 1 car, 2 bus), or nullptr.
    GameObject* body(int number) const;
    // A turn was pressed and its hand-over has not finished yet.
    bool handingOver() const { return pending_ != Pending::None; }
    // Finishes a pending hand-over at once without giving the controls back (the level ended).
    void endPending();

    static void describe(Describe<Transformation>& d);

private:
    enum class Pending { None, ToVehicle, ToRobot };
    // The fields of one vehicle, the car (1) or the bus (2).
    struct Side {
        Ref<GameObject>& body;
        std::vector<Ref<GameObject>>& profiles;
        Ref<GameObject>& button;
        Ref<GameObject>& camera;
        Ref<GameObject>& input;
        Ref<GameObject>& fire;
    };
    Side side(int vehicle);

    void toVehicle(int vehicle);
    void toRobot(int vehicle);
    bool ignoredWhileHandingOver(const char* operation) const;
    Routine locateCarPosition();
    Routine vehicleHandOver(int vehicle);
    Routine robotHandOver(int vehicle);
    void vehicleArrives(int vehicle);
    void vehicleControlsOn(int vehicle);
    void aimVehicleCamera(int vehicle);
    void robotCameraBack(int vehicle);
    void robotControlsOn(int vehicle);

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
    Pending pending_ = Pending::None;
    int pendingVehicle_ = 0;
    bool arrived_ = false; // the pending vehicle is already in place
    RoutineId handOver_;
};

} // namespace gs
