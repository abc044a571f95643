#pragma once
// A small world for the enemy, objective and bonus tests, on the fixture content under
// tests/fixtures/enemies (its templates: Bonus, DeathEffect, Wreck, Blast, Grunt).

#include "platform/world.h"
#include "support/test_app.h"

#include <filesystem>
#include <string>

namespace gs::test {

struct Arena {
    TestApp t{std::filesystem::path(GS_SOURCE_DIR) / "tests" / "fixtures" / "enemies"};
    World& w = t.world();

    GameObject& make(const std::string& name, const char* tag = nullptr,
                     GameObject* parent = nullptr) {
        GameObject& o = w.createObject(name, parent);
        if (tag) o.setTag(tag);
        return o;
    }
    // One physics step per frame: frames of the fixed step.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            t.app->frame(Time::kDefaultFixedDelta);
    }
    void seconds(double s) { t.run(s); }
    // Live copies of a template (objects bearing its root's name), active or not.
    int copies(const std::string& name) const {
        int n = 0;
        for (GameObject* r : w.roots())
            n += r->name() == name;
        return n;
    }
};

} // namespace gs::test
