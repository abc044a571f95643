/*
 * Lets a body pick up, swap and drop weapons of numbered kinds. Entering a weapon's trigger
 * records the object, its kind and its position; pick then shows the matching weapon in hand, puts
 * a held one down as a new copy and destroys the one touched. Drop empties the hand and leaves a
 * copy at the body's position.
 */
#include "combat/weapon_handling.h"

#include "combat/weapon_number.h"
#include "flow/scene_objects.h"
#include "platform/audio_source.h"
#include "platform/log.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(Weapon_Number);
GS_COMPONENT(Weapon_handling);

void Weapon_handling::describe(Describe<Weapon_handling>& d) {
    using C = Weapon_handling;
    d.fields<&C::Weapon1, &C::Weapon2, &C::Weapon3, &C::Weapon4, &C::Weapon5, &C::holdWeapon,
             &C::WeaponNumber, &C::DropButton, &C::WeaponPosition, &C::Pick, &C::CurrentWeapon,
             &C::Instenatiate1, &C::Instenatiate2, &C::Instenatiate3, &C::Instenatiate4,
             &C::Instenatiate5, &C::DestroyWeapon>()
        .operations<&C::pick, &C::Drop>();
}

// Gives pointers to the fields themselves, ordered by kind: entry 0 is kind 1.
std::array<Ref<MeleeWeapon>*, Weapon_handling::kKinds> Weapon_handling::inHand() {
    return {&Weapon1, &Weapon2, &Weapon3, &Weapon4, &Weapon5};
}

// The caller must check `kind` first, as it is used as an index: kind 3 reads entry 2,
// Instenatiate3.
const Template& Weapon_handling::worldTemplate(int kind) const {
    const std::array<const Template*, kKinds> all{&Instenatiate1, &Instenatiate2, &Instenatiate3,
                                                  &Instenatiate4, &Instenatiate5};
    return *all[static_cast<size_t>(kind - 1)];
}

void Weapon_handling::Awake() {
    hideInHand();
}

void Weapon_handling::hideInHand() {
    for (Ref<MeleeWeapon>* w : inHand())
        if (*w) (*w)->gameObject().setActive(false);
}

void Weapon_handling::FixedUpdate() {
    // Set at every physics step, so pick and Drop need only change holdWeapon.
    scene::setActive(DropButton, holdWeapon);
}

void Weapon_handling::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag("Weapon")) return;
    auto* number = other.getComponent<Weapon_Number>();
    if (!number) {
        log().error("Weapon_handling: " + other.path() +
                    " is tagged \"Weapon\" but carries no Weapon_Number; it cannot be picked");
        return;
    }
    // With two weapons in reach, the one entered last overwrites the record and is the one picked.
    scene::setActive(Pick, true);
    WeaponPosition = other.transform().position();
    WeaponNumber = number->Number;
    DestroyWeapon = other.ref();
}

bool Weapon_handling::canPick(const GameObject& other) const {
    // Refuses the weapon just taken, whose contact could otherwise show the button again.
    return other.compareTag("Weapon") && other.getComponent<Weapon_Number>() &&
           taken_.get() != &other;
}

void Weapon_handling::OnTriggerStay(GameObject& other) {
    if (canPick(other)) scene::setActive(Pick, true);
}

void Weapon_handling::OnTriggerExit(GameObject&) {
    // Leaving any trigger hides the button; a weapon still in reach shows it again on its next
    // stay.
    scene::setActive(Pick, false);
}

void Weapon_handling::pick() {
    // The weapon touched last is gone already (taken, or removed from the level).
    if (!DestroyWeapon) return;
    int n = WeaponNumber;
    if (isKind(n)) {
        auto hands = inHand();
        for (int k = 1; k <= kKinds; ++k) {
            Ref<MeleeWeapon>& w = *hands[static_cast<size_t>(k - 1)];
            if (w) w->gameObject().setActive(k == n);
        }
        if (auto* melee = getComponent<MeleeManager>())
            melee->setRightWeapon(hands[static_cast<size_t>(n - 1)]->get());
        // Must run before CurrentWeapon changes: holding kind 2 and picking kind 4 leaves a copy
        // of 2 where 4 was touched, then records 4.
        if (holdWeapon) putDown(CurrentWeapon, WeaponPosition);
        holdWeapon = true;
        CurrentWeapon = n;
    }
    // A one-shot outlives its source, so the weapon can go at once.
    if (auto* sound = DestroyWeapon->getComponent<AudioSource>()) sound->playOneShot();
    world().destroy(*DestroyWeapon);
    taken_ = DestroyWeapon;
    // Cleared so that a second press returns at the top.
    DestroyWeapon = {};
    scene::setActive(Pick, false);
}

void Weapon_handling::Drop() {
    holdWeapon = false;
    hideInHand();
    // Needs the old kind, so CurrentWeapon is reset after it.
    putDown(CurrentWeapon, transform().position());
    CurrentWeapon = 0;
}

void Weapon_handling::putDown(int kind, Vec3 position) {
    if (!isKind(kind)) return;
    const Template& t = worldTemplate(kind);
    if (t) world().instantiate(t, position, Quat::identity());
}

} // namespace gs
