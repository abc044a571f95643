/*
 * Turns a Model into a single glTF JSON text. gltfText walks the nodes, then the clips, then the
 * materials; vertex and key data are appended to one byte buffer in Writer, and the JSON refers to
 * them by the accessor indices Writer returns. The document is put together last, because the
 * buffer's length and base64 text are only known once everything has been added.
 */
#include "models/gltf_writer.h"

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace gs::models {
namespace {

using nlohmann::json;

// These are the OpenGL values that glTF uses for component types and buffer targets, so they are
// fixed by the format.
constexpr int kFloat = 5126, kUnsignedShort = 5123;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Three bytes make 24 bits, read from the top as four 6-bit characters: 77, 97, 110 becomes
    // TWFu.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (bytes[i] << 16u) | (bytes[i + 1] << 8u) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6)
            out += table[(v >> static_cast<unsigned>(s)) & 63u];
    }
    // One or two bytes are left over. The missing bits count as zero and '=' fills the group to
    // four characters: 77 alone gives TQ==, and 77, 97 gives TWE=.
    if (i < bytes.size()) {
        unsigned v = bytes[i] << 16u;
        if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8u;
        out += table[(v >> 18u) & 63u];
        out += table[(v >> 12u) & 63u];
        out += i + 1 < bytes.size() ? table[(v >> 6u) & 63u] : '=';
        out += '=';
    }
    return out;
}

// The buffer and its views and accessors, filled as the parts are written.
struct Writer {
    std::vector<std::uint8_t> bytes;
    json views = json::array();
    json accessors = json::array();

    // glTF wants data to start at a multiple of its component size, and 4 suits both floats and
    // shorts. Three indices take 6 bytes, so 2 zero bytes follow before the next view.
    void align() {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    int view(const void* data, std::size_t size, int target) {
        align();
        // The offset must be read after the padding and before the data goes in. The padding
        // belongs to no view's length.
        json v = {{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}};
        // Keyframe data is neither vertex nor index data, so it passes 0 and gets no target.
        if (target) v["target"] = target;
        const auto* p = static_cast<const std::uint8_t*>(data);
        // Bytes are copied as they lie in memory, and glTF is little-endian, so this relies on a
        // little-endian machine.
        bytes.insert(bytes.end(), p, p + size);
        views.push_back(v);
        return static_cast<int>(views.size() - 1);
    }
    int accessor(int viewIndex, int componentType, std::size_t count, const char* type) {
        accessors.push_back({{"bufferView", viewIndex},
                             {"componentType", componentType},
                             {"count", count},
                             {"type", type}});
        return static_cast<int>(accessors.size() - 1);
    }
    // `width` is the number of floats in one element, so 72 floats at width 3 make a count of 24.
    int floats(const std::vector<float>& data, std::size_t width, const char* type, int target) {
        int v = view(data.data(), data.size() * sizeof(float), target);
        return accessor(v, kFloat, data.size() / width, type);
    }
};

Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}
// A mirror in x keeps turns about x and reverses those about y and z, hence the two changed signs.
Quat mirrored(Quat q) {
    return {q.x, -q.y, -q.z, q.w};
}

json primitive(Writer& w, const Geometry& g, int materialIndex) {
    std::vector<float> pos, nrm, col;
    // The bounds start inside out, so the first point replaces both.
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::max()};
    Vec3 hi = lo * -1.0f;
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        Vec3 p = mirrored(g.positions[i]);
        Vec3 n = mirrored(g.normals[i]);
        pos.insert(pos.end(), {p.x, p.y, p.z});
        nrm.insert(nrm.end(), {n.x, n.y, n.z});
        col.insert(col.end(), {g.colours[i].r, g.colours[i].g, g.colours[i].b});
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    std::vector<std::uint16_t> idx = g.indices;
    // Mirroring alone would leave each triangle facing inwards; exchanging two corners turns it
    // out again.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        std::swap(idx[t + 1], idx[t + 2]);
    int p = w.floats(pos, 3, "VEC3", kArrayBuffer);
    // glTF requires bounds on positions. They come from the mirrored points, so they match what
    // the buffer holds.
    w.accessors[static_cast<std::size_t>(p)]["min"] = {lo.x, lo.y, lo.z};
    w.accessors[static_cast<std::size_t>(p)]["max"] = {hi.x, hi.y, hi.z};
    int n = w.floats(nrm, 3, "VEC3", kArrayBuffer);
    int c = w.floats(col, 3, "VEC3", kArrayBuffer);
    int iv = w.view(idx.data(), idx.size() * sizeof(std::uint16_t), kElementArrayBuffer);
    int i = w.accessor(iv, kUnsignedShort, idx.size(), "SCALAR");
    return {{"attributes", {{"POSITION", p}, {"NORMAL", n}, {"COLOR_0", c}}},
            {"indices", i},
            {"material", materialIndex}};
}

json material(const Material& m) {
    // glTF multiplies the base colour by the vertex colour, so a white base lets the colours
    // painted on the faces through unchanged.
    json pbr = {{"baseColorFactor", {m.base.r, m.base.g, m.base.b, m.alpha}},
                {"metallicFactor", m.metallic},
                {"roughnessFactor", m.roughness}};
    json out = {{"name", m.name}, {"pbrMetallicRoughness", pbr}};
    if (m.emissive.r > 0 || m.emissive.g > 0 || m.emissive.b > 0)
        out["emissiveFactor"] = {m.emissive.r, m.emissive.g, m.emissive.b};
    // The default mode, OPAQUE, ignores alpha, so a see-through material has to ask for blending.
    if (m.alpha < 1) out["alphaMode"] = "BLEND";
    return out;
}

json animation(Writer& w, const Clip& clip) {
    json samplers = json::array(), channels = json::array();
    for (const Channel& ch : clip.channels) {
        int input = w.floats(ch.times, 1, "SCALAR", 0);
        // A channel needs at least one key, and its times must rise, since the first and last
        // stand as the bounds glTF requires here.
        float lo = ch.times.front(), hi = ch.times.back();
        w.accessors[static_cast<std::size_t>(input)]["min"] = {lo};
        w.accessors[static_cast<std::size_t>(input)]["max"] = {hi};
        std::vector<float> values;
        const char* type = "VEC3";
        const char* path = ch.path == Path::Translation ? "translation"
                           : ch.path == Path::Scale     ? "scale"
                                                        : "rotation";
        if (ch.path == Path::Rotation) {
            type = "VEC4";
            for (Quat q : ch.rotations) {
                Quat m = mirrored(q);
                values.insert(values.end(), {m.x, m.y, m.z, m.w});
            }
        } else {
            for (Vec3 v : ch.vectors) {
                // Scale factors are sizes without a direction, so the mirror leaves them alone.
                Vec3 m = ch.path == Path::Translation ? mirrored(v) : v;
                values.insert(values.end(), {m.x, m.y, m.z});
            }
        }
        int output = w.floats(values, ch.path == Path::Rotation ? 4 : 3, type, 0);
        samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
        // Each channel has its own sampler, the one just added, hence size minus 1.
        channels.push_back(
            {{"sampler", samplers.size() - 1}, {"target", {{"node", ch.node}, {"path", path}}}});
    }
    return {{"name", clip.name}, {"samplers", samplers}, {"channels", channels}};
}

} // namespace

std::string gltfText(const Model& model) {
    Writer w;
    json nodes = json::array(), meshes = json::array(), roots = json::array();
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const Node& n = model.nodes[i];
        json node = {{"name", n.name}};
        Vec3 t = mirrored(n.translation);
        Quat r = mirrored(n.rotation);
        // Values equal to glTF's defaults are left out. Mirroring turns 0 into -0, which still
        // compares equal to 0.
        if (t.x != 0 || t.y != 0 || t.z != 0) node["translation"] = {t.x, t.y, t.z};
        if (r.x != 0 || r.y != 0 || r.z != 0) node["rotation"] = {r.x, r.y, r.z, r.w};
        if (n.scale.x != 1 || n.scale.y != 1 || n.scale.z != 1)
            node["scale"] = {n.scale.x, n.scale.y, n.scale.z};
        json children = json::array();
        // The model stores parents but glTF wants lists of children. Nodes are written one for one
        // in model order, so the same indices serve here, in the scene roots and as animation
        // targets.
        for (std::size_t c = 0; c < model.nodes.size(); ++c)
            if (model.nodes[c].parent == static_cast<int>(i)) children.push_back(c);
        if (!children.empty()) node["children"] = children;
        json prims = json::array();
        // Empty geometry is skipped, as an accessor must hold at least one element.
        for (const auto& [materialIndex, g] : n.parts)
            if (!g.empty()) prims.push_back(primitive(w, g, materialIndex));
        if (!prims.empty()) {
            meshes.push_back({{"name", n.name}, {"primitives", prims}});
            // Only nodes with something to draw add a mesh, so mesh and node indices drift apart.
            node["mesh"] = meshes.size() - 1;
        }
        nodes.push_back(node);
        if (n.parent < 0) roots.push_back(i);
    }
    json animations = json::array();
    for (const Clip& clip : model.clips)
        animations.push_back(animation(w, clip));
    json materials = json::array();
    // The order must stay that of the model, since primitives carry the material's index.
    for (const Material& m : model.materials)
        materials.push_back(material(m));
    // Pads the end of the buffer. Nothing may be added to it after this, as its length is about to
    // be written.
    w.align();
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "gearshift-models"}}},
                {"scene", 0},
                {"scenes", {{{"name", model.name}, {"nodes", roots}}}},
                {"nodes", nodes},
                {"meshes", meshes},
                {"materials", materials},
                {"accessors", w.accessors},
                {"bufferViews", w.views},
                {"buffers",
                 {{{"byteLength", w.bytes.size()},
                   {"uri", "data:application/octet-stream;base64," + base64(w.bytes)}}}}};
    // glTF does not allow an empty animations list, so a model without clips has no such key.
    if (!animations.empty()) doc["animations"] = animations;
    return doc.dump(1) + "\n";
}

} // namespace gs::models
