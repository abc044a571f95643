#pragma once
// Draws a FrameDesc with OpenGL: the sky (the clear colour, or a gradient), the sun's shadow
// map when shadows are on, the 3D items instanced by mesh and material, lit per pixel, then the
// UI rectangles on top in list order.
// Owns its GL objects and the textures it hands out; all calls need the GL context it was
// created in to be current.

#include "render/batching.h"
#include "render/draw_list.h"
#include "render/gpu_mesh.h"
#include "render/image.h"
#include "render/mesh_store.h"
#include "render/shader.h"
#include "render/texture_store.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace gs::render {

struct FrameStats {
    int drawCalls = 0; // scene, shadow, sky and UI draw calls of the last frame
    int sceneBatches = 0;
    int shadowBatches = 0;
    int billboards = 0;
    int uiBatches = 0;
    int items = 0;
    int uiRects = 0;
};

class Renderer final : public TextureStore, public MeshStore {
public:
    // Null with `error` set when a program fails to build.
    static std::unique_ptr<Renderer> create(GlslDialect dialect, std::string& error);

    // A texture from RGBA pixels (rows from the top), sampled linearly and clamped.
    TextureId createTexture(const Image& image) override;
    // Replaces the region at (x, y) of `id` with `image`; false if `id` is unknown or the
    // region does not fit.
    bool updateTexture(TextureId id, int x, int y, const Image& image) override;
    // Unknown ids are ignored.
    void destroyTexture(TextureId id) override;
    // Size of a texture, {0, 0} when unknown.
    std::array<int, 2> textureSize(TextureId id) const;

    // Uploads a mesh to draw by id (DrawItem::mesh).
    MeshId addMesh(const MeshData& mesh) override;
    void removeMesh(MeshId id) override;

    // Side of the square shadow map in texels.
    static constexpr int kShadowMapSize = 2048;

    void render(const FrameDesc& frame);
    const FrameStats& stats() const { return stats_; }

private:
    Renderer() = default;
    void createShadowMap(int size);
    void drawSky(const FrameDesc& frame);
    void drawShadows(const FrameDesc& frame, const Mat4& lightViewProjection);
    void drawScene(const FrameDesc& frame);
    void drawBillboards(const FrameDesc& frame, const Mat4& viewProjection);
    const GpuMesh& meshOf(const Batch& b) const;
    void drawUi(const FrameDesc& frame);
    GLuint glTexture(TextureId id) const;

    struct Texture {
        GlTexture gl;
        int width = 0, height = 0;
    };

    GlProgram sceneProgram_;
    GlProgram shadowProgram_;
    GlProgram skyProgram_;
    GlProgram particleProgram_;
    struct ParticleUniforms {
        GLint viewProjection = -1, right = -1, up = -1;
    } particle_;
    GlVertexArray particleVao_;
    GlBuffer particleCorners_;
    GlBuffer particleInstances_;
    std::vector<float> particleData_;
    GlProgram uiProgram_;
    struct SceneUniforms {
        GLint viewProjection = -1, colour = -1, texture = -1, toLight = -1, lightColour = -1,
              ambient = -1, groundAmbient = -1, lightViewProjection = -1, shadowMap = -1,
              shadows = -1, cameraPosition = -1, fogColour = -1, fog = -1;
    } scene_;
    GLint shadowViewProjection_ = -1;
    struct SkyUniforms {
        GLint right = -1, up = -1, forward = -1, zenith = -1, horizon = -1, ground = -1;
    } sky_;
    struct UiUniforms {
        GLint viewport = -1, texture = -1;
    } ui_;
    std::array<GpuMesh, kShapeCount> meshes_;
    std::vector<GpuMesh> added_; // MeshId n is added_[n - 1]
    GlVertexArray skyVao_;
    GlTexture shadowMap_;
    GlFramebuffer shadowFramebuffer_;
    int shadowMapSize_ = 0;
    GlBuffer instanceBuffer_;
    GlVertexArray uiVao_;
    GlBuffer uiCorners_;
    GlBuffer uiInstances_;
    GlTexture white_;
    std::unordered_map<std::uint32_t, Texture> textures_;
    std::uint32_t nextTexture_ = 1;
    Batches batches_;
    std::vector<float> uiData_;
    FrameStats stats_;
};

} // namespace gs::render
