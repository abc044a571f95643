#pragma once
// What the combat tests share: an application on the combat fixture content, objects made in
// code, and counts of the live copies of a fixture template.

#include "platform/world.h"
#include "support/test_app.h"

#include <string>
#include <vector>

namespace gs::test {

inline std::filesystem::path combatFixtures() {
    return std::filesystem::path(GS_SOURCE_DIR) / "tests/fixtures/combat";
}

struct CombatApp {
    TestApp t{combatFixtures()};
    World& w = t.world();

    void selectRobot(int robot) { t.app->prefs().setInt("CurrentItemInPlay", robot); }
    // An object made inactive, so its components wake only when `wake` switches it on.
    GameObject& dormant(const std::string& name) {
        GameObject& o = w.createObject(name);
        o.setActive(false);
        return o;
    }
    GameObject& tagged(const std::string& name, const std::string& tag, Vec3 at = {}) {
        GameObject& o = w.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }
    // The copies of a fixture template that are alive, active or not.
    std::vector<GameObject*> copies(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* root : w.roots())
            if (!root->isTemplate() && root->name() == name) out.push_back(root);
        return out;
    }
    int count(const std::string& name) const { return static_cast<int>(copies(name).size()); }
};

} // namespace gs::test
