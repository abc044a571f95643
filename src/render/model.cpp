/*
 * Turns a glTF file into a node tree, mesh pieces and clips, and works out the tree's matrices at
 * a given time. loadModel flattens the scene's nodes first, because pieces and clips refer to
 * nodes through nodeIndex, its map from file index to output index. Primitives and clips are then
 * read through readFloats and mirrored in x as they are stored. A model without clips goes through
 * merge, which takes its rest pose from samplePose. samplePose in turn depends on two things
 * settled during loading: parents stand before their children, and each channel has as many values
 * as its key times call for.
 */
#include "render/model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tiny_gltf.h>
#include <unordered_map>

namespace gs::render {
namespace {

// Reads accessor `index` as floats, `width` per element; integer colours are normalised.
bool readFloats(const tinygltf::Model& m, int index, int width, std::vector<float>& out,
                std::string& error) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) {
        error = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const auto& a = m.accessors[static_cast<std::size_t>(index)];
    int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    // tinygltf gives -1 for an accessor without a buffer view, which glTF allows; here it is
    // refused, as there are no bytes to read.
    if (a.bufferView < 0 || components < 1) {
        error = "accessor " + std::to_string(index) + " has no data";
        return false;
    }
    const auto& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const auto& buffer = m.buffers[static_cast<std::size_t>(view.buffer)];
    int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    // A stride of 0 means the elements are tightly packed. In an interleaved buffer of positions
    // and normals the stride would be 24 bytes while one position takes 12.
    std::size_t stride =
        view.byteStride ? view.byteStride : static_cast<std::size_t>(size * components);
    std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a whole stride: three positions at stride 24
    // need 2 * 24 + 12 = 60 bytes. The test for a count above 0 keeps count - 1 from wrapping
    // round.
    if (a.count > 0 &&
        start + stride * (a.count - 1) + static_cast<std::size_t>(size * components) >
            buffer.data.size()) {
        error = "accessor " + std::to_string(index) + " runs past its buffer";
        return false;
    }
    // Filling with 1 gives colours stored as RGB an alpha of 1 when four floats are asked for.
    // Components beyond `width` are dropped by the loop below.
    out.assign(a.count * static_cast<std::size_t>(width), 1.0f);
    for (std::size_t i = 0; i < a.count; ++i) {
        const std::uint8_t* p = buffer.data.data() + start + i * stride;
        for (int c = 0; c < std::min(components, width); ++c) {
            float v = 0;
            switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                // Copied byte by byte because nothing here guarantees that p is aligned for a
                // float.
                std::memcpy(&v, p + c * 4, 4);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                v = p[c] / 255.0f;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p + c * 2, 2);
                v = s / 65535.0f;
                break;
            }
            default:
                error = "accessor " + std::to_string(index) + " has an unsupported component type";
                return false;
            }
            out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = v;
        }
    }
    return true;
}

// Widens indices of one, two or four bytes to 32 bits and checks each against vertexCount, so the
// positions have to be read first. Elements are taken as tightly packed; no stride is applied.
bool readIndices(const tinygltf::Model& m, int index, std::size_t vertexCount,
                 std::vector<std::uint32_t>& out, std::string& error) {
    if (index < 0) { // not indexed: consecutive triangles
        out.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i)
            out[i] = static_cast<std::uint32_t>(i);
        return true;
    }
    const auto& a = m.accessors[static_cast<std::size_t>(index)];
    const auto& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const auto& buffer = m.buffers[static_cast<std::size_t>(view.buffer)];
    int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    std::size_t start = view.byteOffset + a.byteOffset;
    if (size <= 0 || start + a.count * static_cast<std::size_t>(size) > buffer.data.size()) {
        error = "index accessor " + std::to_string(index) + " runs past its buffer";
        return false;
    }
    out.resize(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        const std::uint8_t* p = buffer.data.data() + start + i * static_cast<std::size_t>(size);
        std::uint32_t v = 0;
        if (size == 1)
            v = p[0];
        else if (size == 2) {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            v = s;
        } else
            std::memcpy(&v, p, 4);
        // Later code looks up and narrows these indices without another test, so one outside the
        // vertices ends the load here.
        if (v >= vertexCount) {
            error = "index accessor " + std::to_string(index) + " points past its vertices";
            return false;
        }
        out[i] = v;
    }
    return true;
}

// These defaults are glTF's own for a primitive without a material, so metallic starts at 1 here
// although a plain Vertex has 0.
struct Surface {
    float colour[4] = {1, 1, 1, 1};
    float emissive[3] = {0, 0, 0};
    float metallic = 1, roughness = 1;
};

// A material index that is negative or too large gives the defaults instead of failing the load.
// The factors are copied only as far as the file's arrays reach, and the rest keep their defaults.
Surface surfaceOf(const tinygltf::Model& m, int material) {
    Surface s;
    if (material < 0 || material >= static_cast<int>(m.materials.size())) return s;
    const auto& mat = m.materials[static_cast<std::size_t>(material)];
    const auto& pbr = mat.pbrMetallicRoughness;
    for (std::size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i)
        s.colour[i] = static_cast<float>(pbr.baseColorFactor[i]);
    for (std::size_t i = 0; i < 3 && i < mat.emissiveFactor.size(); ++i)
        s.emissive[i] = static_cast<float>(mat.emissiveFactor[i]);
    s.metallic = static_cast<float>(pbr.metallicFactor);
    s.roughness = static_cast<float>(pbr.roughnessFactor);
    return s;
}

// One primitive as a piece on `node`, mirrored into the game's handedness.
bool readPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, int node,
                   ModelPiece& out, std::string& error) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) {
        error = "only triangle lists are drawn";
        return false;
    }
    // Gives the accessor index, or -1 when the primitive lacks the attribute.
    auto attribute = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
    };
    std::vector<float> pos, nrm, uv, col;
    if (attribute("POSITION") < 0) {
        error = "a primitive has no POSITION";
        return false;
    }
    if (!readFloats(m, attribute("POSITION"), 3, pos, error)) return false;
    std::size_t count = pos.size() / 3;
    // Normals, texture coordinates and colours are optional: a missing one leaves its array empty,
    // while one that is present but unreadable fails the primitive.
    if (attribute("NORMAL") >= 0 && !readFloats(m, attribute("NORMAL"), 3, nrm, error))
        return false;
    if (attribute("TEXCOORD_0") >= 0 && !readFloats(m, attribute("TEXCOORD_0"), 2, uv, error))
        return false;
    if (attribute("COLOR_0") >= 0 && !readFloats(m, attribute("COLOR_0"), 4, col, error))
        return false;
    std::vector<std::uint32_t> idx;
    if (!readIndices(m, prim.indices, count, idx, error)) return false;
    // Mesh indices are 16-bit. This test has to come before the casts at the end, which would
    // otherwise wrap large indices onto the wrong vertices.
    if (count > 65535) {
        error = "a primitive has more than 65535 vertices";
        return false;
    }
    Surface s = surfaceOf(m, prim.material);
    out.node = node;
    out.mesh.vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Vertex& v = out.mesh.vertices[i];
        // Position and normal are mirrored alike, so the normal still fits the surface.
        v.position[0] = -pos[i * 3];
        v.position[1] = pos[i * 3 + 1];
        v.position[2] = pos[i * 3 + 2];
        // An array whose length does not match the vertex count is treated as absent, which keeps
        // the lookups inside it. The same holds for uv and col.
        if (nrm.size() == count * 3) {
            v.normal[0] = -nrm[i * 3];
            v.normal[1] = nrm[i * 3 + 1];
            v.normal[2] = nrm[i * 3 + 2];
        }
        if (uv.size() == count * 2) {
            v.uv[0] = uv[i * 2];
            v.uv[1] = uv[i * 2 + 1];
        }
        // The vertex colour scales the material's: a factor of 0.5 and a vertex value of 0.8 store
        // 0.4.
        for (std::size_t c = 0; c < 4; ++c)
            v.colour[c] = s.colour[c] * (col.size() == count * 4 ? col[i * 4 + c] : 1.0f);
        std::copy(std::begin(s.emissive), std::end(s.emissive), v.emissive);
        v.surface[0] = s.metallic;
        v.surface[1] = s.roughness;
        // A single vertex with alpha below 1 marks the whole piece, and merge keeps such pieces
        // apart from opaque ones.
        out.translucent = out.translucent || v.colour[3] < 1.0f;
    }
    // Mirroring one axis reverses the orientation, so the second and third corners change places:
    // (0, 1, 2) is stored as (0, 2, 1). One or two indices left over at the end are dropped.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        out.mesh.indices.insert(out.mesh.indices.end(), {static_cast<std::uint16_t>(idx[t]),
                                                         static_cast<std::uint16_t>(idx[t + 2]),
                                                         static_cast<std::uint16_t>(idx[t + 1])});
    }
    return true;
}

// Converts a node's local transform to the mirrored space. `parent` is an index into the output
// nodes, or -1 for a root. Scale is copied unchanged, as mirroring x does not alter a stretch
// along the axes.
ModelNode nodeOf(const tinygltf::Node& n, int parent) {
    ModelNode out;
    out.name = n.name;
    out.parent = parent;
    // glTF stores matrices by column, which puts the translation in elements 12 to 14.
    if (n.matrix.size() == 16) {
        // Only TRS is written by our tools; a matrix keeps its translation.
        out.translation = {-static_cast<float>(n.matrix[12]), static_cast<float>(n.matrix[13]),
                           static_cast<float>(n.matrix[14])};
    }
    if (n.translation.size() == 3)
        out.translation = {-static_cast<float>(n.translation[0]),
                           static_cast<float>(n.translation[1]),
                           static_cast<float>(n.translation[2])};
    // Mirroring x keeps turns about X and reverses those about Y and Z. A quarter turn about Y,
    // (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
    if (n.rotation.size() == 4)
        out.rotation = Quat{static_cast<float>(n.rotation[0]), -static_cast<float>(n.rotation[1]),
                            -static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])}
                           .normalized();
    if (n.scale.size() == 3)
        out.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                     static_cast<float>(n.scale[2])};
    return out;
}

// Needs nodeIndex complete, since channels name nodes by their index in the file and are stored
// with the output index.
bool readClip(const tinygltf::Model& m, const tinygltf::Animation& a,
              const std::vector<int>& nodeIndex, ModelClip& out, std::string& error) {
    out.name = a.name;
    for (const auto& ch : a.channels) {
        // A channel whose node is not part of the loaded scene is skipped; it is no error.
        if (ch.target_node < 0 || ch.target_node >= static_cast<int>(nodeIndex.size()) ||
            nodeIndex[static_cast<std::size_t>(ch.target_node)] < 0)
            continue;
        ModelChannel c;
        c.node = nodeIndex[static_cast<std::size_t>(ch.target_node)];
        int width = 3;
        if (ch.target_path == "translation")
            c.path = ChannelPath::Translation;
        else if (ch.target_path == "scale")
            c.path = ChannelPath::Scale;
        else if (ch.target_path == "rotation") {
            c.path = ChannelPath::Rotation;
            width = 4;
        } else
            continue; // morph weights are not drawn
        const auto& sampler = a.samplers[static_cast<std::size_t>(ch.sampler)];
        if (!readFloats(m, sampler.input, 1, c.times, error) ||
            !readFloats(m, sampler.output, width, c.values, error))
            return false;
        // samplePose takes the last key and indexes the values without testing, so a channel must
        // have at least one key and exactly `width` floats per key: three rotation keys need 12.
        // Cubic spline samplers, which glTF stores with three value sets per key, end here too.
        if (c.times.empty() ||
            c.values.size() != c.times.size() * static_cast<std::size_t>(width)) {
            error = "clip \"" + a.name + "\" has keys that do not match their times";
            return false;
        }
        // The same mirroring as in nodeOf; without it an animated node would jump to the
        // unmirrored side when a clip starts.
        for (std::size_t k = 0; k < c.times.size(); ++k) {
            float* v = c.values.data() + k * static_cast<std::size_t>(width);
            if (c.path == ChannelPath::Translation) v[0] = -v[0];
            if (c.path == ChannelPath::Rotation) {
                v[1] = -v[1];
                v[2] = -v[2];
            }
        }
        // The clip lasts as long as its longest channel. Shorter channels hold their last key in
        // samplePose.
        out.duration = std::max(out.duration, c.times.back());
        out.channels.push_back(std::move(c));
    }
    return true;
}

// Bakes every piece into model space and joins them, opaque and translucent apart.
void merge(ModelData& model) {
    // A null clip gives the rest pose, so these matrices take each piece from its node into model
    // space.
    std::vector<Mat4> rest;
    samplePose(model, nullptr, 0, false, rest);
    std::vector<ModelPiece> merged;
    for (ModelPiece& piece : model.pieces) {
        const Mat4 world = piece.node >= 0 ? rest[static_cast<std::size_t>(piece.node)] : Mat4{};
        auto nm = normalMatrix(world);
        // Takes the first piece of the same kind with room for 16-bit indices. Opaque pieces of
        // 40000, 30000 and 20000 vertices end as two: the second does not fit with the first, but
        // the third joins it to make 60000.
        auto target = std::find_if(merged.begin(), merged.end(), [&](const ModelPiece& p) {
            return p.translucent == piece.translucent &&
                   p.mesh.vertices.size() + piece.mesh.vertices.size() <= 65535;
        });
        if (target == merged.end()) {
            merged.push_back({-1, {}, piece.translucent});
            // Fetched anew because push_back may move the vector's storage and leave the old
            // iterator dangling.
            target = merged.end() - 1;
        }
        // Taken before the vertices are appended, as it is what shifts the piece's indices: index
        // 5 in a piece that lands after 100 vertices becomes 105.
        auto base = static_cast<std::uint16_t>(target->mesh.vertices.size());
        for (Vertex v : piece.mesh.vertices) {
            Vec3 p = transformPoint(world, {v.position[0], v.position[1], v.position[2]});
            // Normals need their own matrix because an uneven scale would tilt them off the
            // surface. It is laid out by columns, so x takes elements 0, 3 and 6. Normalising
            // afterwards removes the change in length.
            Vec3 n{nm[0] * v.normal[0] + nm[3] * v.normal[1] + nm[6] * v.normal[2],
                   nm[1] * v.normal[0] + nm[4] * v.normal[1] + nm[7] * v.normal[2],
                   nm[2] * v.normal[0] + nm[5] * v.normal[1] + nm[8] * v.normal[2]};
            n = normalized(n);
            v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
            v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
            target->mesh.vertices.push_back(v);
        }
        for (std::uint16_t i : piece.mesh.indices)
            target->mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
    }
    model.pieces = std::move(merged);
}

// Blends two rotations. q and -q are the same rotation, so b is negated when the dot product is
// negative, which makes the blend take the shorter way. A straight blend also shortens the
// quaternion, to about 0.92 halfway through a quarter turn, hence the normalising.
Quat nlerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float s = d < 0 ? -1.0f : 1.0f;
    return Quat{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                a.w + (s * b.w - a.w) * t}
        .normalized();
}

} // namespace

// The pointer leads into `clips` and holds only while that vector is unchanged. Of two clips with
// the same name the first is returned.
const ModelClip* ModelData::clip(std::string_view name) const {
    for (const ModelClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool loadModel(const std::filesystem::path& file, ModelData& out, std::string& error) {
    // Emptied here and again in `fail`, so a failed load leaves neither the old model nor half of
    // the new one.
    out = {};
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    // The extension alone decides, and only a lower-case ".glb" is read as binary.
    bool ok = file.extension() == ".glb" ? loader.LoadBinaryFromFile(&m, &err, &warn, file.string())
                                         : loader.LoadASCIIFromFile(&m, &err, &warn, file.string());
    auto fail = [&](const std::string& what) {
        error = file.string() + ": " + what;
        out = {};
        return false;
    };
    if (!ok) return fail(err.empty() ? "not a glTF file" : err);
    // Nodes in tree order from the scene's roots, so parents come first.
    std::vector<int> order, nodeIndex(m.nodes.size(), -1);
    // Holds file indices. A node's entry is written when its parent is visited, which is before
    // the node itself comes up.
    std::vector<int> parentOf(m.nodes.size(), -1);
    // Without a default scene the first one is used. A file with no scenes leaves nothing pending
    // and fails below for want of meshes.
    int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : 0;
    std::vector<int> pending;
    if (sceneIndex < static_cast<int>(m.scenes.size()))
        pending = m.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
    // Walks the tree level by level while children are appended, so it goes by index; iterators
    // would not survive the growth. A root A with children B and C, where B has a child D, gives
    // A, B, C, D.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        int n = pending[i];
        // A node met twice has two parents or lies on a cycle. Failing here is also what ends the
        // walk in the case of a cycle.
        if (n < 0 || n >= static_cast<int>(m.nodes.size()) ||
            nodeIndex[static_cast<std::size_t>(n)] >= 0)
            return fail("node " + std::to_string(n) + " is missing or listed twice");
        nodeIndex[static_cast<std::size_t>(n)] = static_cast<int>(out.nodes.size());
        int parent = parentOf[static_cast<std::size_t>(n)];
        out.nodes.push_back(nodeOf(m.nodes[static_cast<std::size_t>(n)],
                                   parent < 0 ? -1 : nodeIndex[static_cast<std::size_t>(parent)]));
        for (int c : m.nodes[static_cast<std::size_t>(n)].children) {
            if (c < 0 || c >= static_cast<int>(m.nodes.size()))
                return fail("node " + std::to_string(n) + " has a missing child");
            parentOf[static_cast<std::size_t>(c)] = n;
            pending.push_back(c);
        }
    }
    // Nodes outside the chosen scene still have -1 and are passed over. A mesh used by two nodes
    // is read twice, giving each node its own pieces.
    for (std::size_t n = 0; n < m.nodes.size(); ++n) {
        int meshIndex = m.nodes[n].mesh;
        if (meshIndex < 0 || nodeIndex[n] < 0) continue;
        if (meshIndex >= static_cast<int>(m.meshes.size())) return fail("a node's mesh is missing");
        for (const auto& prim : m.meshes[static_cast<std::size_t>(meshIndex)].primitives) {
            ModelPiece piece;
            if (!readPrimitive(m, prim, nodeIndex[n], piece, err)) return fail(err);
            out.pieces.push_back(std::move(piece));
        }
    }
    for (const auto& a : m.animations) {
        ModelClip clip;
        if (!readClip(m, a, nodeIndex, clip, err)) return fail(err);
        out.clips.push_back(std::move(clip));
    }
    if (out.pieces.empty()) return fail("the model has no meshes");
    // Only a still model may be merged, because a clip moves nodes and their pieces must stay
    // separate and in node space.
    if (out.clips.empty()) merge(out);
    return true;
}

// Starts from the rest pose, overwrites just the parts the clip's channels name, then multiplies
// matrices down the tree. A clip with duration 0 leaves the rest pose as it is.
void samplePose(const ModelData& model, const ModelClip* clip, float time, bool loop,
                std::vector<Mat4>& nodeMatrices) {
    // Only the parts a clip moves are copied; names stay with the model.
    struct Local {
        Vec3 translation;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Local> pose(model.nodes.size());
    for (std::size_t i = 0; i < pose.size(); ++i)
        pose[i] = {model.nodes[i].translation, model.nodes[i].rotation, model.nodes[i].scale};
    if (clip && clip->duration > 0) {
        // With a duration of 2, time 5 becomes 1 when looping and 2 otherwise. Negative times
        // count as 0 in both cases.
        float t = loop ? std::fmod(std::max(time, 0.0f), clip->duration)
                       : std::clamp(time, 0.0f, clip->duration);
        for (const ModelChannel& ch : clip->channels) {
            // Finds the first key later than t and blends from the one before it. With keys at 0,
            // 1 and 2 and t = 1.25, hi is 2, lo is 1 and f is 0.25. Before the first key both are
            // 0, the span is 0 and the first key holds.
            auto after = std::upper_bound(ch.times.begin(), ch.times.end(), t);
            std::size_t hi = std::min<std::size_t>(
                static_cast<std::size_t>(after - ch.times.begin()), ch.times.size() - 1);
            std::size_t lo = hi > 0 ? hi - 1 : 0;
            float span = ch.times[hi] - ch.times[lo];
            float f = span > 0 ? std::clamp((t - ch.times[lo]) / span, 0.0f, 1.0f) : 0.0f;
            // From the last key on, both ends are that key, so the blend gives its value whatever
            // f is.
            if (t >= ch.times.back()) lo = hi = ch.times.size() - 1;
            Local& n = pose[static_cast<std::size_t>(ch.node)];
            if (ch.path == ChannelPath::Rotation) {
                const float* a = &ch.values[lo * 4];
                const float* b = &ch.values[hi * 4];
                n.rotation = nlerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, f);
            } else {
                const float* a = &ch.values[lo * 3];
                const float* b = &ch.values[hi * 3];
                Vec3 v{a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f,
                       a[2] + (b[2] - a[2]) * f};
                (ch.path == ChannelPath::Translation ? n.translation : n.scale) = v;
            }
        }
    }
    nodeMatrices.resize(pose.size());
    // One pass is enough because a parent's matrix is already finished when its children are
    // reached.
    for (std::size_t i = 0; i < pose.size(); ++i) {
        Mat4 local = trs(pose[i].translation, pose[i].rotation, pose[i].scale);
        int parent = model.nodes[i].parent;
        nodeMatrices[i] =
            parent < 0 ? local : nodeMatrices[static_cast<std::size_t>(parent)] * local;
    }
}

} // namespace gs::render
