/*
 * A touch destroys the bonus and starts a routine that later raises two statics shared by all
 * instances. takeWaiting() reads and clears both together, so a booked bonus is not paid again.
 */
#include "story/pick_bonus.h"

#include "flow/scene_objects.h"
#include "platform/audio_source.h"

#include <algorithm>

namespace gs {

bool Pick_Bonus::adding = false;
int Pick_Bonus::waiting = 0;
// A level starts with no bonus waiting to be booked.
GS_LEVEL_STATIC(Pick_Bonus, adding, false);
GS_LEVEL_STATIC(Pick_Bonus, waiting, 0);
GS_COMPONENT(Pick_Bonus);

namespace {
constexpr double kBookingDelay = 0.7;
constexpr double kImageAfterBooking = 0.5;
} // namespace

int Pick_Bonus::takeWaiting() {
    // The flag decides and the count only sets the size: raised with waiting 0 gives 1, raised
    // with waiting 2 gives 2, lowered gives 0.
    int bonuses = adding ? std::max(1, waiting) : 0;
    adding = false;
    waiting = 0;
    return bonuses;
}

void Pick_Bonus::Awake() {
    adding = false;
    waiting = 0;
}

void Pick_Bonus::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag("Bonus")) return;
    // Entries whose object is gone are dropped first, so the list holds only bonuses that can
    // still be touched again.
    std::erase_if(taken_, [](const Ref<GameObject>& r) { return !r; });
    Ref<GameObject> bonus = &other;
    if (std::find(taken_.begin(), taken_.end(), bonus) != taken_.end()) return;
    taken_.push_back(bonus);
    // A one-shot outlives its source, so the bonus can go at once.
    if (auto* sound = other.getComponent<AudioSource>()) sound->playOneShot();
    world().destroy(other);
    scene::setActive(BonusImage, true);
    startRoutine(collect());
}

Routine Pick_Bonus::collect() {
    co_await WaitForSeconds{kBookingDelay};
    ++waiting;
    adding = true;
    co_await WaitForSeconds{kImageAfterBooking};
    scene::setActive(BonusImage, false);
}

} // namespace gs
