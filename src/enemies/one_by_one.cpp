#include "enemies/one_by_one.h"

#include "flow/scene_objects.h"
#include "flow/vGameController.h"

namespace gs {

bool OneByOne::Ok = false;
// Cleared at every level start, as at the start of a run: its first answer, at no kills, wakes
// nobody.
GS_LEVEL_STATIC(OneByOne, Ok, false);
GS_COMPONENT(OneByOne);

void OneByOne::LateUpdate() {
    if (Ok) return;
    const Ref<GameObject>* stages[] = {&Enemy1, &Enemy2, &Enemy3, &Enemy4, &Enemy5};
    for (size_t i = 0; i < woken_.size(); ++i) {
        int stage = static_cast<int>(i) + 1;
        if (stage > vGameController::kill || woken_[i]) continue;
        woken_[i] = true;
        scene::setActive(*stages[i], true);
    }
    Ok = true;
}

} // namespace gs
