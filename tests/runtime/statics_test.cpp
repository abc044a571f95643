// Process-wide game values go back to their process-start values with every new Application.

#include "platform/statics.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct Picture {
    int width = 0;
};

// One static for each kind of value that has to be put back, including a handle into a world and a
// type the value system cannot express.
struct Tally {
    static int kill;
    static float speed;
    static std::string lastLevel;
    static std::vector<int> scores;
    static Ref<GameObject> player;
    static Picture picture; // no data form: reset only
};

// The starting values differ from zero and empty wherever they can, so a reset that merely cleared
// them would fail the tests.
int Tally::kill = 3;
float Tally::speed = 1.5f;
std::string Tally::lastLevel = "Menu";
std::vector<int> Tally::scores = {1, 2};
Ref<GameObject> Tally::player;
Picture Tally::picture{64};

// Registers the variable under the name "Tally.kill", by which statics::find looks it up.
GS_STATIC(Tally, kill);
GS_STATIC(Tally, speed);
GS_STATIC(Tally, lastLevel);
GS_STATIC(Tally, scores);
GS_STATIC(Tally, player);
GS_STATIC(Tally, picture);

void expectProcessStart() {
    EXPECT_EQ(Tally::kill, 3);
    EXPECT_EQ(Tally::speed, 1.5f);
    EXPECT_EQ(Tally::lastLevel, "Menu");
    EXPECT_EQ(Tally::scores, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Tally::player);
    // An empty handle and one to a destroyed object both test false. The table pointer tells them
    // apart.
    EXPECT_EQ(Tally::player.table(), nullptr) << "no handle into a world that is gone";
    EXPECT_EQ(Tally::picture.width, 64);
}

TEST(Statics, NewApplicationPutsEveryValueBack) {
    {
        test::TestApp first;
        // Also guards against values left behind by a test that ran earlier in the same process.
        expectProcessStart();
        Tally::kill = 40;
        Tally::speed = 0;
        Tally::lastLevel = "Level 3";
        Tally::scores.push_back(9);
        // The world ends with this block, so without a reset the handle would still refer to it.
        Tally::player = first.world().createObject("Player");
        Tally::picture.width = 1;
        EXPECT_TRUE(Tally::player);
    }
    // Creating the application is what resets the values; nothing else happens between the two
    // checks.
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
    // The first element would fit but the second is a bool. The list is refused as a whole and no
    // part of it is stored.
    EXPECT_FALSE(scores->set(Value(ValueList{Value(1), Value(true)})));
    EXPECT_EQ(Tally::scores, (std::vector<int>{1, 2}));

    const StaticInfo* picture = statics::find("Tally.picture");
    ASSERT_NE(picture, nullptr);
    // A type without a data form reads as an empty value and accepts none, though it is still
    // found by name and reset.
    EXPECT_TRUE(picture->get().empty());
    EXPECT_FALSE(picture->set(Value(1)));

    EXPECT_EQ(statics::find("Tally.nothing"), nullptr);
    // The reset can also be called directly, with no new application: `kill` goes from 7 back to
    // 3.
    statics::resetAll();
    EXPECT_EQ(Tally::kill, 3);
}

} // namespace
} // namespace gs
