#pragma once
// Grabs the level car in reach and throws it (the pick button's pick_Car). The robot plays its
// grab; 1.25 s later the level car is gone for good and a loose copy of it (the template for
// its `car_No`) appears at the "generate_car" marker with the car's rotation; the copy is held
// still from 1.35 s and at 2.25 s falls free, turned to a fixed tumble of (25, 10, 45) degrees
// and pushed along the robot's facing. It is removed 11 s after it appeared (12.25 s after the
// press). A second press before the first grab is done starts a second grab of the same car.
//
// A copy still held when this script goes away (the robot switched off mid-grab) is let fall
// at once, so no car is left hanging in the air.

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/template.h"

#include <vector>

namespace gs {

struct pick_script : Behaviour {
    Ref<GameObject> Player;
    Ref<Animator> anim;
    Template car1, car2, car3, car4, car5, car6, car7;
    Ref<GameObject> pickButton;
    Ref<GameObject> Generate_Pos;
    Template Child_Current_Car;

    void Update();
    void OnDisable();
    void pick_Car();
    Routine grab(Ref<GameObject> car, Template copyOf);

    // The throw's fixed rotation (degrees) and the push for the robot's forward direction.
    static Vec3 throwRotation();
    static Vec3 throwForce(Vec3 robotForward);

    static void describe(Describe<pick_script>& d) {
        using C = pick_script;
        d.fields<&C::Player, &C::anim, &C::car1, &C::car2, &C::car3, &C::car4, &C::car5, &C::car6,
                 &C::car7, &C::pickButton, &C::Generate_Pos, &C::Child_Current_Car>()
            .operations<&C::pick_Car>();
    }

private:
    const Template* templateFor(int carNo) const;
    std::vector<Ref<GameObject>> held_; // copies held still, not yet thrown
};

} // namespace gs
