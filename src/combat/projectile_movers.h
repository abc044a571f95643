#pragma once
// The steered projectile movers: each run turns the projectile to its marker's rotation and
// pushes its rigid body with a continuous force of 80 along the marker's forward axis, so the
// projectile follows the marker's facing for its whole life. The marker is found by tag while
// the reference is empty; a run with no marker yet (or no rigid body) pushes nothing.
//
// move_FireBall runs once per physics step. The three siblings run once per rendered frame:
// their forces add up until the next step, so their acceleration rises with the frame rate.

#include "platform/behaviour.h"

#include <string_view>

namespace gs {

namespace combat {
inline constexpr float kMoverForce = 80;
// One run of a mover on `projectile`, with the marker found by `tag` when empty.
void steer(Component& projectile, Ref<GameObject>& marker, std::string_view tag);
} // namespace combat

struct move_FireBall : Behaviour {
    Ref<GameObject> paticle_location;
    void FixedUpdate() { combat::steer(*this, paticle_location, "Location_Particle_1"); }
    static void describe(Describe<move_FireBall>& d) {
        d.fields<&move_FireBall::paticle_location>();
    }
};

struct Tank_Move_Ball_Car : Behaviour {
    Ref<GameObject> tank_location;
    void Update() { combat::steer(*this, tank_location, "tank_direction_car"); }
    static void describe(Describe<Tank_Move_Ball_Car>& d) {
        d.fields<&Tank_Move_Ball_Car::tank_location>();
    }
};

struct Tank_Move_Ball_Bus : Behaviour {
    Ref<GameObject> tank_location;
    void Update() { combat::steer(*this, tank_location, "tank_direction_bus"); }
    static void describe(Describe<Tank_Move_Ball_Bus>& d) {
        d.fields<&Tank_Move_Ball_Bus::tank_location>();
    }
};

struct Tank_Move_Ball_Player : Behaviour {
    Ref<GameObject> tank_location;
    void Update() { combat::steer(*this, tank_location, "tank_direction_player"); }
    static void describe(Describe<Tank_Move_Ball_Player>& d) {
        d.fields<&Tank_Move_Ball_Player::tank_location>();
    }
};

} // namespace gs
