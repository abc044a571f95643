#pragma once
// Everything physical a behaviour file may need: bodies, colliders, particle systems, the
// spinner and the physics queries. Runs on the world's fixed steps (0.02 s of scaled time):
// each step moves the bodies, then hands out the step's trigger, collision and particle
// callbacks (see collider.h and particles.h for who is told what).

#include "platform/collider.h"
#include "platform/constant_spin.h"
#include "platform/particles.h"
#include "platform/physics_query.h"
#include "platform/rigidbody.h"
