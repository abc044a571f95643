// The order of one frame, in one place.
// Systems are walked by index: a system's callback may run game code that adds a system.

#include "runtime/world_impl.h"

#include <algorithm>

namespace gs {

void WorldImpl::frame(double unscaledDelta) {
    Time& t = time;
    t.unscaledDelta_ = std::max(0.0, unscaledDelta);
    t.delta_ = std::min(t.unscaledDelta_, Time::kMaximumDelta) * t.timeScale_;
    t.unscaledTime_ += t.unscaledDelta_;
    t.time_ += t.delta_;
    scheduler.setClocks(t.time_, t.unscaledTime_, t.frameCount_);

    // 1. Fixed steps: as many 0.02 s steps of scaled time as this frame's scaled time holds.
    t.fixedAccumulator_ += t.delta_;
    while (t.fixedAccumulator_ >= t.fixedDelta_ - 1e-9) {
        t.fixedAccumulator_ -= t.fixedDelta_;
        t.fixedTime_ += t.fixedDelta_;
        t.inFixedStep_ = true;
        runPass(Pass::FixedUpdate);
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->fixedStep(t.fixedDelta_);
        t.inFixedStep_ = false;
    }

    // 2. Input.
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->input();

    // 3. Updates.
    runPass(Pass::Update);

    // 4. Routines and delayed calls that are due.
    scheduler.runDue([this](Ref<GameObject> o, Ref<Component> c) { queueDestroy(o, c); });

    // 5. Late updates.
    runPass(Pass::LateUpdate);
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->afterLateUpdate();

    // 6. GUI and render.
    runPass(Pass::GUI);
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->render();

    // 7. Deferred destroys, then 8. a pending scene load.
    processDestroys();
    processSceneLoad();
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->endOfFrame();
    compactPasses();
    ++t.frameCount_;
}

} // namespace gs
