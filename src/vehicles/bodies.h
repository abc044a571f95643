#pragma once
// The bodies of a robot, numbered as Transformation::vehicleNumber publishes them: 0 the robot
// on foot, 1 its car, 2 its bus. Per-body lists (celebration effects, fire buttons, driving
// canvases) are indexed by this number, so each step that differs by body is written once.

#include "platform/describe.h"
#include "platform/object.h"

#include <array>
#include <vector>

namespace gs::bodies {

constexpr int Robot = 0;
constexpr int Car = 1;
constexpr int Bus = 2;
constexpr int Count = 3;
constexpr std::array<int, 2> Vehicles{Car, Bus};

constexpr bool isVehicle(int body) {
    return body == Car || body == Bus;
}

// One value per body, indexed by body number.
template <class T>
using PerBody = std::array<T, Count>;

// Reports where two per-robot lists of the same bodies disagree: a different length, or a
// different object at the same robot index. `field` is the list being checked and `other` the
// field it must agree with, as "Component.Field".
void reportDisagreement(const char* field, const std::vector<Ref<GameObject>>& list,
                        const char* other, const std::vector<Ref<GameObject>>& expected,
                        std::vector<ContentProblem>& out);

} // namespace gs::bodies
