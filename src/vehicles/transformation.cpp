/*
 * Swaps the player between a robot, a car and a bus in two stages. The four public turn methods
 * drop the press while a hand-over is pending; otherwise toVehicle or toRobot does the immediate
 * part and starts a routine that finishes the swap after a delay. The fields pending_,
 * pendingVehicle_, arrived_ and handOver_ record how far that routine has come, so that endPending
 * can stop it and do the remaining camera and body steps itself. Awake has to run before any turn,
 * because it picks the selected robot's entries out of the parallel lists.
 */
#include "vehicles/transformation.h"

#include "flow/progress_keys.h"
#include "flow/scene_markers.h"
#include "flow/scene_objects.h"
#include "platform/character_health.h"
#include "platform/log.h"
#include "platform/vehicle_follow_camera.h"
#include "vehicles/bodies.h"

#include <cmath>

namespace gs {

int Transformation::vehicleNumber = 0;
// A level always begins on foot, whatever body the level before was left in.
GS_LEVEL_STATIC(Transformation, vehicleNumber, 0);
GS_COMPONENT(Transformation);

namespace {
// Where the robot waits, out of view, while a vehicle is in play.
constexpr Vec3 kRobotParking{0, 0, 700};
constexpr Vec3 kEffectLift{0, 1, 0};
constexpr double kEffectLifetime = 1.3;
constexpr double kHandOverDelay = 1.0;
// Counted from the end of kHandOverDelay, so the vehicle camera gets its target about 1.1 s after
// the press.
constexpr double kCameraTargetDelay = 0.1;
constexpr double kLocateDelay = 0.1;
} // namespace

void Transformation::describe(Describe<Transformation>& d) {
    using C = Transformation;
    // Robot, Car, Bus, CurrentMiniMapUnTag, anim and RobotCarPosition are not marked required
    // because Awake and locateCarPosition fill them while playing.
    d.fields<required<&C::MiniMapUnTagList>, &C::CurrentMiniMapUnTag, required<&C::RobotList>,
             &C::Robot, required<&C::RobotCamera>, required<&C::RobotInput>, &C::RobotCarPosition,
             required<&C::CarList>, required<&C::PlayerProfile_car>, &C::Car,
             required<&C::CarButton>, required<&C::VehicleCamera_car>,
             required<&C::VehicleInput_car>, required<&C::CarFire>, required<&C::BusList>,
             required<&C::PlayerProfile_bus>, &C::Bus, required<&C::BusButton>,
             required<&C::VehicleCamera_bus>, required<&C::VehicleInput_bus>, required<&C::BusFire>,
             &C::anim, required<&C::sound_of_transform>, required<&C::Transformation_effect>>()
        .operations<&C::RobotToCar, &C::CarToRobot, &C::RobotToBus, &C::BusToRobot>()
        .check(&C::checkContent);
}

void Transformation::checkContent(const Transformation& t, std::vector<ContentProblem>& out) {
    size_t robots = t.RobotList.size();
    // One index picks a robot, its vehicles, its profiles and its minimap object, so the lists
    // must be equally long. With 3 robots and 2 cars, CarList is reported as holding 2 entries
    // against 3.
    auto sameLength = [&](const char* field, const std::vector<Ref<GameObject>>& list) {
        if (list.size() != robots)
            out.push_back({field, "holds " + std::to_string(list.size()) +
                                      " entries; RobotList holds " + std::to_string(robots) +
                                      " (one per robot)"});
    };
    sameLength("MiniMapUnTagList", t.MiniMapUnTagList);
    sameLength("CarList", t.CarList);
    sameLength("BusList", t.BusList);
    sameLength("PlayerProfile_car", t.PlayerProfile_car);
    sameLength("PlayerProfile_bus", t.PlayerProfile_bus);
    // Empty entries are passed over here. A body without CharacterHealth is reported because
    // handHealth would return early for it and the health would not carry across.
    auto needHealth = [&](const char* field, const std::vector<Ref<GameObject>>& bodies) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i] && !bodies[i]->getComponent<CharacterHealth>())
                out.push_back({field, "entry " + std::to_string(i) + " (" + bodies[i]->path() +
                                          ") carries no health-bearing controller"});
    };
    needHealth("RobotList", t.RobotList);
    needHealth("CarList", t.CarList);
    needHealth("BusList", t.BusList);
    for (size_t i = 0; i < t.RobotList.size(); ++i)
        if (t.RobotList[i] && !t.RobotList[i]->getComponent<Animator>())
            out.push_back({"RobotList", "entry " + std::to_string(i) + " (" +
                                            t.RobotList[i]->path() + ") carries no Animator"});
    // Without this component aimVehicleCamera does nothing, and the camera would never be given
    // the vehicle as its target.
    auto needCamera = [&](const char* field, const Ref<GameObject>& camera) {
        if (camera && !camera->getComponent<VehicleFollowCamera>())
            out.push_back({field, camera->path() + " carries no VehicleFollowCamera"});
    };
    needCamera("VehicleCamera_car", t.VehicleCamera_car);
    needCamera("VehicleCamera_bus", t.VehicleCamera_bus);
    // The vehicles' place and the movement sticks are found by tag while playing.
    scene::reportMissingTags(t, {"car_position", "JoyStick1", "JoyStick2"}, out);
}

void Transformation::Awake() {
    selected_ = selectedRobot();
    Robot = scene::entry(RobotList, selected_);
    Car = scene::entry(CarList, selected_);
    Bus = scene::entry(BusList, selected_);
    CurrentMiniMapUnTag = scene::entry(MiniMapUnTagList, selected_);
    anim = Robot ? Robot->getComponent<Animator>() : nullptr;
    // This is only logged and Awake carries on; effectAt, moveTo and standRobotAt return early
    // when a body is null.
    if (!Robot || !Car || !Bus || !CurrentMiniMapUnTag)
        log().error("Transformation: robot index " + std::to_string(selected_) +
                    " has no entry in RobotList, CarList, BusList or MiniMapUnTagList");
    startRoutine(locateCarPosition());
    scene::setActive(CarFire, false);
    scene::setActive(BusFire, false);
}

int Transformation::selectedRobot() const {
    return app().prefs().getInt(keys::CurrentItemInPlay, 0);
}

// Fills RobotCarPosition once, shortly after the start. Even a turn pressed at once places its
// vehicle 1.0 s later, after this 0.1 s lookup, unless endPending brings the arrival forward.
Routine Transformation::locateCarPosition() {
    co_await WaitForSeconds{kLocateDelay};
    RobotCarPosition = world().findWithTag("car_position");
    if (!RobotCarPosition)
        log().error("Transformation: no active object tagged \"car_position\" " +
                    std::to_string(kLocateDelay) + " s after start");
}

void Transformation::RobotToCar() {
    if (!ignoredWhileHandingOver("RobotToCar")) toVehicle(bodies::Car);
}

void Transformation::RobotToBus() {
    if (!ignoredWhileHandingOver("RobotToBus")) toVehicle(bodies::Bus);
}

void Transformation::CarToRobot() {
    if (!ignoredWhileHandingOver("CarToRobot")) toRobot(bodies::Car);
}

void Transformation::BusToRobot() {
    if (!ignoredWhileHandingOver("BusToRobot")) toRobot(bodies::Bus);
}

GameObject* Transformation::body(int number) const {
    switch (number) {
    case bodies::Robot:
        return Robot.get();
    case bodies::Car:
        return Car.get();
    case bodies::Bus:
        return Bus.get();
    default:
        return nullptr;
    }
}

// The result holds references to this component's own fields, so it must not outlive the
// component. Any number other than bodies::Car yields the bus, so callers must pass nothing but a
// car or bus number.
Transformation::Side Transformation::side(int vehicle) {
    if (vehicle == bodies::Car)
        return {Car, PlayerProfile_car, CarButton, VehicleCamera_car, VehicleInput_car, CarFire};
    return {Bus, PlayerProfile_bus, BusButton, VehicleCamera_bus, VehicleInput_bus, BusFire};
}

// Returns true when the press must be dropped. The public turn methods ask this first, so
// toVehicle and toRobot can assume that no routine is running.
bool Transformation::ignoredWhileHandingOver(const char* operation) const {
    if (!handingOver()) return false;
    log().info(std::string("Transformation: ") + operation +
               " ignored; the turn in progress has not handed over yet");
    return true;
}

void Transformation::toVehicle(int vehicle) {
    Side v = side(vehicle);
    // Changes at the press, so readers of vehicleNumber see the vehicle a second before it
    // appears.
    vehicleNumber = vehicle;
    scene::setActive(v.button, false);
    playTransformSound();
    handHealth(Robot, v.body);
    playRobotState("Giant2HandSlam");
    scene::setStickImages(world(), false);
    scene::setActive(RobotInput, false);
    effectAt(Robot);
    pending_ = Pending::ToVehicle;
    pendingVehicle_ = vehicle;
    // Must be reset for each turn: if it stayed true from an earlier one, endPending would skip
    // vehicleArrives and leave the robot in view.
    arrived_ = false;
    handOver_ = startRoutine(vehicleHandOver(vehicle));
}

Routine Transformation::vehicleHandOver(int vehicle) {
    co_await WaitForSeconds{kHandOverDelay};
    vehicleArrives(vehicle);
    // From here on endPending must not call vehicleArrives again, which would put a vehicle that
    // has already driven off back at the marker.
    arrived_ = true;
    vehicleControlsOn(vehicle);
    co_await WaitForSeconds{kCameraTargetDelay};
    aimVehicleCamera(vehicle);
    scene::setActive(scene::entry(side(vehicle).profiles, selectedRobot()), true);
    // Cleared last, so presses are still dropped during the 0.1 s camera wait, although the
    // vehicle's controls are already on.
    pending_ = Pending::None;
}

// The cameras swap (the vehicle camera takes the robot camera's place), the vehicle appears at
// the "car_position" marker and the robot is parked out of view.
void Transformation::vehicleArrives(int vehicle) {
    Side v = side(vehicle);
    scene::setActive(RobotCamera, false);
    scene::setActive(v.camera, true);
    moveTo(v.camera, RobotCamera);
    placeAtCarPosition(v.body);
    // The robot is moved away but not switched off; standRobotAt later brings it back from here.
    if (Robot) Robot->transform().setPosition(kRobotParking);
    setMiniMapTag("Untagged");
    // Switched on after placeAtCarPosition, so that the vehicle does not show first where it stood
    // before.
    scene::setActive(v.body, true);
}

void Transformation::vehicleControlsOn(int vehicle) {
    Side v = side(vehicle);
    scene::setActive(v.fire, true);
    scene::setActive(v.input, true);
}

void Transformation::aimVehicleCamera(int vehicle) {
    Side v = side(vehicle);
    if (v.camera)
        if (auto* camera = v.camera->getComponent<VehicleFollowCamera>())
            camera->setTarget(v.body.get());
}

// Unlike toVehicle, this swaps the bodies at once and leaves only the camera and the robot's
// controls to robotHandOver. Until then neither body can be steered: the vehicle's input goes off
// here, and RobotInput, switched off by toVehicle, returns in robotControlsOn.
void Transformation::toRobot(int vehicle) {
    Side v = side(vehicle);
    scene::setActive(scene::entry(v.profiles, selected_), false);
    scene::setActive(v.fire, false);
    scene::setActive(v.input, false);
    vehicleNumber = bodies::Robot;
    effectAt(v.body);
    // Runs after Robot has been parked far away, and takes its new place from the vehicle's
    // transform.
    standRobotAt(v.body);
    scene::setActive(v.body, false);
    setMiniMapTag("follow_this");
    playTransformSound();
    handHealth(v.body, Robot);
    playRobotState("Giant2HandGrab");
    pending_ = Pending::ToRobot;
    pendingVehicle_ = vehicle;
    handOver_ = startRoutine(robotHandOver(vehicle));
}

Routine Transformation::robotHandOver(int vehicle) {
    co_await WaitForSeconds{kHandOverDelay};
    robotCameraBack(vehicle);
    robotControlsOn(vehicle);
    pending_ = Pending::None;
}

void Transformation::robotCameraBack(int vehicle) {
    Side v = side(vehicle);
    // The robot camera moves to the vehicle camera's position before it is switched on, so the
    // view carries on from the same spot.
    moveTo(RobotCamera, v.camera);
    scene::setActive(v.camera, false);
    scene::setActive(RobotCamera, true);
}

void Transformation::robotControlsOn(int vehicle) {
    scene::setStickImages(world(), true);
    scene::setActive(RobotInput, true);
    // toVehicle hid only the button of the vehicle it turned into, so only that one is shown
    // again.
    scene::setActive(side(vehicle).button, true);
}

void Transformation::endPending() {
    if (!handingOver()) return;
    // The routine has to stop first, or it would wake later and switch controls on after the level
    // has ended.
    stopRoutine(handOver_);
    if (pending_ == Pending::ToVehicle) {
        // At 0.4 s into a turn the vehicle is not there yet, so it is brought in now; at 1.05 s it
        // already is, and only the camera's target is left to set.
        if (!arrived_) vehicleArrives(pendingVehicle_);
        aimVehicleCamera(pendingVehicle_);
    } else {
        // toRobot has already swapped the bodies at the press, so only the cameras remain.
        robotCameraBack(pendingVehicle_);
    }
    pending_ = Pending::None;
}

void Transformation::effectAt(const Ref<GameObject>& body) {
    if (!body || !Transformation_effect) return;
    Vec3 at = body->transform().position() + kEffectLift;
    // Removal is scheduled at creation, so no reference to the effect is kept. For a body at (2,
    // 0, 5) it appears at (2, 1, 5).
    if (GameObject* effect = world().instantiate(Transformation_effect, at, Quat::identity()))
        world().destroy(*effect, kEffectLifetime);
}

// Health carries over truncated to a whole number; the body entered clamps it to its maximum
// and is marked dead when it is 0.
void Transformation::handHealth(const Ref<GameObject>& from, const Ref<GameObject>& to) {
    CharacterHealth* left = scene::healthOf(from.get());
    CharacterHealth* entered = scene::healthOf(to.get());
    // If either body lacks health, nothing is written and the entered body keeps the value it had.
    if (!left || !entered) return;
    // For example, 57.9 is handed over as 57, and 0.6 as 0.
    entered->setHealth(static_cast<int>(std::trunc(left->currentHealth())));
}

void Transformation::playTransformSound() {
    if (sound_of_transform) sound_of_transform->play();
}

void Transformation::playRobotState(const char* state) {
    if (anim) anim->play(state);
}

void Transformation::placeAtCarPosition(const Ref<GameObject>& vehicle) {
    if (!vehicle) return;
    if (!RobotCarPosition) {
        log().error("Transformation: no \"car_position\" marker to place " + vehicle->path() +
                    " at; it stays where it was");
        return;
    }
    moveTo(vehicle, RobotCarPosition);
    // moveTo copies the position only, so the marker's heading has to be applied separately.
    vehicle->transform().setRotation(RobotCarPosition->transform().rotation());
}

// The robot comes back where the vehicle stands, upright, facing the vehicle's heading.
void Transformation::standRobotAt(const Ref<GameObject>& vehicle) {
    if (!Robot || !vehicle) return;
    Robot->setActive(true);
    Transform& t = Robot->transform();
    t.setPosition(vehicle->transform().position());
    t.setRotation(vehicle->transform().rotation());
    // Keeps only the turn about the vertical axis: a vehicle tilted at (10, 90, 5) leaves the
    // robot at (0, 90, 0).
    t.setEulerAngles({0, t.eulerAngles().y, 0});
}

void Transformation::setMiniMapTag(const char* tag) {
    if (CurrentMiniMapUnTag) CurrentMiniMapUnTag->setTag(tag);
}

void Transformation::moveTo(const Ref<GameObject>& object, const Ref<GameObject>& place) {
    if (object && place) object->transform().setPosition(place->transform().position());
}

} // namespace gs
