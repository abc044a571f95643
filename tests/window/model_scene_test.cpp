// Models in the world as the renderer gets them, without a GL context: the cache reads each
// model once, the scene hangs its pieces on the object's pose, the body's doings pick the
// clip, and the content check names a model that cannot be read.

#include "app/core/scenario_runner.h"
#include "app/window/body_clip.h"
#include "app/window/model_cache.h"
#include "app/window/texture_cache.h"
#include "app/window/world_scene.h"
#include "platform/animator.h"
#include "platform/atmosphere.h"
#include "platform/camera.h"
#include "platform/character_health.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "window_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace gs {
namespace {

// The cases fix an order of precedence as well as single answers: death beats fold, fold beats
// hit, hit beats fire, fire beats jump, and jump beats the walking and running clips. Several rows
// set two or three causes at once to show which one wins, so a reordering of the checks in
// bodyClip fails here.
TEST(BodyClip, WhatTheBodyDoesPicksTheClip) {
    struct Case {
        BodyState state;
        const char* clip;
    };
    // A field left out keeps its BodyState default, and the first row shows that the defaults
    // alone give idle. The two rows at exactly kHitShown and kFoldShown pin the end of each
    // window: at that moment the clip is already over, so the body falls back to its speed, run at
    // 6 and idle at rest.
    const Case cases[] = {
        {{}, "idle"},
        {{.speed = kWalkSpeed}, "walk"},
        {{.speed = kRunSpeed}, "run"},
        {{.grounded = false, .speed = kRunSpeed}, "jump"},
        {{.grounded = false, .sinceAttack = 0.1f}, "fire"},
        {{.speed = 6, .sinceHit = 0.1f, .sinceAttack = 0.1f}, "hit"},
        {{.speed = 6, .sinceHit = kHitShown}, "run"},
        {{.dead = true, .grounded = false, .sinceHit = 0}, "death"},
        {{.speed = 6, .sinceHit = 0, .sinceFold = 0.5f}, "fold"},
        {{.dead = true, .sinceFold = 0}, "death"},
        {{.sinceFold = kFoldShown}, "idle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bodyClip(c.state), c.clip) << c.clip;
    EXPECT_TRUE(clipLoops("walk"));
    EXPECT_FALSE(clipLoops("death"));
}

// Stands in for the renderer's mesh storage. It ignores the mesh data and keeps track of ids, so a
// test can tell which meshes have been added and not yet given back.
class RecordingMeshes final : public render::MeshStore {
public:
    render::MeshId addMesh(const render::MeshData&) override {
        // Counting up before use makes the first id 1, so zero is never handed out and no id comes
        // back after a removal.
        live.insert(++next_);
        return render::MeshId{next_};
    }
    void removeMesh(render::MeshId id) override { live.erase(id.value); }
    std::set<std::uint32_t> live;

private:
    std::uint32_t next_ = 0;
};

// Each upload yields a default id, so nothing drawn through this store carries a real texture. The
// tests here look at meshes, poses and clips.
class NoTextures final : public render::TextureStore {
public:
    render::TextureId createTexture(const render::Image&) override { return {}; }
    bool updateTexture(render::TextureId, int, int, const render::Image&) override { return false; }
    void destroyTexture(render::TextureId) override {}
};

// The game's own content, since these tests need its crate and robot. The texture cache below
// reads the fixture content instead.
std::filesystem::path content() {
    return std::filesystem::path(GS_SOURCE_DIR) / "content";
}

// The order of the members matters: they are destroyed from last to first, so the model cache goes
// before the mesh store it holds by reference and can still hand its meshes back.
struct ModelScene : ::testing::Test {
    testing::FixtureApp t{{}};
    RecordingMeshes meshes;
    NoTextures store;
    TextureCache textures{store, nullptr, testing::fixtureContent(), t.app->log()};
    // Held by pointer so that a test can destroy the cache early and then look at what is left in
    // the mesh store.
    std::unique_ptr<ModelCache> models =
        std::make_unique<ModelCache>(meshes, content(), t.app->log());
    // Lives across calls to collect(), so a body's clip is carried from one collected frame to the
    // next.
    BodyTracks tracks;
    render::DrawList items;
    render::FrameDesc frame;

    World& world() { return t.world(); }
    void collect() { collectScene(world(), textures, models.get(), tracks, items, frame); }
};

TEST_F(ModelScene, EachModelIsReadOnceAndMissingOrUnsafeNamesAreReportedOnce) {
    const LoadedModel* crate = models->model("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(models->model("crate"), crate);
    EXPECT_EQ(crate->meshes.size(), crate->data.pieces.size());
    // One name that is plain but has no file, one that climbs out of the folder and one absolute
    // path. Each is asked for twice, to show that a failure is remembered like a success.
    for (const char* bad : {"no_such_model", "../content/models/crate", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(models->model(bad), nullptr);
        EXPECT_EQ(models->model(bad), nullptr);
    }
    // Six requests for bad names add one load between them: the two names with a path in them are
    // refused without counting as a load.
    EXPECT_EQ(models->loads(), 2) << "the crate and the missing model were each looked for once";
    int warnings = 0;
    bool namesTheFile = false;
    for (const LogLine& line : t.log->lines()) {
        // The comparison adds 1 for a matching line and 0 otherwise. Three bad names asked for
        // twice must give 3, not 6.
        warnings += line.text.find("model \"") != std::string::npos;
        namesTheFile =
            namesTheFile || line.text.find("models/no_such_model.gltf") != std::string::npos;
    }
    EXPECT_EQ(warnings, 3);
    EXPECT_TRUE(namesTheFile);
    // Checked before the reset, as an empty store afterwards would otherwise prove nothing.
    EXPECT_FALSE(meshes.live.empty());
    models.reset();
    EXPECT_TRUE(meshes.live.empty()) << "the cache gives its meshes back";
}

TEST_F(ModelScene, PiecesHangOnTheObjectsPoseAndAMissingModelFallsBackToTheShape) {
    GameObject& crate = world().createObject("Crate");
    crate.transform().setLocalPosition({4, 0, 0});
    auto& mesh = crate.addComponent<MeshRenderer>();
    mesh.model = "crate";
    mesh.color = {1, 0.5f, 0.5f, 1};
    mesh.offset = {0, -1, 0};
    GameObject& lost = world().createObject("Lost");
    auto& shape = lost.addComponent<MeshRenderer>();
    shape.model = "no_such_model";
    shape.shape = "sphere";
    collect();
    // The crate counts for one item and the fallback sphere for the other. This is an assertion
    // because both are indexed below, in the order their objects were created.
    ASSERT_EQ(items.items.size(), 2u);
    const render::DrawItem& piece = items.items[0];
    EXPECT_TRUE(piece.mesh);
    EXPECT_EQ(piece.colour, (render::Rgba{1, 0.5f, 0.5f, 1})) << "the renderer's colour tints";
    // The object stands at (4, 0, 0) and the offset is (0, -1, 0), so the piece's own origin lands
    // at (4, -1, 0).
    Vec3 origin = transformPoint(piece.world, {0, 0, 0});
    EXPECT_NEAR(origin.x, 4, 1e-5);
    EXPECT_NEAR(origin.y, -1, 1e-5) << "drawn at the offset";
    EXPECT_FALSE(items.items[1].mesh);
    EXPECT_EQ(items.items[1].shape, render::Shape::Sphere);
}

// The robot's pieces, sampled from the clip its body picks: standing, running, then dead.
TEST_F(ModelScene, TheBodysDoingsPickTheClipThatPosesItsPieces) {
    GameObject& robot = world().createObject("Robot");
    auto& mesh = robot.addComponent<MeshRenderer>();
    mesh.model = "robot0";
    auto& anim = robot.addComponent<Animator>();
    auto& health = robot.addComponent<CharacterHealth>();
    const LoadedModel* model = models->model("robot0");
    ASSERT_NE(model, nullptr);
    // Collects the scene and returns each piece's world matrix by the node it belongs to. Item i
    // is matched to piece i, which works because the robot is the one thing drawn in this world.
    auto legPose = [&] {
        collect();
        EXPECT_EQ(items.items.size(), model->data.pieces.size());
        std::map<int, Mat4> byNode;
        for (std::size_t i = 0; i < items.items.size(); ++i)
            byNode[model->data.pieces[i].node] = items.items[i].world;
        return byNode;
    };
    auto standing = legPose();
    // With a single robot in the world the first track is the robot's.
    EXPECT_EQ(tracks.begin()->second.clip, "idle");

    // The speed reaches the clip through the animator's parameter. The frame must run before the
    // next collect, so that time passes and the run has moved on from its first pose.
    anim.setFloat("Speed", 6);
    t.app->frame(0.15);
    auto running = legPose();
    EXPECT_EQ(tracks.begin()->second.clip, "run");
    bool moved = false;
    // A diagonal entry of the matrix changes when a limb turns but not when it is merely shifted,
    // so one piece over the threshold shows that the clip bends the body.
    for (auto& [node, world] : running)
        moved = moved || std::abs(world(1, 1) - standing[node](1, 1)) > 1e-3f;
    EXPECT_TRUE(moved) << "a run moves the limbs";

    anim.play(kFoldState);
    t.app->frame(0.1);
    legPose();
    EXPECT_EQ(tracks.begin()->second.clip, "fold") << "turning into a vehicle";

    t.app->frame(1.1);
    // Death outranks a fold in the table of BodyClip, so this step doesn't depend on the fold
    // having run out.
    health.setHealth(0);
    t.app->frame(0.1);
    legPose();
    EXPECT_EQ(tracks.begin()->second.clip, "death");
}

TEST_F(ModelScene, EffectsAreDrawnAsParticlesInsteadOfTheShape) {
    GameObject& blast = world().createObject("Blast");
    auto& effect = blast.addComponent<MeshRenderer>();
    effect.effect = "blast";
    effect.size = {2, 2, 2};
    collect();
    EXPECT_TRUE(items.items.empty()) << "no sphere under the blast";
    ASSERT_FALSE(items.billboards.empty());
    // Kept for comparison, because the next collect replaces the list.
    std::size_t first = items.billboards.size();
    t.app->frame(1.0);
    collect();
    EXPECT_LT(items.billboards.size(), first) << "a second on, the flash and sparks are gone";

    GameObject& torch = world().createObject("Torch");
    auto& system = torch.addComponent<ParticleSystem>();
    // At 50 a second, 0.2 seconds gives about ten particles, and a lifetime of 2 seconds keeps
    // them alive for the comparison below.
    system.emissionRate = 50;
    system.lifetime = 2;
    torch.addComponent<MeshRenderer>().effect = "fire";
    t.app->frame(0.2);
    ASSERT_GT(system.particleCount(), 0);
    // Without this the blast's own billboards could be counted along with the torch's.
    blast.setActive(false);
    collect();
    EXPECT_EQ(items.billboards.size(), static_cast<std::size_t>(system.particleCount()))
        << "one spot per particle of the system (the blast is gone)";
    EXPECT_EQ(items.billboards[0].position, system.particles()[0].position);
}

TEST(ModelContent, TheContentCheckNamesModelsThatCannotBeReadAndUnknownEffects) {
    auto dir = testing::testDir("model-content");
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "models");
    // A real model under the object "Good", so that the report can also be checked for false
    // alarms.
    std::filesystem::copy_file(content() / "models" / "crate.gltf", dir / "models" / "crate.gltf");
    std::ofstream(dir / "models" / "broken.gltf") << "GLB?";
    std::ofstream(dir / "scenes.json") << R"({"scenes": ["Yard"]})";
    std::ofstream(dir / "scenes" / "Yard.json") << R"({"objects": [
        {"name": "Good", "components": [{"type": "MeshRenderer", "fields": {"model": "crate"}}]},
        {"name": "Lost", "components": [{"type": "MeshRenderer", "fields": {"model": "nope"}}]},
        {"name": "Broken", "components": [{"type": "MeshRenderer", "fields": {"model": "broken"}}]},
        {"name": "Sneaky", "components": [{"type": "MeshRenderer", "fields": {"model": "../x"}}]},
        {"name": "Boom", "components": [{"type": "MeshRenderer", "fields": {"effect": "boom"}}]}
    ]})";
    std::ostringstream out;
    // The result is a status and not a count: four objects are wrong and it is still 1.
    EXPECT_EQ(checkContent(dir, out), 1);
    std::string report = out.str();
    for (const char* want : {"Lost", "nope.gltf", "Broken", "broken.gltf", "not glTF", "Sneaky",
                             "not a plain model name", "Yard.json", "Boom", "\"boom\" is not fire"})
        EXPECT_NE(report.find(want), std::string::npos) << want << " in:\n" << report;
    EXPECT_EQ(report.find("Good"), std::string::npos) << report;
}

} // namespace
} // namespace gs
