/*
 * Compares each level's kill target with the number of kills its content can supply.
 * checkKillTargets walks the scene once to gather the level objects and the controller, works out
 * each level's number and calls killSources. That runs a Counter over the level's tree, which also
 * follows references from spawners, stagers, wakers and stories to enemies kept elsewhere. The
 * totals then decide between silence, a warning and a problem in the report.
 */
#include "enemies/kill_target_check.h"

#include "enemies/enemy_ai.h"
#include "enemies/enemy_wakers.h"
#include "enemies/objectives.h"
#include "enemies/one_by_one.h"
#include "enemies/pickups.h"
#include "enemies/target_cars.h"
#include "flow/level_setting.h"
#include "flow/vGameController.h"
#include "story/story.h"

#include <algorithm>
#include <functional>
#include <set>

namespace gs::enemies {
namespace {

void eachObject(const GameObject& root, const std::function<void(const GameObject&)>& f) {
    f(root);
    for (const GameObject* child : root.children())
        eachObject(*child, f);
}

// One object carrying both components is still one enemy.
bool isEnemy(const GameObject& o) {
    return o.getComponent<EnemyAI>() || o.getComponent<Status>();
}

struct Counter {
    int levelNumber;
    KillSources sources;
    std::set<const GameObject*> seen; // objects already looked at, each counted once

    void visit(const GameObject& root) {
        eachObject(root, [&](const GameObject& o) { look(o); });
    }
    void visit(const GameObject* root) {
        if (root) visit(*root);
    }

    void look(const GameObject& o) {
        // Recorded before any reference is followed: an enemy that is both a child of the level
        // and named by a waker counts once, and objects that refer to each other cannot recurse
        // without end.
        if (!seen.insert(&o).second) return;
        if (isEnemy(o)) ++sources.enemies;
        if (o.getComponent<Key_Active>()) ++sources.keyPoints;
        if (o.getComponent<Blast_Trigger>()) ++sources.keyPoints;
        for (const TargetCar* car : o.getComponents<TargetCar>())
            if (levelNumber <= 0 || car->countsIn(levelNumber)) sources.targetCar = true;
        if (auto* spawner = o.getComponent<Instentiate_Enemy>())
            if (spawner->Enemy) countTemplate(*spawner->Enemy.root);
        if (auto* staged = o.getComponent<OneByOne>())
            for (const auto* e : {&staged->Enemy1, &staged->Enemy2, &staged->Enemy3,
                                  &staged->Enemy4, &staged->Enemy5})
                visit(e->get());
        if (auto* big = o.getComponent<BigEnemyActivation>()) visit(big->BigEnemy.get());
        if (auto* area = o.getComponent<IsTriggerActive>()) visit(area->TriggerEnemy.get());
        if (auto* area = o.getComponent<map_On>()) visit(area->Enemies.get());
        if (auto* story = o.getComponent<Story>()) visit(story->new_enemies_on.get());
    }

    // A spawned copy is a new object each time: its enemies count whether or not the template
    // was looked at before.
    void countTemplate(const GameObject& root) {
        // Two spawners sharing a template with 2 enemies add 4. Only enemies are counted here;
        // references inside the template are not followed.
        eachObject(root, [&](const GameObject& o) {
            if (isEnemy(o)) ++sources.enemies;
        });
    }
};

// The object's path from the scene's root objects down (whatever holds the scene).
std::string pathIn(const std::vector<GameObject*>& roots, const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* at = &o; at->parent(); at = at->parent()) {
        // Stops at a listed root, so the names of whatever holds the scene stay out of the path.
        if (std::find(roots.begin(), roots.end(), at) != roots.end()) break;
        path = at->parent()->name() + "/" + path;
    }
    return path;
}

std::string describe(const KillSources& s) {
    return std::to_string(s.enemies) + (s.enemies == 1 ? " enemy" : " enemies") + ", " +
           std::to_string(s.keyPoints) + (s.keyPoints == 1 ? " key point" : " key points");
}

} // namespace

KillSources killSources(const GameObject& level, int levelNumber) {
    Counter c{levelNumber, {}, {}};
    c.visit(level);
    return c.sources;
}

void checkKillTargets(const std::vector<GameObject*>& roots, SceneCheckReport& report) {
    std::vector<const GameObject*> levels;
    const vGameController* controller = nullptr;
    for (const GameObject* root : roots)
        eachObject(*root, [&](const GameObject& o) {
            if (o.getComponent<level_setting>()) levels.push_back(&o);
            // The first controller met in root order is used for all levels.
            if (!controller) controller = o.getComponent<vGameController>();
        });
    for (const GameObject* level : levels) {
        // Stays 0 when there is no controller or the level is not in its list; index 0 gives
        // number 1.
        int number = 0;
        if (controller)
            for (size_t i = 0; i < controller->Levels.size(); ++i)
                if (controller->Levels[i].get() == level) number = static_cast<int>(i) + 1;
        int target = level->getComponent<level_setting>()->enemies;
        KillSources s = killSources(*level, number);
        if (s.reaches(target)) continue;
        std::string where = "\"" + pathIn(roots, *level) + "\": level_setting.enemies is " +
                            std::to_string(target) + " but the level ";
        // With a target of 12, 8 enemies and 3 key points make 11, which is a problem. An empty
        // level is only a warning, and with a target of 0 it has already been skipped above.
        if (s.total() == 0)
            report.warnings.push_back(where + "holds nothing that raises kill");
        else
            report.problems.push_back(where + "can raise kill only " + std::to_string(s.total()) +
                                      " times (" + describe(s) + ")");
    }
}

GS_SCENE_CHECK(&checkKillTargets);

} // namespace gs::enemies
