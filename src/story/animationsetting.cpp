/*
 * Runs a timed sequence as two routines: Start launches intro, which enables the controls and
 * launches delay_time, the loop over the attacks; animationPlay launches that loop directly. The
 * five per-attack lists are parallel, with index k meaning the same attack in each, and attacks()
 * bounds that index. checkLists only reports lists of unequal length.
 */
#include "story/animationsetting.h"

#include "flow/scene_objects.h"
#include "platform/animator.h"
#include "vehicles/rotate_controller.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(animationsetting);

namespace {
constexpr double kIntro = 1.7;
constexpr double kBeforeFirstAttack = 0.5;
constexpr double kEffectLifetime = 2;
constexpr double kAfterEffect = 2.5;
} // namespace

// Lengths 3, 3, 2, 3 and 3 give 2, so an index below the result is valid in every list.
size_t animationsetting::attacks() const {
    return std::min({special_attack_particle.size(), particle_location.size(),
                     particle_sounds.size(), special_attack_animation_name.size(),
                     particle_delay.size()});
}

// special_attack_particle is the yardstick: with 4 effects and 3 sounds, one problem is reported,
// against particle_sounds.
void animationsetting::checkLists(const animationsetting& a, std::vector<ContentProblem>& out) {
    size_t n = a.special_attack_particle.size();
    auto same = [&](const char* field, size_t size) {
        if (size != n)
            out.push_back({field, "has " + std::to_string(size) + " entries but " +
                                      "special_attack_particle has " + std::to_string(n)});
    };
    same("particle_location", a.particle_location.size());
    same("particle_sounds", a.particle_sounds.size());
    same("special_attack_animation_name", a.special_attack_animation_name.size());
    same("particle_delay", a.particle_delay.size());
}

void animationsetting::Start() {
    animation_check = false;
    if (auto* animator = getComponent<Animator>()) animator->play(A1);
    scene::setActive(Btns, false);
    startRoutine(intro());
}

Routine animationsetting::intro() {
    co_await WaitForSeconds{kIntro};
    if (auto* rotate = getComponent<RotateController>()) rotate->setEnabled(true);
    scene::setActive(Btns, true);
    animation_check = true;
    startRoutine(delay_time());
}

Routine animationsetting::delay_time() {
    co_await WaitForSeconds{kBeforeFirstAttack};
    // The bound is computed anew each round, since the lists can change during the waits.
    for (size_t k = 0; k < attacks(); ++k) {
        if (auto* animator = getComponent<Animator>())
            animator->play(special_attack_animation_name[k]);
        co_await WaitForSeconds{particle_delay[k]};
        if (k >= attacks()) break; // the lists were changed while waiting
        GameObject* at = particle_location[k].get();
        // Read after the delay, so the effect appears where the location object is by then;
        // without one, the model's own position serves.
        Vec3 position = at ? at->transform().position() : transform().position();
        if (GameObject* effect = world().instantiate(special_attack_particle[k], position, {}))
            world().destroy(*effect, kEffectLifetime);
        if (particle_sounds[k]) particle_sounds[k]->play();
        co_await WaitForSeconds{kAfterEffect};
    }
}

void animationsetting::animationPlay() {
    animation_check = true;
    startRoutine(delay_time());
}

void animationsetting::Destroy_particles() {
    for (GameObject* effect : world().findAllWithTag("Explode"))
        world().destroy(*effect);
}

} // namespace gs
