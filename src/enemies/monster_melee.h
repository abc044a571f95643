#pragma once
// A monster's fighting (action-RPG kit: on the object with its status): it sees the robot
// (tag "Player") within `sightRange` when nothing solid stands between them, turns to it and
// chases it with the navigation agent on its object round obstacles, stopping at
// `attackRange`; in range it strikes every `attackCooldown` seconds, lowering the robot's
// health by `attackDamage` through its setHealth and setting "Attack" on its animator. A hit
// (its status losing health) staggers it for `staggerTime` seconds; dead, it stands still.

#include "platform/behaviour.h"
#include "platform/nav_mesh_agent.h"
#include "platform/status.h"

namespace gs {

struct MonsterMelee : Behaviour {
    float sightRange = 10;
    float moveSpeed = 2;
    float attackRange = 1.8f;
    int attackDamage = 8;
    float attackCooldown = 1.2f;
    float staggerTime = 0.5f;
    float eyeHeight = 0.5f;

    void Awake();
    void Update();
    bool staggered() const { return staggerLeft_ > 0; }

    static void describe(Describe<MonsterMelee>& d) {
        using C = MonsterMelee;
        d.fields<&C::sightRange, &C::moveSpeed, &C::attackRange, &C::attackDamage,
                 &C::attackCooldown, &C::staggerTime, &C::eyeHeight>();
    }

private:
    void halt();
    void chase(Vec3 target);
    void strike(GameObject& player);

    Ref<Status> status_;
    Ref<NavMeshAgent> agent_;
    int lastHealth_ = 0;
    float staggerLeft_ = 0;
    float cooldownLeft_ = 0;
    float replanLeft_ = 0;
};

} // namespace gs
