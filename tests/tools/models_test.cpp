// The model generator: its pieces are closed and wound outwards, its glTF text is steady and
// mirrored into glTF's handedness, and every model it makes is the one docs/models.md names.

#include "models/catalogue.h"
#include "models/geometry.h"
#include "models/gltf_writer.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace gs::models {
namespace {

// Volume enclosed by `g` (positive when every face is wound outwards) and how many triangles
// are wound against their stored normal.
struct Closure {
    // Signed: faces wound inwards subtract from it.
    double volume = 0;
    int against = 0;
};

// Sums the signed volumes of the tetrahedra between the origin and each triangle. The corners
// (1,0,0), (0,1,0), (0,0,1) give 1/6, and swapping two of them gives -1/6. For a closed surface
// the parts outside the solid cancel, wherever it stands; with a missing face the sum would depend
// on its position. The indices must come in threes.
Closure closure(const Geometry& g) {
    Closure c;
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
        Vec3 a = g.positions[g.indices[i]], b = g.positions[g.indices[i + 1]],
             d = g.positions[g.indices[i + 2]];
        c.volume += dot(a, cross(b, d)) / 6.0;
        // Compares the winding with the normal stored at the triangle's first corner. A triangle
        // with no area gives 0 and isn't counted.
        if (dot(cross(b - a, d - a), g.normals[g.indices[i]]) < 0) ++c.against;
    }
    return c;
}

TEST(ModelGeometry, PiecesAreClosedAndWoundOutwards) {
    struct Case {
        const char* what;
        std::function<void(Geometry&)> build;
        // A tolerance of 0 means that no volume is worked out for the piece; it then only has to
        // be positive.
        double volume, tolerance;
    };
    const Case cases[] = {
        {"sharp box",
         [](Geometry& g) {
             // Placed away from the origin so that a missing face would show in the sum. The
             // volume is 2 * 1 * 0.5 = 1.
             bevelBox(g, {1, 2, 3}, {2, 1, 0.5f}, 0, {});
         },
         1.0, 1e-5},
        // A bevel of 0.1 cuts twelve edge prisms of about 0.004 each (and less at the corners).
        {"bevelled box",
         [](Geometry& g) {
             bevelBox(g, {}, {1, 1, 1}, 0.1f, {});
         },
         0.95, 0.01},
        {"cylinder",
         [](Geometry& g) {
             // A 64-sided polygon covers about 0.9984 of its circle, so the volume is that share
             // of pi * 1 * 1, times the height of 2.
             prism(g, {0, 0, 0}, {0, 2, 0}, 1, 1, 64, {});
         },
         2 * 3.14159265 * 0.9984, 1e-2},
        {"cone",
         [](Geometry& g) {
             // An end radius of 0 makes a cone: a third of base times height, and with height 3
             // that is just the base area.
             prism(g, {0, 0, 0}, {0, 3, 0}, 1, 0, 64, {});
         },
         3.14159265 * 0.9984, 1e-2},
        {"bevelled prism",
         [](Geometry& g) {
             prism(g, {0, 0, 0}, {0, 0, 1}, 1, 1, 6, {}, 0.1f);
         },
         0, 0},
        {"ball",
         [](Geometry& g) {
             // 4.18879 is 4/3 pi for radius 1; the wide tolerance allows for the flat faces of so
             // coarse a ball.
             ball(g, {5, 0, 0}, 1, {}, 8, 16);
         },
         4.18879, 0.5},
        {"wedge",
         [](Geometry& g) {
             // Half of the 2 by 1 by 4 box around it.
             wedge(g, {}, {2, 1, 4}, {});
         },
         4.0, 1e-5},
        {"wheel", [](Geometry& g) { wheel(g, {}, 0.5f, 0.3f, {}, {}); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Geometry g;
        c.build(g);
        ASSERT_FALSE(g.empty());
        Closure got = closure(g);
        EXPECT_EQ(got.against, 0);
        EXPECT_GT(got.volume, 0);
        if (c.tolerance > 0) {
            EXPECT_NEAR(got.volume, c.volume, c.tolerance);
        }
    }
}

TEST(ModelGltf, TheTextIsSteadyAndMirrorsXIntoGltfsHandedness) {
    Model m;
    m.name = "probe";
    int paint = m.material({"paint", {1, 0, 0}, 0.2f, 0.5f, {0, 0, 0}, 1});
    // A parent of -1 makes this a root node; the returned index is what the next node names as its
    // parent.
    int root = m.node("root", -1, {});
    int arm = m.node("arm", root, {2, 1, 0});
    bevelBox(m.geometry(arm, paint), {0.5f, 0, 0}, {1, 1, 1}, 0, {1, 1, 1});
    std::string text = gltfText(m);
    EXPECT_EQ(text, gltfText(m)) << "the same model gives the same bytes";
    auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["asset"]["version"], "2.0");
    // Only x changes sign: the arm at (2, 1, 0) is written at (-2, 1, 0).
    EXPECT_EQ(doc["nodes"][1]["translation"], (nlohmann::json{-2.0, 1.0, 0.0}));
    EXPECT_EQ(doc["nodes"][0]["children"], (nlohmann::json{1}));
    // Follows glTF's indirection: the primitive stores an index into the accessors, and the
    // accessor holds the bounds.
    const auto& position =
        doc["accessors"][doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"].get<int>()];
    // The box spans 0 to 1 in x before mirroring and -1 to 0 after. The bounds are local to the
    // mesh, so the arm's own offset isn't in them.
    EXPECT_FLOAT_EQ(position["min"][0].get<float>(), -1.0f) << "the box at +0.5 x lands at -0.5";
    EXPECT_FLOAT_EQ(position["max"][0].get<float>(), 0.0f);
    const auto& material = doc["materials"][0]["pbrMetallicRoughness"];
    EXPECT_FLOAT_EQ(material["metallicFactor"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(material["roughnessFactor"].get<float>(), 0.5f);
    std::string uri = doc["buffers"][0]["uri"];
    std::size_t encoded = uri.size() - uri.find(',') - 1;
    // Base64 writes four characters for every three bytes begun, padding included: 4 bytes give (4
    // + 2) / 3 * 4 = 8.
    EXPECT_EQ(encoded, (doc["buffers"][0]["byteLength"].get<std::size_t>() + 2) / 3 * 4);
}

TEST(ModelCatalogue, EveryModelIsNamedInTheModelListAndEveryListedNameIsMade) {
    std::ifstream in(std::string(GS_SOURCE_DIR) + "/docs/models.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    // Table rows start with the model name in backticks; "a0` … `a3" stands for a0 to a3.
    std::set<std::string> listed;
    // Group 1 is the first name; groups 2 and 3 match only in a range row and hold the last name's
    // stem and its digit.
    std::regex row(R"(\n\| `([a-z_0-9]+)`(?: … `([a-z_]+)(\d)`)?)");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        if (m[2].matched) {
            std::string first = m[1];
            // For a0 to a3 this gives 0 and 3, and the stem "a" from group 2 is joined to each
            // number. Range ends are single digits.
            int from = first.back() - '0', to = std::stoi(m[3]);
            for (int i = from; i <= to; ++i)
                listed.insert(std::string(m[2]) + std::to_string(i));
        } else {
            listed.insert(m[1]);
        }
    }
    std::set<std::string> made;
    for (const Entry& e : catalogue()) {
        // insert() reports false for a name already present, which catches duplicates that the set
        // alone would hide.
        EXPECT_TRUE(made.insert(e.name).second) << "twice: " << e.name;
        Model m = e.build();
        EXPECT_EQ(m.name, e.name);
        EXPECT_FALSE(m.nodes.empty()) << e.name;
    }
    // Equality checks both directions: a model missing from the list fails, and so does a listed
    // name that nothing builds.
    EXPECT_EQ(made, listed);
}

} // namespace
} // namespace gs::models
