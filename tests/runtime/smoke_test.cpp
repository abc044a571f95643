/*
 * Takes one component through its first frame and then through a one-second routine started by
 * operation name. The order of calls is read from a log that the test owns.
 */
#include "platform/describe.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    int hits = 0;
    void Awake() {
        // Awake runs inside addComponent, before the test can set `log`. The pointer is still null
        // then, so "Awake" is missing from the expected list.
        if (log) log->push_back("Awake");
    }
    void Start() {
        if (log) log->push_back("Start");
    }
    void Update() {
        if (log) log->push_back("Update");
    }
    Routine Blink() {
        co_await WaitForSeconds{1};
        ++hits;
    }
    static void describe(Describe<Recorder>& d) {
        d.fields<&Recorder::hits>().operations<&Recorder::Blink>();
    }
};

TEST(Smoke, LifecycleAndRoutine) {
    test::TestApp t;
    std::vector<std::string> log;
    GameObject& o = t.world().createObject("A");
    auto& r = o.addComponent<Recorder>();
    r.log = &log;
    t.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update"}));
    r.type().operation("Blink")->call(r, 0);
    t.run(0.5);
    EXPECT_EQ(r.hits, 0);
    // The total is now 1.1 s, far enough past the one-second wait that rounding of frame times
    // does not matter.
    t.run(0.6);
    EXPECT_EQ(r.hits, 1);
}

} // namespace
} // namespace gs
