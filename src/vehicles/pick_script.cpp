/*
 * Update() keeps the robot, its animator, the spawn marker and the template of the published car
 * at hand. pick_Car() passes the car and that template to grab(), which does the rest across three
 * waits. `held_` links grab() to OnDisable(): it lists the copies that must be let fall if the
 * grab is cut short.
 */
#include "vehicles/pick_script.h"

#include "flow/scene_objects.h"
#include "platform/nav_mesh_agent.h"
#include "platform/rigidbody.h"
#include "vehicles/detection.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(pick_script);

namespace {
constexpr double kSpawnAfter = 1.25;
constexpr double kHoldAfter = 0.1;
constexpr double kThrowAfter = 0.9;
constexpr double kCopyLifetime = 11; // 10 s after the throw
constexpr float kThrowStrength = 2000;
constexpr float kThrowLift = 0.08f;

void letFall(Rigidbody& body) {
    body.useGravity = true;
    body.isKinematic = false;
}
} // namespace

Vec3 pick_script::throwRotation() {
    return {25, 10, 45};
}

Vec3 pick_script::throwForce(Vec3 robotForward) {
    // The facing's own y is replaced, so the upward push does not depend on the robot's tilt:
    // facing (0, 0, 1) gives (0, 160, 2000).
    return Vec3{robotForward.x, kThrowLift, robotForward.z} * kThrowStrength;
}

const Template* pick_script::templateFor(int carNo) const {
    const Template* cars[] = {&car1, &car2, &car3, &car4, &car5, &car6, &car7};
    // Number 0, the value before any car was in reach, gives nullptr, and Update() then leaves the
    // last template in place. Number 3 gives `car3`.
    if (carNo < 1 || carNo > 7) return nullptr;
    return cars[carNo - 1];
}

void pick_script::Update() {
    if (!Player) Player = world().findWithTag("Player");
    if (!anim && Player) anim = Player->getComponent<Animator>();
    if (!Generate_Pos) Generate_Pos = world().findWithTag("generate_car");
    if (const Template* t = templateFor(detection::current_car_No)) Child_Current_Car = *t;
}

// Nothing is grabbed when no car was ever in reach or the car in reach is gone.
void pick_script::pick_Car() {
    Ref<GameObject> car = detection::current_car;
    if (!car) return;
    if (auto* agent = car->getComponent<NavMeshAgent>()) agent->isStopped = true;
    if (anim) anim->play("Giant2HandGrab");
    // The routine gets its own car and template, so another car coming into reach during the grab
    // does not change what is copied.
    startRoutine(grab(car, Child_Current_Car));
}

Routine pick_script::grab(Ref<GameObject> car, Template copyOf) {
    co_await WaitForSeconds{kSpawnAfter};
    GameObject* copy = nullptr;
    // With no marker, or with the car gone during the wait, `copy` stays null; the button is still
    // switched off before the routine ends.
    if (Generate_Pos && car)
        copy = world().instantiate(copyOf, Generate_Pos->transform().position(),
                                   car->transform().rotation());
    scene::setActive(car, false);
    scene::setActive(pickButton, false);
    if (!copy) co_return;
    // The copy can be destroyed during the waits below, so it is kept as a reference that can be
    // tested rather than as a raw pointer.
    Ref<GameObject> thrown = copy;
    world().destroy(*copy, kCopyLifetime);

    co_await WaitForSeconds{kHoldAfter};
    if (!thrown) co_return;
    if (auto* body = thrown->getComponent<Rigidbody>()) body->isKinematic = true;
    held_.push_back(thrown);

    co_await WaitForSeconds{kThrowAfter};
    // Erasing comes before the test so that a copy destroyed while held leaves no empty entry
    // behind.
    std::erase(held_, thrown);
    if (!thrown) co_return;
    thrown->transform().setEulerAngles(throwRotation());
    if (auto* body = thrown->getComponent<Rigidbody>()) {
        // This must precede the push, because a kinematic body does not respond to forces.
        letFall(*body);
        // Without a robot the forward is zero, and the copy gets only the upward 160.
        Vec3 forward = Player ? Player->transform().forward() : Vec3{};
        body->addForce(throwForce(forward), ForceMode::Force);
    }
}

// The robot going away stops its grabs; whatever they held falls.
void pick_script::OnDisable() {
    for (const Ref<GameObject>& copy : held_)
        if (copy)
            if (auto* body = copy->getComponent<Rigidbody>()) letFall(*body);
    held_.clear();
}

} // namespace gs
