#pragma once
// The character kit's health, shared by the player and AI controllers and the vehicles:
// a current health (a float) and a whole-number maximum, a dead mark and a death event.
//
// Two ways to change it:
// - setHealth(int): clamps to 0 .. maximum; reaching 0 marks the body dead and raises the
//   death event once (a body already dead is not raised again);
// - setCurrentHealth(float): stores the value as it is; falling to 0 or below marks the body
//   dead and raises the death event (once until it rises again), rising above 0 clears the
//   dead mark.
// setHealth above 0 clears the dead mark as well, so a body never reads dead with health left.

#include "platform/call.h"
#include "platform/describe.h"

#include <functional>
#include <vector>

namespace gs {

class CharacterHealth : public Behaviour {
public:
    int maxHealth = 100;
    // The death event: calls bound in data, then the listeners added at run time.
    std::vector<Call> onDead;

    float currentHealth() const { return currentHealth_; }
    bool isDead() const { return dead_; }

    void setHealth(int value);
    void setCurrentHealth(float value);
    // Lowers the health by `amount` (unclamped, as setCurrentHealth) and tells onDamaged.
    void takeDamage(float amount);

    void addDeathListener(std::function<void(GameObject&)> listener) {
        deathListeners_.push_back(std::move(listener));
    }

    static void describe(Describe<CharacterHealth>& d) {
        using C = CharacterHealth;
        d.fields<&C::maxHealth, &C::currentHealth_, &C::onDead>();
    }

protected:
    // After takeDamage changed the health (the AI starts its recovery delay here).
    virtual void onDamaged(float /*amount*/) {}

private:
    void updateDead();
    void raiseDeath();
    float currentHealth_ = 100;
    bool dead_ = false;
    std::vector<std::function<void(GameObject&)>> deathListeners_;
};

// A melee blow: takes `damage` from the health of the character on `target` and plays the
// striker's "Attack" trigger. False, and nothing done, when `target` has no health or is dead.
bool strikeCharacter(GameObject& target, int damage, Component& striker);

} // namespace gs
