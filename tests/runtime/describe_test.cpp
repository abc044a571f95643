// A description names each field and operation after its member, in declaration order.

#include "platform/behaviour.h"
#include "platform/describe.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <gtest/gtest.h>
#include <set>

namespace gs {
namespace {

// Checks what a component's description holds and that it works on a live component. Sampler and
// Derived list their members in describe(), and the tests fetch the result through componentType.
// Names, order and kinds are read straight from that description, while reading, writing and
// calling operations need a component created in a TestApp. The last test goes over the registered
// types instead of these two.
enum class Mood { Calm, Angry };

// Its members differ in naming style and type, so that a name altered on the way or a kind mixed
// up would show.
struct Sampler : Behaviour {
    int Kill_Count = 0;
    float speed2 = 1.5f;
    std::string SceneName;
    Vec3 offset;
    Mood mood = Mood::Calm;
    std::vector<Ref<GameObject>> Targets;
    Ref<Sampler> twin;

    void Restart() { test::note(*this, "Restart"); }
    void Give(int amount) { test::note(*this, "Give " + std::to_string(amount)); }

    static void describe(Describe<Sampler>& d) {
        using C = Sampler;
        // The order of this list is what the name test expects. The private `hidden_` can be
        // listed because describe() is itself a member.
        d.fields<&C::Kill_Count, &C::speed2, required<&C::SceneName>, &C::offset, &C::mood,
                 required<&C::Targets>, &C::twin, &C::hidden_>()
            .operations<&C::Restart, &C::Give>();
    }

private:
    bool hidden_ = false; // a private member keeps its name without the trailing underscore
};

struct Derived : Sampler {
    int extra = 0;
    // The base comes first, so Sampler's eight fields precede `extra`.
    static void describe(Describe<Derived>& d) { d.base<Sampler>().fields<&Derived::extra>(); }
};

std::vector<std::string> fieldNames(const ComponentType& type) {
    std::vector<std::string> out;
    for (const FieldInfo& f : type.fields)
        out.push_back(f.name);
    return out;
}

// Checked while compiling, so a wrongly derived name stops the build before a test can run.
static_assert(detail::memberName<&Sampler::Kill_Count>() == "Kill_Count");
static_assert(detail::memberName<&Derived::extra>() == "extra");
static_assert(detail::memberName<&Sampler::Restart>() == "Restart");

TEST(Describe, FieldNamesAreTheMemberNamesInOrder) {
    const ComponentType& type = componentType<Sampler>();
    EXPECT_EQ(fieldNames(type),
              (std::vector<std::string>{"Kill_Count", "speed2", "SceneName", "offset", "mood",
                                        "Targets", "twin", "hidden"}));
    std::vector<std::string> required;
    for (const FieldInfo& f : type.fields)
        if (f.required()) required.push_back(f.name);
    EXPECT_EQ(required, (std::vector<std::string>{"SceneName", "Targets"}));
    // An enum is described as a whole number, which is why the next test sets `mood` with Value(1)
    // and gets Angry.
    EXPECT_EQ(type.field("mood")->type.kind, FieldKind::Int);
    EXPECT_EQ(type.field("Targets")->type.element, FieldKind::Object);
    EXPECT_STREQ(type.field("twin")->type.componentName, "Sampler");
    EXPECT_EQ(fieldNames(componentType<Derived>()).back(), "extra");
    // Eight fields from Sampler and one of its own make nine.
    EXPECT_EQ(fieldNames(componentType<Derived>()).size(), type.fields.size() + 1);
}

TEST(Describe, FieldsReadAndWriteTheirOwnMember) {
    test::TestApp t;
    // A Derived, so that the inherited fields are reached through the derived type's description.
    auto& s = t.world().createObject("S").addComponent<Derived>();
    const ComponentType& type = componentType<Derived>();
    // A whole number is accepted for a float field and converted.
    EXPECT_TRUE(type.field("speed2")->set(s, Value(4)));
    EXPECT_EQ(s.speed2, 4.0f);
    EXPECT_TRUE(type.field("mood")->set(s, Value(1)));
    EXPECT_EQ(s.mood, Mood::Angry);
    EXPECT_TRUE(type.field("extra")->set(s, Value(9)));
    EXPECT_EQ(s.extra, 9);
    EXPECT_EQ(s.Kill_Count, 0) << "no other member written";
    // A value of the wrong kind is refused through the return value, not by throwing.
    EXPECT_FALSE(type.field("SceneName")->set(s, Value(3)));
    EXPECT_EQ(type.field("hidden")->get(s), Value(false));
    EXPECT_EQ(type.field("extra")->get(s), Value(9));
}

TEST(Describe, OperationsAreNamedAfterTheirMemberFunctions) {
    test::TestApp t;
    auto& journal = t.world().ensureSystem<test::Journal>();
    auto& s = t.world().createObject("S").addComponent<Sampler>();
    const ComponentType& type = componentType<Sampler>();
    ASSERT_EQ(type.operations.size(), 2u);
    EXPECT_FALSE(type.operation("Restart")->takesInt);
    EXPECT_TRUE(type.operation("Give")->takesInt);
    // The call always takes a number; Restart has no parameter, so the 0 is only a filler.
    type.operation("Restart")->call(s, 0);
    type.operation("Give")->call(s, 5);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"S.Restart", "S.Give 5"}));
}

// Scene files address fields by name: a type naming two fields alike could not be written.
TEST(Describe, NoRegisteredTypeNamesTwoFieldsAlike) {
    for (const ComponentType* type : components::all()) {
        std::set<std::string> seen;
        for (const FieldInfo& f : type->fields)
            EXPECT_TRUE(seen.insert(f.name).second) << type->name << "." << f.name;
    }
}

} // namespace
} // namespace gs
