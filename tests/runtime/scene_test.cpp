// Scenes and templates as data: loading, switching at the end of a frame, survivors, placed
// templates with overrides.

#include "platform/call.h"
#include "platform/describe.h"
#include "runtime/content.h"
#include "runtime/world_impl.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace gs {
namespace {

using test::Journal;
using test::note;
using Events = std::vector<std::string>;

// Has one field for each kind of value the fixture scenes set, and records what it saw when it
// woke. Scene files can reach only what describe lists; the members after `click` are for the
// tests alone.
struct SceneProbe : Behaviour {
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    Vec3 offset;
    Ref<GameObject> target;
    Ref<SceneProbe> peer;
    Template spawn;
    std::vector<Ref<GameObject>> targets;
    Call click;

    int updates = 0;
    // The starting text tells a probe that never woke from one that woke with an empty label.
    std::string labelInAwake = "(not awake)";
    GameObject* targetInAwake = nullptr;
    // Copies the fields at this moment, so a test can tell values set before waking from values
    // filled in afterwards.
    void Awake() {
        labelInAwake = label;
        targetInAwake = target.get();
        note(*this, "Awake");
    }
    void Update() { ++updates; }
    void OnDestroy() { note(*this, "OnDestroy"); }
    // The target of the `click` call in the scene data. It takes an argument, so a test can see
    // that the stored argument arrives too.
    void Bump(int by) { count += by; }

    static void describe(Describe<SceneProbe>& d) {
        using C = SceneProbe;
        d.fields<&C::count, &C::speed, &C::label, &C::flag, &C::offset, &C::target, &C::peer,
                 &C::spawn, &C::targets, &C::click>()
            .operations<&C::Bump>();
    }
};
GS_COMPONENT(SceneProbe);

std::vector<std::string> rootNames(const World& w) {
    std::vector<std::string> out;
    for (const GameObject* r : w.roots())
        out.push_back(r->name());
    return out;
}

// A path gives names from a root downwards, so "Canvas/Play" is the child Play of the root Canvas.
SceneProbe& probeAt(World& w, const char* path) {
    GameObject* o = w.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    SceneProbe* p = o ? o->getComponent<SceneProbe>() : nullptr;
    EXPECT_NE(p, nullptr) << path;
    return *p;
}

// Each test gets a fresh app over the same fixture folder, with no scene loaded until it calls
// start. The members depend on each other in the order they are declared: the world comes from the
// app and the journal from the world.
class Scenes : public ::testing::Test {
protected:
    test::TestApp t{GS_SOURCE_DIR "/tests/fixtures/scenes"};
    World& w = t.world();
    // Created before any scene is loaded, so the Awake notes of the first scene are recorded as
    // well.
    Journal& journal = w.ensureSystem<Journal>();
};

TEST_F(Scenes, StartLoadsTheFirstSceneWithItsFieldsAndReferences) {
    t.app->start();
    EXPECT_EQ(w.sceneName(), "Menu");
    EXPECT_EQ(w.sceneBuildIndex(), 0);
    // Only objects without a parent are listed, in file order. Play and Track are children and so
    // do not appear.
    EXPECT_EQ(rootNames(w), (std::vector<std::string>{"Canvas", "Music", "Hidden"}));
    EXPECT_TRUE(t.log->contains("scene loaded: Menu"));

    SceneProbe& canvas = probeAt(w, "Canvas");
    SceneProbe& play = probeAt(w, "Canvas/Play");
    SceneProbe& music = probeAt(w, "Music");
    EXPECT_EQ(canvas.count, 2);
    EXPECT_EQ(canvas.label, "menu");
    EXPECT_EQ(canvas.target.get(), w.findByPath("Canvas/Play"));
    EXPECT_EQ(canvas.peer.get(), &music);
    EXPECT_EQ(canvas.labelInAwake, "menu") << "fields are set before Awake";
    // Canvas wakes before Play, yet its reference to Play is already set. Objects must therefore
    // exist and be linked before the first Awake runs.
    EXPECT_EQ(canvas.targetInAwake, w.findByPath("Canvas/Play"));

    GameObject& playObject = play.gameObject();
    EXPECT_EQ(playObject.tag(), "Button");
    EXPECT_EQ(playObject.transform().localPosition(), (Vec3{1, 2, 3}));
    // Compared by angle with a small tolerance, since a rotation built from Euler angles is
    // subject to rounding.
    EXPECT_LT(angle(playObject.transform().localRotation(), Quat::euler(0, 90, 0)), 0.1f);
    EXPECT_EQ(playObject.transform().localScale(), (Vec3{2, 2, 2}));
    // The component is disabled but its object is active, so it still wakes and appears in the
    // journal below.
    EXPECT_FALSE(play.enabled());
    EXPECT_TRUE(play.flag);
    EXPECT_EQ(play.speed, 2.5f);
    EXPECT_EQ(play.offset, (Vec3{0, 1, 0}));
    EXPECT_TRUE(invoke(play.click, t.app->log()));
    // The scene gave Canvas a count of 2 and the call adds 3.
    EXPECT_EQ(canvas.count, 5) << "the bound call reached Canvas with its argument";

    GameObject* hidden = w.findByPath("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    // An inactive object is loaded with its components but does not wake.
    EXPECT_EQ(hidden->getComponent<SceneProbe>()->labelInAwake, "(not awake)");
    EXPECT_EQ(journal.take(), (Events{"Canvas.Awake", "Play.Awake", "Music.Awake", "Track.Awake"}))
        << "the scene wakes in file order, parents first";
}

TEST_F(Scenes, LoadByNameSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
    t.app->start();
    GameObject& music = *w.findByPath("Music");
    // Marks the root. Its child Track is not marked itself and has to come along through its
    // parent.
    w.dontDestroyOnLoad(music);
    // Held through a handle because the object is about to be destroyed. `music` can be a plain
    // reference since it survives the switch.
    Ref<GameObject> canvas = *w.findByPath("Canvas");
    Ref<GameObject> track = *w.findByPath("Music/Track");
    // Throws away the notes from loading Menu, so the counts below cover the switch alone.
    journal.take();

    w.loadScene("Level");
    EXPECT_EQ(w.sceneName(), "Menu") << "nothing changes before the end of the frame";
    t.frames(1);
    EXPECT_EQ(w.sceneName(), "Level");
    EXPECT_EQ(w.sceneBuildIndex(), 1);
    EXPECT_FALSE(canvas);
    EXPECT_TRUE(track) << "children of a survivor survive";
    // The survivor keeps its place ahead of the roots of the new scene.
    EXPECT_EQ(rootNames(w), (std::vector<std::string>{"Music", "Ground", "Crate 2"}));
    Events events = journal.take();
    // Counting single entries leaves the order of the teardown open.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Canvas.OnDestroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Play.OnDestroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Music.OnDestroy"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Hidden.OnDestroy"), 0)
        << "what never woke is not torn down";
    EXPECT_EQ(std::count(events.begin(), events.end(), "Ground.Awake"), 1);

    // The survivor keeps running in the new scene.
    int before = music.getComponent<SceneProbe>()->updates;
    // One frame must bring exactly one update. None would mean the survivor was left out of the
    // new scene, two that it was entered twice.
    t.frames(1);
    EXPECT_EQ(music.getComponent<SceneProbe>()->updates, before + 1);
}

TEST_F(Scenes, PlacedTemplateTakesOverridesAndRemapsItsReferences) {
    t.app->start("Level");
    GameObject& crate = *w.findByPath("Crate 2");
    GameObject& lid = *w.findByPath("Crate 2/Lid");
    GameObject& ground = *w.findByPath("Ground");
    SceneProbe& crateProbe = probeAt(w, "Crate 2");
    SceneProbe& lidProbe = probeAt(w, "Crate 2/Lid");
    SceneProbe& groundProbe = probeAt(w, "Ground");

    EXPECT_EQ(crate.tag(), "Crate");
    // The scene moves the root of the copy, and the lid goes with it, one unit above.
    EXPECT_EQ(crate.transform().position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(lid.transform().position(), (Vec3{5, 1, 0}));
    EXPECT_EQ(crateProbe.count, 4);
    EXPECT_EQ(crateProbe.label, "crate");
    EXPECT_EQ(crateProbe.target.get(), &lid) << "template-relative path, remapped to the copy";
    EXPECT_EQ(lidProbe.count, 7) << "overridden";
    EXPECT_EQ(lidProbe.label, "lid") << "not overridden";
    EXPECT_EQ(lidProbe.target.get(), &ground) << "an override may point into the scene";
    EXPECT_EQ(lidProbe.labelInAwake, "lid");
    ASSERT_EQ(groundProbe.targets.size(), 2u);
    EXPECT_EQ(groundProbe.targets[0].get(), &lid);
    EXPECT_EQ(groundProbe.targets[1].get(), &ground);

    // The template itself stays hidden and can be copied again.
    ASSERT_TRUE(groundProbe.spawn);
    EXPECT_TRUE(groundProbe.spawn.root->isTemplate());
    // A template is not found by tag, so only the placed copy counts.
    EXPECT_EQ(w.findAllWithTag("Crate").size(), 1u);
    GameObject* copy = w.instantiate(groundProbe.spawn, {0, 0, 9}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    SceneProbe& copyLid = *copy->findChild("Lid")->getComponent<SceneProbe>();
    // The placed lid was overridden to 7, while the template still holds 1.
    EXPECT_EQ(copyLid.count, 1) << "overrides belong to the placed copy, not the template";
    // In the template the lid points at its own root, and each copy must point at its own. The
    // placed lid above differs only because the scene overrides that reference.
    EXPECT_EQ(copyLid.target.get(), copy);
    EXPECT_EQ(w.findTemplate("Crate"), groundProbe.spawn) << "loaded once per world";
}

TEST_F(Scenes, LoadByBuildIndexAndBack) {
    t.app->start();
    w.loadScene(1);
    t.frames(1);
    EXPECT_EQ(w.sceneName(), "Level");
    // Without dontDestroyOnLoad, Music goes with its scene. Going back builds a new one from the
    // data.
    EXPECT_FALSE(w.findByPath("Music"));
    w.loadScene(0);
    t.frames(1);
    EXPECT_EQ(w.sceneName(), "Menu");
    EXPECT_EQ(w.sceneBuildIndex(), 0);
    EXPECT_EQ(rootNames(w), (std::vector<std::string>{"Canvas", "Music", "Hidden"}));
}

TEST_F(Scenes, AHeldLoadWaitsForItsReleaseAndThenLoadsAsTheFrameWould) {
    t.app->start();
    EXPECT_FALSE(w.sceneLoadWaiting());
    w.loadWaitingScene(); // none waits: nothing happens
    EXPECT_EQ(w.sceneName(), "Menu");

    w.holdSceneLoads(true);
    w.loadScene("Level");
    t.frames(3);
    EXPECT_EQ(w.sceneName(), "Menu") << "held back while the old scene fades";
    EXPECT_TRUE(w.sceneLoadWaiting());
    // Loads within the call. No frame has to end first, and the hold itself stays in force.
    w.loadWaitingScene();
    EXPECT_EQ(w.sceneName(), "Level");
    EXPECT_FALSE(w.sceneLoadWaiting());
    EXPECT_EQ(rootNames(w), (std::vector<std::string>{"Ground", "Crate 2"}));

    // A reload of the scene on screen waits too; releasing the hold loads as before.
    w.loadScene("Level");
    t.frames(1);
    EXPECT_TRUE(w.sceneLoadWaiting());
    // Once the hold is gone the request no longer counts as waiting, but it is not lost: the next
    // frame carries it out.
    w.holdSceneLoads(false);
    EXPECT_FALSE(w.sceneLoadWaiting());
    t.frames(1);
    EXPECT_EQ(w.sceneName(), "Level");
    const auto& lines = t.log->lines();
    // The scene name is "Level" before and after the reload, so only the second log line proves
    // that it happened.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text == "scene loaded: Level"; }),
              2);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    struct Case {
        std::function<void(World&)> request;
        const char* error;
    };
    // The list holds two scenes with the indices 0 and 1, so 2 and -1 lie just outside it at
    // either end.
    const Case cases[] = {
        {[](World& world) { world.loadScene("Credits"); },
         "scene load: \"Credits\" is not in the scene list"},
        {[](World& world) { world.loadScene(2); }, "scene load: no scene with build index 2"},
        {[](World& world) { world.loadScene(-1); }, "scene load: no scene with build index -1"},
    };
    t.app->start();
    Ref<GameObject> canvas = *w.findByPath("Canvas");
    for (const Case& c : cases) {
        c.request(w);
        // Lets a frame end, since a request that was wrongly accepted would take effect only then.
        t.frames(1);
        EXPECT_TRUE(t.log->contains(c.error)) << c.error;
        EXPECT_EQ(w.sceneName(), "Menu");
        // The old handle still being alive shows that Menu was not loaded afresh either.
        EXPECT_TRUE(canvas);
    }
    // Without a first scene there is nothing to fall back on, so start throws where loadScene only
    // logs.
    EXPECT_THROW(t.app->start("Credits"), ContentError);
}

} // namespace
} // namespace gs
