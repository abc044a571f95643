/*
 * Turns a press with a power index into an animation, a button sweep and a delayed effect. Awake
 * picks the robot's body and buttons; power1 and power2 differ in the marker number they pass to
 * use, which starts spawnAfterDelay. One index reads all the per-power lists, so their entries
 * must stay in the same order.
 */
#include "combat/power_handler.h"

#include "combat/spawn.h"
#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(Power_Handler);

void Power_Handler::describe(Describe<Power_Handler>& d) {
    using C = Power_Handler;
    d.fields<&C::player, &C::anim, &C::particle_Obj_1, &C::particle_Obj_2, &C::transformer,
             &C::power_btns, &C::particle_templates, &C::special_attack_names, &C::delay_time,
             &C::destroy_time, &C::power_sounds>()
        .operations<&C::power1, &C::power2>();
}

void Power_Handler::Awake() {
    int selected = combat::selectedRobot(*this);
    player = scene::entry(transformer, selected);
    anim = player ? player->getComponent<Animator>() : nullptr;
    // The body and animator are already set for a robot past this bound. Robot 3, the last one
    // inside it, shows buttons 6 and 7.
    if (selected < 0 || selected >= kRobots) return;
    scene::setActive(scene::entry(power_btns, 2 * selected), true);
    scene::setActive(scene::entry(power_btns, 2 * selected + 1), true);
}

void Power_Handler::LateUpdate() {
    combat::findMarker(world(), particle_Obj_1, "particle_Obj_1");
    combat::findMarker(world(), particle_Obj_2, "particle_Obj_2");
}

void Power_Handler::power1(int index) {
    use(index, 1);
}

void Power_Handler::power2(int index) {
    use(index, 2);
}

void Power_Handler::use(int index, int marker) {
    if (anim)
        if (const std::string* state = combat::entry(special_attack_names, index))
            anim->play(*state);
    combat::playState(scene::entry(power_btns, index), "ClockWise_anim");
    startRoutine(spawnAfterDelay(index, marker));
}

Routine Power_Handler::spawnAfterDelay(int index, int marker) {
    const float* delay = combat::entry(delay_time, index);
    co_await WaitForSeconds{delay ? *delay : 0.0};
    // Looked up after the wait, so no pointer into the list has to stay valid across it.
    if (const Ref<AudioSource>* sound = combat::entry(power_sounds, index))
        combat::play(sound->get());
    // Without an entry the lifetime is 0.
    const float* lifetime = combat::entry(destroy_time, index);
    const Ref<GameObject>& at = marker == 1 ? particle_Obj_1 : particle_Obj_2;
    combat::spawnAt(world(), combat::templateAt(particle_templates, index), at.get(),
                    lifetime ? *lifetime : 0.0);
}

} // namespace gs
