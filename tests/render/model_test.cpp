// Models read from glTF: the committed models as the game sees them, the handedness turn, the
// merge of still models, clip sampling and the reports on broken files.

#include "render/model.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gs::render {
namespace {

namespace fs = std::filesystem;

// The path is built from the GS_SOURCE_DIR macro, so the tests read the models in the source tree
// whatever directory they are started from.
fs::path modelsDir() {
    return fs::path(GS_SOURCE_DIR) / "content" / "models";
}

// A failed load is reported but does not stop the test: gtest's ASSERT macros cannot be used in a
// function that returns a value. The caller gets the model as loadModel left it and goes on, so
// its own checks have to cope with an empty one.
ModelData load(const std::string& name) {
    ModelData m;
    std::string error;
    EXPECT_TRUE(loadModel(modelsDir() / (name + ".gltf"), m, error)) << error;
    return m;
}

Vec3 pos(const Vertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

// The directory is scanned instead of a list of names, so a newly added .gltf is covered without
// touching this test. The ASSERT lines end the whole test at the first bad file, and files later
// in the scan then go unchecked.
TEST(Model, EveryCommittedModelLoadsWoundOutwardsAsTheBuiltInShapes) {
    int models = 0;
    for (const auto& entry : fs::directory_iterator(modelsDir())) {
        if (entry.path().extension() != ".gltf") continue;
        ++models;
        SCOPED_TRACE(entry.path().filename().string());
        ModelData m;
        std::string error;
        ASSERT_TRUE(loadModel(entry.path(), m, error)) << error;
        ASSERT_FALSE(m.pieces.empty());
        for (const ModelPiece& piece : m.pieces) {
            // The loop below reads i + 1 and i + 2 with no check of its own. With four indices,
            // its second step would read entries 4 and 5, past the end.
            ASSERT_EQ(piece.mesh.indices.size() % 3, 0u);
            int inward = 0;
            for (std::size_t i = 0; i < piece.mesh.indices.size(); i += 3) {
                const Vertex& a = piece.mesh.vertices[piece.mesh.indices[i]];
                const Vertex& b = piece.mesh.vertices[piece.mesh.indices[i + 1]];
                const Vertex& c = piece.mesh.vertices[piece.mesh.indices[i + 2]];
                // The cross product gives the side the triangle faces by its winding. For a =
                // (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1); a normal of (0,0,-1) then gives
                // a dot of -1 and counts as inward. Just the first corner's normal is compared,
                // and a degenerate triangle gives 0, which passes.
                Vec3 face = cross(pos(b) - pos(a), pos(c) - pos(a));
                Vec3 n{a.normal[0], a.normal[1], a.normal[2]};
                if (dot(face, n) < 0) ++inward;
            }
            EXPECT_EQ(inward, 0) << "triangles wound against their normals";
        }
    }
    // Without this an empty directory would pass, as the loop would have checked nothing.
    EXPECT_GT(models, 0) << "no models in " << modelsDir();
}

TEST(Model, BodiesCarryTheClipsTheirAnimatorPicksFrom) {
    const std::vector<std::string> bodyClips = {"idle", "walk", "run",  "jump",
                                                "fire", "hit",  "death"};
    struct Case {
        const char* model;
        std::vector<std::string> extra;
    };
    // The seven shared clips are asked of every body here, and "fold" of the two robots as well.
    // The trace names the model, since the messages below carry the clip name alone.
    for (const Case& c : {Case{"robot0", {"fold"}}, Case{"robot3", {"fold"}}, Case{"soldier", {}},
                          Case{"soldier_bonus", {}}, Case{"monster", {}}}) {
        SCOPED_TRACE(c.model);
        ModelData m = load(c.model);
        for (const auto& name : bodyClips)
            EXPECT_NE(m.clip(name), nullptr) << name;
        for (const auto& name : c.extra)
            EXPECT_NE(m.clip(name), nullptr) << name;
        // A clip could have the right name and still hold no motion, so the length is checked for
        // every clip in the model, including those not named above.
        for (const ModelClip& clip : m.clips)
            EXPECT_GT(clip.duration, 0) << clip.name;
        // Animated bodies keep a piece per node so the clips can move them.
        for (const ModelPiece& piece : m.pieces)
            EXPECT_GE(piece.node, 0);
    }
    // Vehicles are asked for the presence of one clip; its length is not checked here.
    for (const char* vehicle : {"car0", "bus2", "enemy_car"})
        EXPECT_NE(load(vehicle).clip("drive"), nullptr) << vehicle;
}

TEST(Model, StillModelsAreMergedIntoOneOpaqueAndOneTranslucentPiece) {
    struct Case {
        const char* model;
        std::size_t opaque, translucent;
    };
    for (const Case& c : {Case{"crate", 1, 0}, Case{"building_tall", 1, 0}, Case{"water", 1, 1},
                          Case{"weapon3", 1, 0}}) {
        SCOPED_TRACE(c.model);
        ModelData m = load(c.model);
        std::size_t opaque = 0, translucent = 0;
        // A node of -1 means the piece follows no node, which is what baking leaves behind. The
        // conditional below yields one of the two counters itself, not a copy, so the += lands in
        // the right one.
        for (const ModelPiece& p : m.pieces) {
            EXPECT_EQ(p.node, -1) << "baked into model space";
            (p.translucent ? translucent : opaque) += 1;
        }
        EXPECT_EQ(opaque, c.opaque);
        EXPECT_EQ(translucent, c.translucent);
    }
}

// The generator builds in the game's frame; the file holds glTF's. Loading turns it back, so
// the right arm is on +x and the glowing visor looks along +z.
TEST(Model, LoadingTurnsGltfsHandednessBackIntoTheGames) {
    ModelData m = load("robot1");
    // -1 stands for "not found". The two ASSERT_GE lines must come before the casts to size_t,
    // where -1 would turn into a huge index.
    int armR = -1, head = -1;
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (m.nodes[i].name == "arm_r") armR = static_cast<int>(i);
        if (m.nodes[i].name == "head") head = static_cast<int>(i);
    }
    ASSERT_GE(armR, 0);
    ASSERT_GE(head, 0);
    EXPECT_GT(m.nodes[static_cast<std::size_t>(armR)].translation.x, 0.5f);
    int glowing = 0;
    for (const ModelPiece& p : m.pieces) {
        // Pieces of an animated model keep their node, so this picks out the head's geometry;
        // glowing parts elsewhere on the body are not held to the visor's rule.
        if (p.node != head) continue;
        for (const Vertex& v : p.mesh.vertices) {
            if (v.emissive[0] + v.emissive[1] + v.emissive[2] <= 0) continue;
            // Counted so that a head with no glowing vertex fails below instead of passing with
            // nothing checked.
            ++glowing;
            EXPECT_GT(v.position[2], 0.1f) << "visor on the front of the head";
        }
    }
    EXPECT_GT(glowing, 0);
}

// A small glTF written by hand: a root with one child, a clip moving the root along glTF's x
// from 0 to 2 in one second and turning the child a quarter about y.
struct TinyModel {
    // Where write() puts its files; the directory need not exist until then.
    fs::path dir;

    // Packs three bytes into 24 bits and writes them as four 6-bit characters. Missing bytes at
    // the end count as zero bits and their characters become '='. The single byte 1 gives v =
    // 0x010000, so the indices are 0 and 16 and the output is "AQ==".
    static std::string base64(const std::vector<std::uint8_t>& bytes) {
        static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            unsigned v = bytes[i] << 16u;
            if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8u;
            if (i + 2 < bytes.size()) v |= bytes[i + 2];
            out += t[(v >> 18u) & 63u];
            out += t[(v >> 12u) & 63u];
            out += i + 1 < bytes.size() ? t[(v >> 6u) & 63u] : '=';
            out += i + 2 < bytes.size() ? t[v & 63u] : '=';
        }
        return out;
    }

    nlohmann::json document() const {
        std::vector<float> floats = {0, 0, 0, 1, 0, 0,           0, 1,          0, // positions
                                     0, 1,                                         // times
                                     0, 0, 0, 2, 0, 0, // root translations
                                     0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f}; // rotations
        // 25 floats take 100 bytes. The three 16-bit indices fill 6 of the extra 8, and the last
        // two stay zero, for 108 in all.
        std::vector<std::uint8_t> bytes(floats.size() * 4 + 8);
        std::memcpy(bytes.data(), floats.data(), floats.size() * 4);
        const std::uint16_t idx[3] = {0, 1, 2};
        std::memcpy(bytes.data() + floats.size() * 4, idx, 6);
        using nlohmann::json;
        // Offsets and lengths in the document below are written out by hand from the order of the
        // floats: positions at 0, times at 36, translations at 44, rotations at 68, indices at
        // 100. Adding or moving a float means changing them too.
        auto view = [](std::size_t offset, std::size_t length) {
            return json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
        };
        // Type 5126 is used for the 32-bit floats and 5123 for the 16-bit indices. Accessors are
        // not in the order of the views: accessor 1 is the indices in view 4, while 2, 3 and 4 are
        // the times, translations and rotations in views 1, 2 and 3.
        auto accessor = [](int v, int type, int count, const char* shape) {
            return json{
                {"bufferView", v}, {"componentType", type}, {"count", count}, {"type", shape}};
        };
        // The JSON library turns a brace list into an object when every entry is a pair starting
        // with a string, and into an array otherwise. The extra braces around scenes, nodes and
        // meshes therefore make arrays of objects; dropping a pair changes the structure.
        return {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes",
             {{{"name", "root"}, {"children", {1}}},
              {{"name", "child"}, {"translation", {1, 0, 0}}, {"mesh", 0}}}},
            {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
            {"accessors",
             {accessor(0, 5126, 3, "VEC3"), accessor(4, 5123, 3, "SCALAR"),
              accessor(1, 5126, 2, "SCALAR"), accessor(2, 5126, 2, "VEC3"),
              accessor(3, 5126, 2, "VEC4")}},
            {"bufferViews", {view(0, 36), view(36, 8), view(44, 24), view(68, 32), view(100, 6)}},
            {"buffers",
             {{{"byteLength", bytes.size()},
               {"uri", "data:application/octet-stream;base64," + base64(bytes)}}}},
            {"animations",
             {{{"name", "slide"},
               {"samplers", {{{"input", 2}, {"output", 3}}, {{"input", 2}, {"output", 4}}}},
               {"channels",
                {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}},
                 {{"sampler", 1}, {"target", {{"node", 1}, {"path", "rotation"}}}}}}}}}};
    }

    fs::path write(const std::string& name, const nlohmann::json& doc) const {
        fs::create_directories(dir);
        fs::path file = dir / (name + ".gltf");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a caller loads it.
        std::ofstream(file) << doc.dump();
        return file;
    }
};

// The directory carries the running test's name, which keeps the tests' files apart. Call it from
// inside a test body: gtest has no current test info outside one.
TinyModel tiny() {
    return {fs::path(GS_BINARY_DIR) / "test-data" / "render" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name()};
}

TEST(Model, PosesFollowTheClipLoopingOrHoldingTheLastKey) {
    TinyModel t = tiny();
    ModelData m;
    std::string error;
    ASSERT_TRUE(loadModel(t.write("tiny", t.document()), m, error)) << error;
    const ModelClip* slide = m.clip("slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->duration, 1);
    struct Case {
        const ModelClip* clip;
        float time;
        bool loop;
        float rootX; // the game's x: glTF's mirrored
    };
    // The root goes from 0 to 2 in one second. At 1.5 looping wraps to 0.5, halfway, so 1,
    // mirrored to -1; without looping the last key holds, giving -2. A time of -3 holds the first
    // key, and a null clip leaves the root at rest.
    const Case cases[] = {
        {nullptr, 0.7f, true, 0}, {slide, 0, true, 0},      {slide, 0.5f, true, -1},
        {slide, 1.5f, true, -1},  {slide, 1.5f, false, -2}, {slide, -3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t=" << c.time << " loop=" << c.loop);
        std::vector<Mat4> pose;
        samplePose(m, c.clip, c.time, c.loop, pose);
        // One matrix per node is expected, and the lines below index both, so a wrong size has to
        // stop the test.
        ASSERT_EQ(pose.size(), 2u);
        EXPECT_NEAR(pose[0](0, 3), c.rootX, 1e-5);
        // The child sits 1 along the game's -x from the root, carried with it.
        EXPECT_NEAR(pose[1](0, 3), c.rootX - 1, 1e-5);
    }
    std::vector<Mat4> pose;
    samplePose(m, slide, 1.0f, false, pose);
    // The first column of the matrix is where the child's own x axis ends up. A quarter turn about
    // y lays it along z; fabs accepts either direction.
    Vec3 childX{pose[1](0, 0), pose[1](1, 0), pose[1](2, 0)};
    EXPECT_NEAR(std::fabs(childX.z), 1, 1e-4) << "a quarter turn at the last key";
}

TEST(Model, BrokenFilesAreReportedWithTheirPath) {
    TinyModel t = tiny();
    nlohmann::json good = t.document();
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> breakIt;
        const char* says;
    };
    // Each row does one kind of damage to a good document. Accessor 9 does not exist among the
    // five, and cutting the positions to two vertices leaves index 2 pointing past them.
    const Case cases[] = {
        {"not_triangles", [](nlohmann::json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; },
         "triangle"},
        {"bad_accessor",
         [](nlohmann::json& d) { d["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 9; },
         ""},
        {"index_past_vertices",
         [](nlohmann::json& d) { d["accessors"][1]["count"] = 3, d["accessors"][0]["count"] = 2; },
         "past"},
        {"no_meshes",
         [](nlohmann::json& d) {
             // The node's reference goes along with the array; left in place it would point at a
             // missing mesh and could fail for another reason than the one tested.
             d["nodes"][1].erase("mesh");
             d.erase("meshes");
         },
         "no meshes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one case's damage out of the next.
        nlohmann::json doc = good;
        c.breakIt(doc);
        fs::path file = t.write(c.name, doc);
        ModelData m;
        std::string error;
        EXPECT_FALSE(loadModel(file, m, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(m.pieces.empty() && m.nodes.empty()) << "nothing half-read is left";
    }
    ModelData m;
    std::string error;
    fs::path missing = t.dir / "missing.gltf";
    EXPECT_FALSE(loadModel(missing, m, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    // The stream does not create directories; this one exists because the loop above has already
    // written into it. The error string still holds the previous message, but that names
    // missing.gltf and cannot satisfy the check for this path.
    fs::path text = t.dir / "text.gltf";
    std::ofstream(text) << "not json at all";
    EXPECT_FALSE(loadModel(text, m, error));
    EXPECT_NE(error.find(text.string()), std::string::npos) << error;
}

} // namespace
} // namespace gs::render
