// Process-wide game values go back to their process-start values with every new Application.

#include "flow/level_state.h"
#include "platform/statics.h"
#include "support/test_app.h"

#include <gtest/gtest.h>
#include <utility>

namespace gs {
namespace {

// Has no data form: get() gives an empty value for it and set() refuses, so only the reset can
// restore it.
struct Picture {
    int width = 0;
};

enum class Weather { Dry, Rain };

// One process-wide value of each kind a static can hold.
struct Tally {
    static bool over;
    static int kill;
    static float speed;
    static std::string lastLevel;
    static std::vector<int> scores;
    static Ref<GameObject> player;
    static Picture picture; // no data form: reset only
    static Vec2 stick;
    static Vec3 spawn;
    static Weather weather;
    static Call onWin;
    static Template bonus;
};

// These initial values are the process-start values, and expectProcessStart() repeats them, so
// change both together. Most differ from the type's default (3 rather than 0), so a reset that
// merely cleared them would be caught.
bool Tally::over = true;
int Tally::kill = 3;
float Tally::speed = 1.5f;
std::string Tally::lastLevel = "Menu";
std::vector<int> Tally::scores = {1, 2};
Ref<GameObject> Tally::player;
Picture Tally::picture{64};
Vec2 Tally::stick{0.5f, -1};
Vec3 Tally::spawn{1, 2, 3};
Weather Tally::weather = Weather::Rain;
Call Tally::onWin{{}, "Menu", "Open", 2};
Template Tally::bonus;

// Registration makes a value reachable by name, here "Tally.over", and includes it in the resets.
GS_STATIC(Tally, over);
GS_STATIC(Tally, kill);
GS_STATIC(Tally, speed);
GS_STATIC(Tally, lastLevel);
GS_STATIC(Tally, scores);
GS_STATIC(Tally, player);
GS_STATIC(Tally, picture);
GS_STATIC(Tally, stick);
GS_STATIC(Tally, spawn);
GS_STATIC(Tally, weather);
GS_STATIC(Tally, onWin);
GS_STATIC(Tally, bonus);

// A list element of the given kind, for lists that start empty.
Value elementOf(FieldKind kind, World& world) {
    switch (kind) {
    case FieldKind::Bool:
        return false;
    case FieldKind::Int:
        return 0;
    case FieldKind::Float:
        return 0.0f;
    case FieldKind::String:
        return std::string();
    case FieldKind::Object:
        return world.createObject("Stray element");
    // The empty value passes back through Varied and fails the caller's check, so a list of a new
    // element kind is not skipped silently.
    default:
        return {};
    }
}

// A value of the same type that differs from the one visited; empty for a kind this test does
// not know how to vary, which fails the test below so that it grows with the kinds in use.
struct Varied {
    // The stray objects are created in this world, so it must be alive while the values are
    // varied.
    World& world;
    // Read only by the list overload, since an empty list cannot tell what it holds.
    FieldKind element;
    Value operator()(bool b) const { return !b; }
    Value operator()(int i) const { return i + 1; }
    Value operator()(float f) const { return f + 1; }
    Value operator()(const std::string& text) const { return text + " changed"; }
    Value operator()(Vec2 v) const { return Vec2{v.x + 1, v.y}; }
    Value operator()(Vec3 v) const { return Vec3{v.x + 1, v.y, v.z}; }
    Value operator()(const Ref<GameObject>&) const { return world.createObject("Stray"); }
    Value operator()(const Template&) const {
        return Template{world.createObject("Stray template")};
    }
    // Taken by value, so the edits stay off the visited call. Both the target and the argument
    // change; the names are kept.
    Value operator()(Call c) const {
        c.object = world.createObject("Stray target");
        c.argument += 1;
        return c;
    }
    // Appends one default element to a copy, which also works for an empty list: {1, 2} of ints
    // becomes {1, 2, 0}.
    Value operator()(const ValueList& list) const {
        Value extra = elementOf(element, world);
        if (extra.empty()) return {};
        ValueList longer = list;
        longer.push_back(std::move(extra));
        return longer;
    }
    // The overloads above win for their exact types, and other types land here. A double, for
    // instance, would match this template exactly rather than be converted quietly to bool, int or
    // float.
    template <class Other>
    Value operator()(const Other&) const {
        return {};
    }
};

TEST(Statics, EveryRegisteredValueIsBackWithANewApplication) {
    // Without the game's own values the loop would still pass on Tally alone and prove little.
    ASSERT_NE(statics::find("vGameController.kill"), nullptr) << "the game's values are linked in";
    // The StaticInfo pointers are used again after the first application has ended; the registry
    // entries do not belong to an application.
    std::vector<std::pair<const StaticInfo*, Value>> starts;
    {
        // The enclosing braces end this application before the second one starts, so the
        // comparison below runs after the first world is gone.
        test::TestApp first;
        for (const StaticInfo* s : statics::all()) {
            SCOPED_TRACE(s->name);
            Value start = s->get();
            if (start.empty()) continue; // no data form: reset only (Tally::picture below)
            Value changed = std::visit(Varied{first.world(), s->type.element}, start.v);
            ASSERT_FALSE(changed.empty()) << "no changed value of kind " << toString(s->type.kind);
            ASSERT_TRUE(s->set(changed));
            ASSERT_EQ(s->get(), changed);
            // Had the change compared equal to the start, the final loop would pass without any
            // reset taking place.
            ASSERT_FALSE(s->get() == start);
            starts.emplace_back(s, std::move(start));
        }
    }
    test::TestApp second;
    for (const auto& [s, start] : starts)
        EXPECT_EQ(s->get(), start) << s->name << " is " << s->get().describe();
}

// Every value registered for the level start, changed in play, is put back by the next level
// start, whichever subsystem owns it.
TEST(Statics, EveryLevelWideValueIsBackAtALevelStart) {
    test::TestApp t;
    // An empty list would let both loops pass without checking anything.
    ASSERT_FALSE(statics::levelResets().empty());
    // The first level start brings the values to their level-start state, so what is recorded
    // below is what the second one has to restore.
    levelStart();
    std::vector<std::pair<const StaticInfo*, Value>> starts;
    for (const std::string& name : statics::levelResets()) {
        SCOPED_TRACE(name);
        const StaticInfo* s = statics::find(name);
        ASSERT_NE(s, nullptr) << "a level-wide value is also a process-wide one";
        Value start = s->get();
        Value changed = std::visit(Varied{t.world(), s->type.element}, start.v);
        ASSERT_FALSE(changed.empty());
        ASSERT_TRUE(s->set(changed));
        starts.emplace_back(s, std::move(start));
    }
    levelStart();
    for (const auto& [s, start] : starts)
        EXPECT_EQ(s->get(), start) << s->name << " is " << s->get().describe();
}

void expectProcessStart() {
    EXPECT_TRUE(Tally::over);
    EXPECT_EQ(Tally::kill, 3);
    EXPECT_EQ(Tally::speed, 1.5f);
    EXPECT_EQ(Tally::lastLevel, "Menu");
    EXPECT_EQ(Tally::scores, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Tally::player);
    // A Ref is also false when its object has been destroyed, so the check above cannot tell a
    // cleared handle from a dangling one. The null table can.
    EXPECT_EQ(Tally::player.table(), nullptr) << "no handle into a world that is gone";
    EXPECT_EQ(Tally::picture.width, 64);
    EXPECT_EQ(Tally::stick, (Vec2{0.5f, -1}));
    EXPECT_EQ(Tally::spawn, (Vec3{1, 2, 3}));
    EXPECT_EQ(Tally::weather, Weather::Rain);
    EXPECT_EQ(Tally::onWin, (Call{{}, "Menu", "Open", 2}));
    EXPECT_FALSE(Tally::bonus);
}

TEST(Statics, NewApplicationPutsEveryValueBack) {
    {
        test::TestApp first;
        // Checked on the first application too, so that values left by tests run earlier in this
        // process would show up.
        expectProcessStart();
        Tally::kill = 40;
        Tally::speed = 0;
        Tally::lastLevel = "Level 3";
        Tally::scores.push_back(9);
        Tally::player = first.world().createObject("Player");
        Tally::picture.width = 1;
        Tally::over = false;
        Tally::stick = {};
        Tally::spawn = {};
        Tally::weather = Weather::Dry;
        // These handles point into the first world, which is destroyed at the end of the block, so
        // the reset has to drop them.
        Tally::onWin.object = Tally::player;
        Tally::bonus.root = Tally::player;
        // Shows that the handle was live, so its being false later is due to the reset.
        EXPECT_TRUE(Tally::player);
    }
    test::TestApp second;
    expectProcessStart();
}

TEST(Statics, ReadAndWrittenByName) {
    test::TestApp t;
    const StaticInfo* kill = statics::find("Tally.kill");
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->type.kind, FieldKind::Int);
    EXPECT_EQ(kill->get(), Value(3));
    EXPECT_TRUE(kill->set(Value(7)));
    EXPECT_EQ(Tally::kill, 7);
    EXPECT_FALSE(kill->set(Value(std::string("seven")))) << "a wrong type changes nothing";
    EXPECT_EQ(Tally::kill, 7);

    const StaticInfo* scores = statics::find("Tally.scores");
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->type.kind, FieldKind::List);
    EXPECT_EQ(scores->type.element, FieldKind::Int);
    // One element of the wrong type, a bool among ints, refuses the whole list; the 1 before it is
    // not stored either.
    EXPECT_FALSE(scores->set(Value(ValueList{Value(1), Value(true)})));
    EXPECT_EQ(Tally::scores, (std::vector<int>{1, 2}));

    const StaticInfo* picture = statics::find("Tally.picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->get().empty());
    EXPECT_FALSE(picture->set(Value(1)));

    EXPECT_EQ(statics::find("Tally.nothing"), nullptr);
    // Resets within the running application: kill goes from 7 back to 3 without a new one being
    // made.
    statics::resetAll();
    EXPECT_EQ(Tally::kill, 3);
}

} // namespace
} // namespace gs
