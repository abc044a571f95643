#pragma once
// The melee kit: hand weapons and the manager on a character that holds one in its right
// hand. The manager's attack() swings the weapon in hand: the trigger "Attack" on the
// character's animator, and the weapon's edges — the trigger volumes on the weapon's object
// and its children, kept off between swings — switched on for the weapon's `swingTime`. What
// a swing strikes is whatever those edges touch meanwhile: its behaviours get OnTriggerEnter
// with the edge's object (and the edge's tag), once per swing. A new swing during one starts
// it again, so what is still in reach is struck again.

#include "platform/describe.h"

namespace gs {

class MeleeWeapon : public Behaviour {
public:
    int damage = 10;
    float swingTime = 0.3f; // seconds the edges strike after a swing starts

    static void describe(Describe<MeleeWeapon>& d) {
        d.fields<&MeleeWeapon::damage, &MeleeWeapon::swingTime>();
    }
};

class MeleeManager : public Behaviour {
public:
    // The weapon in the right hand, or nullptr (also once its object is gone).
    MeleeWeapon* rightWeapon() const { return rightWeapon_.get(); }
    void setRightWeapon(MeleeWeapon* weapon);
    void clearRightWeapon() { setRightWeapon(nullptr); }

    // False (and nothing happens) with an empty hand or a hidden weapon.
    bool attack();
    // Whether the edges of the weapon in hand strike now.
    bool swinging() const { return swingLeft_ > 0; }

    void Start();
    void Update();

    static void describe(Describe<MeleeManager>& d) {
        d.fields<&MeleeManager::rightWeapon_>().operations<&MeleeManager::attack>();
    }

private:
    void endSwing();

    Ref<MeleeWeapon> rightWeapon_;
    Ref<MeleeWeapon> swung_; // the weapon whose edges are on
    float swingLeft_ = 0;
};

} // namespace gs
