/*
 * Kills objects directly, by damage and by an explosion, and checks what their deaths leave
 * behind. A death runs the beforeDeath hook, writes to the log, leaves a copy of the death body at
 * the same place and marks the object for removal, which happens when the frame ends. The fixture
 * builds monsters that share one list of notes and one death body, and counts the copies among the
 * world's root objects.
 */
#include "platform/bullet_status.h"
#include "platform/status.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// The game's addition to a death: it notes it first.
struct NotedStatus : Status {
    // Not owned, and null until the fixture sets it; a status without a list simply notes nothing.
    std::vector<std::string>* notes = nullptr;
    // Runs while the object is still whole, so its name and tag can be read.
    void beforeDeath() override {
        if (notes) notes->push_back(gameObject().name() + " " + gameObject().tag());
    }
    static void describe(Describe<NotedStatus>& d) { d.base<Status>(); }
};

struct Arena {
    test::TestApp t;
    GameObject& corpse = t.world().createObject("Corpse");
    Template deathBody;
    std::vector<std::string> notes;
    Arena() {
        corpse.setActive(false); // stands in for a template: copies are made active below
        deathBody = Template{corpse.ref()};
    }
    // The turn of 30 degrees gives the death body a heading to take over, which a monster left
    // unturned could not show.
    NotedStatus& monster(const char* name, Vec3 at) {
        GameObject& o = t.world().createObject(name);
        o.setTag("Enemy");
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, 30, 0});
        auto& s = o.addComponent<NotedStatus>();
        // Points into the fixture, so an Arena must stay where it was built for as long as its
        // monsters live.
        s.notes = &notes;
        s.deathBody = deathBody;
        return s;
    }
    // Copies have the same name as the original, so the original is told apart by its address.
    int corpses() {
        int n = 0;
        for (GameObject* r : t.world().roots())
            n += r->name() == "Corpse" && r != &corpse;
        return n;
    }
};

TEST(Status, DeathRunsTheHookLogsRemovesTheObjectAndLeavesItsBodyOnce) {
    Arena a;
    NotedStatus& s = a.monster("Orc", {2, 0, 5});
    // Taken before the death, because s itself may not be used once the object is gone; the
    // reference turns false instead.
    Ref<GameObject> orc = s.gameObject().ref();
    // The object outlives this call until the end of the frame, which is what makes a second die()
    // possible at all.
    s.die();
    s.die(); // a second death of the same object does nothing
    EXPECT_EQ(a.notes, (std::vector<std::string>{"Orc Enemy"}));
    EXPECT_TRUE(a.t.log->contains("Orc died"));
    EXPECT_TRUE(orc); // removed at the end of the frame
    a.t.frames(1);
    EXPECT_FALSE(orc);
    ASSERT_EQ(a.corpses(), 1);
    for (GameObject* r : a.t.world().roots())
        if (r->name() == "Corpse" && r != &a.corpse) {
            EXPECT_EQ(r->transform().position(), (Vec3{2, 0, 5}));
            EXPECT_NEAR(r->transform().eulerAngles().y, 30, 1e-3);
        }
}

// From 50 the health goes to 30, 10 and then -10. Death comes when it is zero or less, and the
// overshoot is kept.
TEST(Status, DamageKillsAtZero) {
    Arena a;
    NotedStatus& s = a.monster("Orc", {});
    s.health = 50;
    s.applyDamage(20);
    s.applyDamage(20);
    EXPECT_FALSE(s.dead());
    s.applyDamage(20);
    EXPECT_TRUE(s.dead());
    EXPECT_EQ(s.health, -10);
}

TEST(BulletStatus, ExplosionDamagesEveryStatusInItsRadiusButItsOwn) {
    Arena a;
    // With a radius of 3 at the origin, Near at 1 and Edge at exactly 3 are hit, so the limit
    // counts as inside; Far at 3.5 is not.
    NotedStatus& near = a.monster("Near", {1, 0, 0});
    NotedStatus& edge = a.monster("Edge", {0, 0, 3});
    NotedStatus& far = a.monster("Far", {0, 0, 3.5f});
    // 20 less a damage of 20 is exactly 0, which already kills.
    near.health = 20; // dies
    GameObject& bullet = a.t.world().createObject("Bullet");
    // The bullet is at the centre of its own explosion and 5 health would not survive it, so the
    // unchanged value shows that it is left out.
    bullet.addComponent<Status>().health = 5;
    auto& b = bullet.addComponent<BulletStatus>();
    b.explosionRadius = 3;
    b.damage = 20;

    // The result is the number of statuses hit, not the damage dealt.
    EXPECT_EQ(b.explosionDamage(), 2);
    EXPECT_TRUE(near.dead());
    EXPECT_EQ(edge.health, 80);
    EXPECT_EQ(far.health, 100);
    EXPECT_EQ(bullet.getComponent<Status>()->health, 5);
    a.t.frames(1);
    EXPECT_EQ(a.corpses(), 1);
}

} // namespace
} // namespace gs
