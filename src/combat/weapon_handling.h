#pragma once
// Hand weapons on the robot. Touching a world weapon (tag "Weapon") shows the pick button and
// remembers that weapon, its kind and its world position; pick() puts the in-hand weapon of
// that kind into the melee kit's right hand and removes the world weapon, and a weapon
// already held is put down where the picked one lay (a swap). Drop() empties the hand and
// puts the weapon down at the robot's feet; the drop button shows exactly while a weapon is
// held. Five kinds, 1 .. 5; CurrentWeapon 0 is none.
//
// A world weapon is taken once: pick() hides the pick button and forgets the weapon, so a
// further tap does nothing until another weapon is touched. The taken weapon stays in the
// robot's volume until the end of the frame and leaves it without an exit, so it is not
// allowed to show the pick button again meanwhile.

#include "platform/behaviour.h"
#include "platform/melee.h"
#include "platform/template.h"

#include <array>

namespace gs {

struct Weapon_handling : Behaviour {
    Ref<MeleeWeapon> Weapon1;
    Ref<MeleeWeapon> Weapon2;
    Ref<MeleeWeapon> Weapon3;
    Ref<MeleeWeapon> Weapon4;
    Ref<MeleeWeapon> Weapon5;
    bool holdWeapon = false;
    int WeaponNumber = 0;
    Ref<GameObject> DropButton;
    Vec3 WeaponPosition;
    Ref<GameObject> Pick;
    int CurrentWeapon = 0;
    Template Instenatiate1;
    Template Instenatiate2;
    Template Instenatiate3;
    Template Instenatiate4;
    Template Instenatiate5;
    Ref<GameObject> DestroyWeapon;

    static constexpr int kKinds = 5;

    void Awake();
    void FixedUpdate();
    void OnTriggerEnter(GameObject& other);
    void OnTriggerStay(GameObject& other);
    void OnTriggerExit(GameObject& other);
    void pick();
    void Drop();

    static void describe(Describe<Weapon_handling>& d);

private:
    static bool isKind(int n) { return n >= 1 && n <= kKinds; }
    std::array<Ref<MeleeWeapon>*, kKinds> inHand();
    const Template& worldTemplate(int kind) const;
    void hideInHand();
    void putDown(int kind, Vec3 position);
    bool canPick(const GameObject& other) const;
    Ref<GameObject> taken_; // the world weapon the last pick took
};

} // namespace gs
