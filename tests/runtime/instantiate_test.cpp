// Copies of objects and templates: hierarchy, fields, remapped references, pose, wake-up.

#include "platform/describe.h"
#include "runtime/world_impl.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using test::Journal;
using test::note;
using Events = std::vector<std::string>;

// Copies a small turret and checks the result against its original. buildTurret makes the original
// as a template or as live objects, and the parameterised tests run the same checks on both. Gun
// carries the field kinds to be copied, including references into the tree, out of it and to its
// root, and records what Awake found in them. The journal is emptied just before a copy is made,
// so its entries belong to the copy's wake-up.
struct Gun : Behaviour {
    int ammo = 0;
    float spread = 0;
    std::string label;
    Vec3 aim;
    Ref<GameObject> barrel;
    Ref<GameObject> target;
    Ref<Gun> buddy;
    std::vector<Ref<GameObject>> parts;
    Template shell;

    // What Awake saw.
    int ammoInAwake = -1;
    GameObject* barrelInAwake = nullptr;
    Gun* buddyInAwake = nullptr;
    void Awake() {
        // Taken at wake-up, so a test can tell whether the fields were filled in before Awake or
        // only later; -1 in `ammoInAwake` means it has not run.
        ammoInAwake = ammo;
        barrelInAwake = barrel.get();
        buddyInAwake = buddy.get();
        note(*this, "Awake");
    }
    void OnEnable() { note(*this, "OnEnable"); }

    static void describe(Describe<Gun>& d) {
        using C = Gun;
        // The values recorded by Awake are left out, since they are results and not content.
        d.fields<&C::ammo, &C::spread, &C::label, &C::aim, &C::barrel, &C::target, &C::buddy,
                 &C::parts, &C::shell>();
    }
};

// Builds Turret { Barrel { Tip }, Base (inactive) } with a Gun on Turret and one on Base,
// either as a hidden template or as live objects.
struct Original {
    GameObject* root;
    GameObject* barrel;
    GameObject* tip;
    GameObject* base;
    Gun* gun;
    Gun* baseGun;
};

// `outside` is an object that is not part of the turret, for references that a copy must leave as
// they are.
Original buildTurret(WorldImpl& w, bool asTemplate, GameObject& outside) {
    Original o{};
    o.root = &w.create("Turret", nullptr, asTemplate);
    o.root->setTag("Enemy");
    // With a scale of 2, an offset that lost its parent's scale would show in the world positions.
    o.root->transform().setLocalScale({2, 2, 2});
    o.barrel = &w.create("Barrel", o.root, asTemplate);
    o.barrel->transform().setLocalPosition({0, 1, 0});
    o.barrel->transform().setLocalEulerAngles({0, 0, 30});
    o.tip = &w.create("Tip", o.barrel, asTemplate);
    o.tip->transform().setLocalPosition({0, 0, 1});
    o.base = &w.create("Base", o.root, asTemplate);
    // Made inactive before its Gun is added, so that Gun does not wake in a live original either.
    o.base->setActive(false);
    o.gun = &o.root->addComponent<Gun>();
    o.baseGun = &o.base->addComponent<Gun>();
    Gun& g = *o.gun;
    g.ammo = 12;
    g.spread = 0.5f;
    g.label = "main";
    g.aim = {1, 2, 3};
    g.barrel = *o.barrel;
    g.target = outside;
    g.buddy = *o.baseGun;
    // One reference into the tree, one out of it and one to the root, in a list whose order must
    // survive.
    g.parts = {*o.tip, outside, *o.root};
    g.shell = Template{*o.root};
    o.baseGun->ammo = 3;
    // Disabled as well as inactive, so that activating the copy's Base later shows Awake without
    // OnEnable.
    o.baseGun->setEnabled(false);
    return o;
}

class Instantiate : public ::testing::TestWithParam<bool> {
protected:
    // Declared first because `w` and `journal` are initialised from it, in order of declaration.
    test::TestApp t;
    World& w = t.world();
    Journal& journal = w.ensureSystem<Journal>();
};

TEST_P(Instantiate, CopiesTheHierarchyAndRemapsInnerReferences) {
    bool fromTemplate = GetParam();
    GameObject& outside = w.createObject("Player");
    GameObject& holder = w.createObject("Holder");
    // Moved away from the origin, so a pose wrongly applied relative to the parent would put the
    // copy near x = 101 instead of 1.
    holder.transform().setPosition({100, 0, 0});
    Original o = buildTurret(worldImpl(w), fromTemplate, outside);
    size_t rootsBefore = w.roots().size();
    // A live original wakes while it is being built; this drops those entries.
    journal.take();

    GameObject& copy = w.instantiate(*o.root, {1, 2, 3}, Quat::euler(0, 90, 0), &holder);

    EXPECT_EQ(w.roots().size(), rootsBefore) << "nothing is left at the root";
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.name(), "Turret");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_NE(copy.handle(), o.root->handle());
    GameObject* barrel = copy.findChild("Barrel");
    GameObject* tip = copy.findChild("Barrel/Tip");
    GameObject* base = copy.findChild("Base");
    ASSERT_TRUE(barrel && tip && base);
    EXPECT_NE(barrel, o.barrel);
    EXPECT_FALSE(base->activeSelf());
    EXPECT_EQ(barrel->transform().localPosition(), (Vec3{0, 1, 0}));
    EXPECT_LT(angle(barrel->transform().localRotation(), o.barrel->transform().localRotation()),
              0.01f);
    EXPECT_EQ(copy.transform().localScale(), (Vec3{2, 2, 2}));

    // Placed at the given world pose; the children keep their offsets.
    Vec3 p = copy.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_LT(angle(copy.transform().rotation(), Quat::euler(0, 90, 0)), 0.01f);
    Vec3 tp = tip->transform().position();
    // The root's scale doubles Barrel's offset to (0, 2, 0) and Tip's to (0, 0, 2), the latter
    // turned by Barrel's 30 degrees about z, which leaves it unchanged. The distance is the length
    // of (0, 2, 2), about 2.83; the root's own rotation does not affect it.
    EXPECT_NEAR(distance(tp, p), length(Vec3{0, 2, 0} + Quat::euler(0, 0, 30) * Vec3{0, 0, 2}),
                1e-3);

    Gun* gun = copy.getComponent<Gun>();
    Gun* baseGun = base->getComponent<Gun>();
    ASSERT_TRUE(gun && baseGun);
    EXPECT_NE(gun, o.gun);
    EXPECT_EQ(gun->ammo, 12);
    EXPECT_EQ(gun->spread, 0.5f);
    EXPECT_EQ(gun->label, "main");
    EXPECT_EQ(gun->aim, (Vec3{1, 2, 3}));
    EXPECT_EQ(gun->barrel.get(), barrel) << "inside the copy: points into the copy";
    EXPECT_EQ(gun->target.get(), &outside) << "outside the copy: kept";
    EXPECT_EQ(gun->buddy.get(), baseGun);
    ASSERT_EQ(gun->parts.size(), 3u);
    EXPECT_EQ(gun->parts[0].get(), tip);
    EXPECT_EQ(gun->parts[1].get(), &outside);
    EXPECT_EQ(gun->parts[2].get(), &copy);
    // A template field that names the original's root is remapped like any other inner reference.
    EXPECT_EQ(gun->shell.root.get(), &copy);
    EXPECT_EQ(baseGun->ammo, 3);
    EXPECT_FALSE(baseGun->enabled());

    // The copy woke once, with every field already in place; the inactive part did not.
    EXPECT_EQ(journal.take(), (Events{"Turret.Awake", "Turret.OnEnable"}));
    EXPECT_EQ(gun->ammoInAwake, 12);
    EXPECT_EQ(gun->barrelInAwake, barrel);
    EXPECT_EQ(gun->buddyInAwake, baseGun);
    // Activating Base is what wakes its Gun for the first time.
    base->setActive(true);
    EXPECT_EQ(journal.take(), (Events{"Base.Awake"})) << "a disabled copy gets no OnEnable";

    // The original is untouched.
    EXPECT_EQ(o.gun->barrel.get(), o.barrel);
    EXPECT_EQ(o.root->parent(), nullptr);
    if (fromTemplate) {
        EXPECT_EQ(o.gun->ammoInAwake, -1) << "a template never wakes";
        // The original has the same name, but a template is not found by name, so the copy is the
        // match.
        EXPECT_EQ(w.find("Turret"), &copy);
    }
}

TEST_P(Instantiate, CopiesAreIndependent) {
    GameObject& outside = w.createObject("Player");
    Original o = buildTurret(worldImpl(w), GetParam(), outside);
    GameObject& a = w.instantiate(*o.root);
    GameObject& b = w.instantiate(*o.root);
    a.getComponent<Gun>()->ammo = 1;
    EXPECT_EQ(b.getComponent<Gun>()->ammo, 12);
    EXPECT_EQ(b.getComponent<Gun>()->barrel.get(), b.findChild("Barrel"));
    // Destroying one copy would empty the other's references if the two shared any parts.
    w.destroy(a);
    t.frames(1);
    EXPECT_TRUE(b.getComponent<Gun>()->barrel);
    // After `a` is gone, `b` is left, plus the original when it is a live object; a template is
    // not found by tag.
    EXPECT_EQ(w.findAllWithTag("Enemy").size(), GetParam() ? 1u : 2u);
    // Without a pose the copy takes the original's.
    EXPECT_EQ(b.transform().localScale(), (Vec3{2, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Instantiate, Instantiate, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Template" : "LiveObject"; });

TEST(Instantiate, InactiveOriginalGivesAnInactiveCopy) {
    test::TestApp t;
    World& w = t.world();
    auto& journal = w.ensureSystem<Journal>();
    GameObject& original = w.createObject("Sleeper");
    // Has to come before addComponent, or the original's Gun would wake and leave entries in the
    // journal.
    original.setActive(false);
    original.addComponent<Gun>().ammo = 5;
    GameObject& copy = w.instantiate(original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(journal.take(), Events{});
    copy.setActive(true);
    EXPECT_EQ(journal.take(), (Events{"Sleeper.Awake", "Sleeper.OnEnable"}));
    // The value was already in the copy before its delayed Awake ran.
    EXPECT_EQ(copy.getComponent<Gun>()->ammoInAwake, 5);
}

TEST(Instantiate, EmptyTemplateIsAnError) {
    test::TestApp t;
    // The overload taking a Template returns a pointer, so an empty one gives null and a log entry
    // instead of an exception.
    EXPECT_EQ(t.world().instantiate(Template{}, {}, {}), nullptr);
    EXPECT_TRUE(t.log->contains("instantiate: the template is empty or was unloaded"));
}

} // namespace
} // namespace gs
