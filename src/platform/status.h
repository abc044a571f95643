#pragma once
// The action-RPG kit's status of a monster or character: whole-number health and the death
// operation. die() runs once per object: it calls the game's hook beforeDeath(), logs
// "<object name> died", removes the object (at the end of the frame) and creates its death
// body from `deathBody` at the object's position and rotation.

#include "platform/describe.h"
#include "platform/template.h"

namespace gs {

class Status : public Behaviour {
public:
    int health = 100;
    int maxHealth = 100;
    Template deathBody;

    bool dead() const { return dead_; }
    // Lowers health by `amount`; at 0 or below, dies.
    void applyDamage(int amount);
    void die();

    static void describe(Describe<Status>& d) {
        using C = Status;
        d.fields<&C::health, &C::maxHealth, &C::deathBody>().operations<&C::die>();
    }

protected:
    // First thing of a death; the game extends it.
    virtual void beforeDeath() {}

private:
    bool dead_ = false;
};

} // namespace gs
