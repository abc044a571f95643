#pragma once
// The shipped level scene opened headless, as a player reaches it: the level of the given
// number with robot 1, past its instruction panel. Shared by the whole-game benchmarks.

#include "platform/application.h"
#include "platform/object.h"

#include <functional>
#include <memory>
#include <vector>

namespace gs::bench {

struct ShippedLevel {
    std::unique_ptr<Application> app;
    GameObject* level = nullptr;      // "Levels/LevelN"
    std::vector<GameObject*> enemies; // every object tagged "Enemy" under it, awake
    GameObject* robot = nullptr;

    // Opens level `number`; `enemyCopies` copies of each of its enemies (0 removes them all,
    // 1 keeps the level as shipped). Every enemy is woken, staged ones included.
    // `beforeStart` gets the application before its first scene starts (a window attaches).
    static ShippedLevel open(int number, int enemyCopies,
                             const std::function<void(Application&)>& beforeStart = {});

    // One frame of 1/60 s with the robot kept alive, so the frame measured stays the fight.
    void frame();
};

// The content folder of the source tree.
const char* contentDir();

// The level number whose level object holds the most objects tagged "Enemy".
int busiestLevel();

} // namespace gs::bench
