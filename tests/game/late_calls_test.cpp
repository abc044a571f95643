/*
 * Exercises operations, components and flags that are reached by their text names at run time, and
 * the check that reports names which cannot answer. Small components and statics registered here
 * are the targets, and constant names describe what a script called Tester asks of them. At run
 * time a miss is a quiet false or an empty optional. The check sorts such misses into errors,
 * where a built type is asked for something it lacks, and notes, where the type is not built.
 */
#include "flow/late_calls.h"
#include "platform/name_check.h"
#include "platform/statics.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Operations are found by name through describe. WithAmount is listed there too, so that its
// refusal is due to its argument and not to an unknown name.
struct Interstitials : Behaviour {
    void ShowInterstitial() { test::note(*this, "ShowInterstitial"); }
    void WithAmount(int) { test::note(*this, "WithAmount"); }
    static void describe(Describe<Interstitials>& d) {
        d.operations<&Interstitials::ShowInterstitial, &Interstitials::WithAmount>();
    }
};
GS_COMPONENT(Interstitials);
// Has no operations, and serves as a component that a search must pass over.
struct Unrelated : Behaviour {};
GS_COMPONENT(Unrelated);

// A plain struct and not a component, with one bool and one int, so that a flag can be told from
// other registered values.
struct LateProbe {
    static bool flag;
    static int count;
};
bool LateProbe::flag = false;
int LateProbe::count = 0;
GS_STATIC(LateProbe, flag);
GS_STATIC(LateProbe, count);

// The names are constants built at compile time; whether they match something is settled only when
// they are used or checked.
constexpr late::Name kShow =
    late::callOn("Tester", "AdsManager", "Interstitials", "ShowInterstitial");
constexpr late::Name kWithAmount =
    late::callOn("Tester", "AdsManager", "Interstitials", "WithAmount");
constexpr late::Name kProbeFlag = late::flagOf("Tester", "LateProbe", "flag");
constexpr late::Name kProbeCount = late::flagOf("Tester", "LateProbe", "count");
constexpr late::Name kUnrelated = late::typeNamed("Tester", "Unrelated");

// The conditions are met one at a time: object, component, operation, active object. Unrelated is
// added first, so the call has to search past it.
TEST(LateCalls, CallsTheFirstComponentThatHasTheOperation) {
    test::TestApp t;
    auto& journal = t.world().ensureSystem<test::Journal>();
    EXPECT_FALSE(late::call(t.world(), kShow)); // no object

    GameObject& ads = t.world().createObject("AdsManager");
    ads.addComponent<Unrelated>();
    EXPECT_FALSE(late::call(t.world(), kShow)); // no component
    ads.addComponent<Interstitials>();
    EXPECT_TRUE(late::call(t.world(), kShow));
    EXPECT_FALSE(late::call(t.world(), kWithAmount)); // needs an argument
    // Exactly one entry shows that the refused call with an argument ran nothing. Taking the
    // entries also empties the journal for the check after the object is switched off.
    EXPECT_EQ(journal.take(), std::vector<std::string>{"AdsManager.ShowInterstitial"});

    ads.setActive(false);
    EXPECT_FALSE(late::call(t.world(), kShow));
    EXPECT_TRUE(journal.take().empty());
}

TEST(LateCalls, FindsAnEnabledComponentByItsTypeName) {
    test::TestApp t;
    GameObject& level = t.world().createObject("Level1");
    EXPECT_FALSE(late::hasEnabledComponent(level, kUnrelated));
    auto& c = level.addComponent<Unrelated>();
    EXPECT_TRUE(late::hasEnabledComponent(level, kUnrelated));
    // A name one letter short must not match, so the whole name is compared.
    EXPECT_FALSE(late::hasEnabledComponent(level, late::typeNamed("Tester", "Unrelate")));
    c.setEnabled(false);
    EXPECT_FALSE(late::hasEnabledComponent(level, kUnrelated));
}

// Reading has three results: true, false, and no value when the name is not a registered bool.
// Writing to such a name returns false and changes nothing, as the int staying at 0 shows.
TEST(LateCalls, ReadsAndWritesProcessWideFlagsByName) {
    test::TestApp t;
    EXPECT_EQ(late::flag(kProbeFlag), false);
    EXPECT_TRUE(late::setFlag(kProbeFlag, true));
    EXPECT_TRUE(LateProbe::flag);
    EXPECT_EQ(late::flag(kProbeFlag), true);
    EXPECT_EQ(late::flag(kProbeCount), std::nullopt); // not a flag
    EXPECT_FALSE(late::setFlag(kProbeCount, true));
    EXPECT_EQ(LateProbe::count, 0);
    constexpr late::Name absent = late::flagOf("Tester", "Pick_Nothing", "adding");
    EXPECT_EQ(late::flag(absent), std::nullopt);
    EXPECT_FALSE(late::setFlag(absent, false));
}

// The span only borrows the list, whose elements live until the caller's expression ends, so the
// names must be checked before returning.
NameCheckReport checked(std::initializer_list<late::Name> names) {
    NameCheckReport report;
    late::check(std::span(names.begin(), names.size()), report);
    return report;
}

// One name of each kind: an operation, a flag and a bare type.
TEST(LateNames, WellSpeltNamesOfBuiltTypesPass) {
    NameCheckReport r = checked({kShow, kProbeFlag, kUnrelated});
    EXPECT_THAT(r.errors, IsEmpty());
    EXPECT_THAT(r.notes, IsEmpty());
}

// Each name can never answer; the message names the script, the type and the name.
TEST(LateNames, NamesThatCannotAnswerAreErrors) {
    struct Case {
        late::Name name;
        const char* says;
    };
    // Each text is a part of the expected message. In the row for LateProbes the type is unknown,
    // yet this is an error, because the value name is registered under another type and so points
    // to a misspelt type. That text stops before the type names, which depend on what else is
    // registered.
    const Case cases[] = {
        {late::callOn("Tester", "AdsManager", "Interstitials", "ShowInterstitail"),
         "Tester looks up Interstitials.ShowInterstitail: component type Interstitials has no "
         "operation ShowInterstitail"},
        {kWithAmount, "operation WithAmount of Interstitials takes an argument"},
        {late::flagOf("Tester", "LateProbe", "flags"),
         "Tester looks up LateProbe.flags: type LateProbe registers no process-wide value flags"},
        {late::flagOf("Tester", "Interstitials", "flag"),
         "type Interstitials registers no process-wide value flag"},
        {kProbeCount, "Tester looks up LateProbe.count: it is a int, not a flag"},
        {late::flagOf("Tester", "LateProbes", "flag"),
         "Tester looks up LateProbes.flag: flag is registered with type "},
        {late::callOn("Tester", "Probe", "LateProbe", "flag"), "LateProbe is not a component type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.text());
        NameCheckReport r = checked({c.name});
        // Stops before the first error is read if there is none, and also rules out two reports
        // for one name.
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_THAT(r.errors[0], HasSubstr(c.says));
        EXPECT_THAT(r.notes, IsEmpty());
    }
}

// Four names give three notes, because the two that ask for NoSuchAds share one. The flag name is
// one that no type registers; a known one would turn the note into an error, as with LateProbes
// above.
TEST(LateNames, TypesNotBuiltAreNotedOnceAndAreNoError) {
    NameCheckReport r = checked({late::callOn("Tester", "Ads", "NoSuchAds", "Show"),
                                 late::callOn("Tester", "Ads", "NoSuchAds", "Hide"),
                                 late::flagOf("Tester", "NoSuchBonus", "never_registered_anywhere"),
                                 late::typeNamed("Tester", "NoSuchStory")});
    EXPECT_THAT(r.errors, IsEmpty());
    EXPECT_THAT(r.notes,
                ElementsAre(HasSubstr("type NoSuchAds is not built; what Tester asks of it is "
                                      "skipped"),
                            HasSubstr("NoSuchBonus"), HasSubstr("NoSuchStory")));
}

// The level controller's own names: those of built types answer, the rest are noted.
TEST(LateNames, DeclaredNamesCheckCleanAndApplicationStartLogsNoError) {
    // Notes are not checked here, since declared names may belong to types that are not built.
    NameCheckReport r;
    late::check(late::declared(), r);
    EXPECT_THAT(r.errors, IsEmpty());

    test::TestApp t;
    // The lines were logged while the application was being created, so an error raised during
    // start fails here with its text.
    for (const LogLine& line : t.log->lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

} // namespace
} // namespace gs
