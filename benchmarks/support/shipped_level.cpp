/*
 * Opens the level scene without a window and brings it to a repeatable state for measuring: chosen
 * level, enemies awake and multiplied, robot placed beside them. Opening sets the preferences,
 * starts the scene, finds the objects by path, changes the enemies and then runs warm-up frames.
 * The raw pointers kept in the result belong to the world of its application, so they are good
 * only while that application lives and the objects are not destroyed.
 */
#include "support/shipped_level.h"

#include "platform/button.h"
#include "platform/character_health.h"
#include "platform/world.h"
#include "services/memory_prefs.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace gs::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Walks depth first and appends to `out` without clearing it; `o` itself can match.
void collectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
    if (o.compareTag(tag)) {
        out.push_back(&o);
        return; // an enemy's own parts are not further enemies
    }
    for (GameObject* child : o.children())
        collectTagged(*child, tag, out);
}

std::unique_ptr<Application> makeApp(int level,
                                     const std::function<void(Application&)>& beforeStart = {}) {
    ApplicationConfig config;
    config.contentDir = contentDir();
    auto prefs = std::make_unique<MemoryPrefs>();
    // The level choice goes in through the preferences, so it must be stored before the scene
    // starts.
    prefs->setInt("CurrentLevel", level);
    prefs->setInt("CurrentItemInPlay", 0);
    config.prefs = std::move(prefs);
    auto app = std::make_unique<Application>(std::move(config));
    if (beforeStart) beforeStart(*app);
    app->start("Level");
    return app;
}

// Throws rather than returning null, so a renamed object in the scene stops the benchmark instead
// of letting it measure something else.
GameObject& required(World& w, const std::string& path) {
    GameObject* o = w.findByPath(path);
    if (!o) throw std::runtime_error("the level scene has no " + path);
    return *o;
}

} // namespace

const char* contentDir() {
    return GS_SOURCE_DIR "/content";
}

ShippedLevel ShippedLevel::open(int number, int enemyCopies,
                                const std::function<void(Application&)>& beforeStart) {
    ShippedLevel s;
    s.app = makeApp(number, beforeStart);
    World& w = s.app->world();
    for (int i = 0; i < 2; ++i)
        s.app->frame(kFrame);
    s.level = &required(w, "Levels/Level" + std::to_string(number));
    s.robot = &required(w, "Players/Robot_1");
    if (auto* b = required(w, "Canvas/Instruction_Pannel/Continue").getComponent<Button>())
        b->tap();
    std::vector<GameObject*> shipped;
    // The list is complete before any copy is made: copies go under the same parent as their
    // original, and a walk still under way could meet them and copy them again.
    collectTagged(*s.level, "Enemy", shipped);
    for (GameObject* e : shipped) {
        if (enemyCopies == 0) {
            w.destroy(*e);
            continue;
        }
        e->setActive(true);
        s.enemies.push_back(e);
        for (int k = 1; k < enemyCopies; ++k) {
            // Copies stand in a ring around the original, far enough apart not to overlap.
            float angle = 2.3998f * static_cast<float>(k);
            // Angle and distance both grow with k: copy 1 stands 2.5 units from the original, copy
            // 2 stands 5 units away in another direction.
            Vec3 offset{std::cos(angle) * 2.5f * static_cast<float>(k), 0,
                        std::sin(angle) * 2.5f * static_cast<float>(k)};
            GameObject& copy = w.instantiate(*e, e->transform().position() + offset,
                                             e->transform().rotation(), e->parent());
            copy.setActive(true);
            s.enemies.push_back(&copy);
        }
    }
    // The robot stands among its enemies, so the frame measured is the fight, not a wait.
    if (!s.enemies.empty()) {
        Vec3 centre{};
        for (GameObject* e : s.enemies)
            centre = centre + e->transform().position();
        // The mean position of originals and copies; the check above keeps this from dividing by
        // zero when all enemies were removed.
        centre = centre * (1.0f / static_cast<float>(s.enemies.size()));
        s.robot->transform().setPosition(centre + Vec3{0, 0.5f, -3});
    }
    // Past the wake-up frame of everything created above.
    for (int i = 0; i < 30; ++i)
        s.frame();
    return s;
}

void ShippedLevel::frame() {
    // Refilled before the step, so damage taken in one frame does not add up over a long run.
    if (auto* health = robot->getComponent<CharacterHealth>()) health->setCurrentHealth(1e6f);
    app->frame(kFrame);
}

int busiestLevel() {
    auto app = makeApp(1);
    app->frame(kFrame);
    int best = 1;
    size_t most = 0;
    for (int n = 1; n <= 40; ++n) {
        GameObject* level = app->world().findByPath("Levels/Level" + std::to_string(n));
        if (!level) continue;
        std::vector<GameObject*> enemies;
        collectTagged(*level, "Enemy", enemies);
        // Strictly more, so the lowest number wins a tie, and level 1 is the answer when no
        // enemies are found.
        if (enemies.size() > most) {
            most = enemies.size();
            best = n;
        }
    }
    return best;
}

} // namespace gs::bench
