#include "flow/late_calls.h"
#include "platform/statics.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct Interstitials : Behaviour {
    void ShowInterstitial() { test::note(*this, "ShowInterstitial"); }
    void WithAmount(int) { test::note(*this, "WithAmount"); }
    static void describe(Describe<Interstitials>& d) {
        d.operation("ShowInterstitial", &Interstitials::ShowInterstitial)
            .operation("WithAmount", &Interstitials::WithAmount);
    }
};
struct Unrelated : Behaviour {};

struct LateProbe {
    static bool flag;
    static int count;
};
bool LateProbe::flag = false;
int LateProbe::count = 0;
GS_STATIC(LateProbe, flag);
GS_STATIC(LateProbe, count);

TEST(LateCalls, CallsTheFirstComponentThatHasTheOperation) {
    test::TestApp t;
    auto& journal = t.world().ensureSystem<test::Journal>();
    EXPECT_FALSE(late::call(t.world(), "AdsManager", "ShowInterstitial")); // no object

    GameObject& ads = t.world().createObject("AdsManager");
    ads.addComponent<Unrelated>();
    EXPECT_FALSE(late::call(t.world(), "AdsManager", "ShowInterstitial")); // no component
    ads.addComponent<Interstitials>();
    EXPECT_TRUE(late::call(t.world(), "AdsManager", "ShowInterstitial"));
    EXPECT_FALSE(late::call(t.world(), "AdsManager", "WithAmount")); // needs an argument
    EXPECT_EQ(journal.take(), std::vector<std::string>{"AdsManager.ShowInterstitial"});

    ads.setActive(false);
    EXPECT_FALSE(late::call(t.world(), "AdsManager", "ShowInterstitial"));
    EXPECT_TRUE(journal.take().empty());
}

TEST(LateCalls, FindsAnEnabledComponentByItsTypeName) {
    test::TestApp t;
    GameObject& level = t.world().createObject("Level1");
    EXPECT_FALSE(late::hasEnabledComponent(level, "Unrelated"));
    auto& c = level.addComponent<Unrelated>();
    EXPECT_TRUE(late::hasEnabledComponent(level, "Unrelated"));
    EXPECT_FALSE(late::hasEnabledComponent(level, "Unrelate"));
    c.setEnabled(false);
    EXPECT_FALSE(late::hasEnabledComponent(level, "Unrelated"));
}

TEST(LateCalls, ReadsAndWritesProcessWideFlagsByName) {
    test::TestApp t;
    EXPECT_EQ(late::flag("LateProbe.flag"), false);
    EXPECT_TRUE(late::setFlag("LateProbe.flag", true));
    EXPECT_TRUE(LateProbe::flag);
    EXPECT_EQ(late::flag("LateProbe.flag"), true);
    EXPECT_EQ(late::flag("LateProbe.count"), std::nullopt); // not a flag
    EXPECT_FALSE(late::setFlag("LateProbe.count", true));
    EXPECT_EQ(LateProbe::count, 0);
    EXPECT_EQ(late::flag("Pick_Nothing.adding"), std::nullopt);
    EXPECT_FALSE(late::setFlag("Pick_Nothing.adding", false));
}

} // namespace
} // namespace gs
