#pragma once
// The melee kit: hand weapons and the manager on a character that holds one in its right
// hand. The manager's attack() swings the weapon in hand (the trigger "Attack" on the
// character's animator); what a swing strikes is decided by whatever the weapon touches.

#include "platform/describe.h"

namespace gs {

class MeleeWeapon : public Behaviour {
public:
    int damage = 10;

    static void describe(Describe<MeleeWeapon>& d) { d.fields<&MeleeWeapon::damage>(); }
};

class MeleeManager : public Behaviour {
public:
    // The weapon in the right hand, or nullptr (also once its object is gone).
    MeleeWeapon* rightWeapon() const { return rightWeapon_.get(); }
    void setRightWeapon(MeleeWeapon* weapon) { rightWeapon_ = weapon; }
    void clearRightWeapon() { rightWeapon_.reset(); }

    // False (and nothing happens) with an empty hand.
    bool attack();

    static void describe(Describe<MeleeManager>& d) {
        d.fields<&MeleeManager::rightWeapon_>().operations<&MeleeManager::attack>();
    }

private:
    Ref<MeleeWeapon> rightWeapon_;
};

} // namespace gs
