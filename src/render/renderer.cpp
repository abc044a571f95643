/*
 * Draws a frame with OpenGL: sky, scene meshes with an optional shadow pass, billboards, then the
 * UI on top. create compiles the programs, looks up their uniforms and builds the fixed buffers;
 * render runs the passes that the frame has content for. The shadow and colour passes share
 * batches_ and instanceBuffer_, which drawScene fills before either of them draws. GL state
 * carries over between passes, so each sets the depth test, culling and blending it needs, and
 * those that stop depth writes turn them on again. Meshes and textures are named by ids: a removed
 * mesh is skipped, and an unknown texture is replaced by white.
 */
#include "render/renderer.h"

#include "render/shader_sources.h"
#include "render/sun_view.h"

#include <cmath>
#include <cstdint>

namespace gs::render {
namespace {

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into it, which this cast supplies.
const void* offsetPointer(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

constexpr std::size_t kUiFloats = 12; // rect, region, tint

// Acts on the texture currently bound. The filter has to be set because GL's default expects
// mipmaps, and a texture with only level 0 would count as incomplete.
void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

// Needs a current GL context. The first program that does not compile ends it with null, and the
// unique_ptr lets go of what was built so far.
std::unique_ptr<Renderer> Renderer::create(GlslDialect dialect, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->sceneProgram_ = compileProgram("scene program", shaders::kSceneVertex,
                                      shaders::kSceneFragment, dialect, error);
    if (!r->sceneProgram_) return nullptr;
    r->uiProgram_ =
        compileProgram("UI program", shaders::kUiVertex, shaders::kUiFragment, dialect, error);
    if (!r->uiProgram_) return nullptr;

    r->shadowProgram_ = compileProgram("shadow program", shaders::kShadowVertex,
                                       shaders::kShadowFragment, dialect, error);
    if (!r->shadowProgram_) return nullptr;
    r->skyProgram_ =
        compileProgram("sky program", shaders::kSkyVertex, shaders::kSkyFragment, dialect, error);
    if (!r->skyProgram_) return nullptr;

    GLuint sp = r->sceneProgram_.get();
    auto at = [sp](const char* name) { return glGetUniformLocation(sp, name); };
    // Filled by position, so this order has to match the order of the struct's fields. A name that
    // the linked program does not use gives -1, which the glUniform calls ignore.
    r->scene_ = {at("uViewProjection"),
                 at("uColour"),
                 at("uTexture"),
                 at("uToLight"),
                 at("uLightColour"),
                 at("uAmbient"),
                 at("uGroundAmbient"),
                 at("uLightViewProjection"),
                 at("uShadowMap"),
                 at("uShadows"),
                 at("uCameraPosition"),
                 at("uFogColour"),
                 at("uFog")};
    r->shadowViewProjection_ =
        glGetUniformLocation(r->shadowProgram_.get(), "uLightViewProjection");
    GLuint kp = r->skyProgram_.get();
    auto sky = [kp](const char* name) { return glGetUniformLocation(kp, name); };
    r->sky_ = {sky("uRight"),  sky("uUp"),      sky("uForward"),
               sky("uZenith"), sky("uHorizon"), sky("uGround")};
    // Stays without attributes; it exists because core profile GL draws nothing unless a vertex
    // array is bound.
    r->skyVao_ = makeVertexArray();
    r->particleProgram_ = compileProgram("particle program", shaders::kParticleVertex,
                                         shaders::kParticleFragment, dialect, error);
    if (!r->particleProgram_) return nullptr;
    GLuint pp = r->particleProgram_.get();
    r->particle_ = {glGetUniformLocation(pp, "uViewProjection"), glGetUniformLocation(pp, "uRight"),
                    glGetUniformLocation(pp, "uUp")};
    r->particleVao_ = makeVertexArray();
    r->particleCorners_ = makeBuffer();
    r->particleInstances_ = makeBuffer();
    glBindVertexArray(r->particleVao_.get());
    // Corners in fan order, reaching from -1 to 1 so that the square is centred on the billboard's
    // position.
    const float square[] = {-1, -1, 1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, r->particleCorners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(square), square, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kSpotCorner);
    glVertexAttribPointer(shaders::kSpotCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // A divisor of 1 moves these attributes on once per billboard, not per corner. Their pointers
    // are set in drawBillboards, as they differ from draw to draw.
    for (GLuint loc : {shaders::kSpotCentre, shaders::kSpotColour}) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    r->createShadowMap(1);
    GLuint up = r->uiProgram_.get();
    r->ui_ = {glGetUniformLocation(up, "uViewport"), glGetUniformLocation(up, "uTexture")};

    // Counts on the values of Shape running from 0 to kShapeCount - 1, since meshOf uses the shape
    // as an index into this array.
    for (int s = 0; s < kShapeCount; ++s) {
        r->meshes_[static_cast<std::size_t>(s)] = uploadMesh(makeMesh(static_cast<Shape>(s)));
    }
    r->instanceBuffer_ = makeBuffer();

    r->uiVao_ = makeVertexArray();
    r->uiCorners_ = makeBuffer();
    r->uiInstances_ = makeBuffer();
    glBindVertexArray(r->uiVao_.get());
    // A unit square in fan order. Unlike the billboard's it starts at 0, as a rectangle is given
    // by its corner and size.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 1};
    glBindBuffer(GL_ARRAY_BUFFER, r->uiCorners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kCorner);
    glVertexAttribPointer(shaders::kCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Advance once per rectangle; drawUi points them at the start of each run.
    for (GLuint loc : {shaders::kRect, shaders::kRegion, shaders::kTint}) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);

    // A single white texel, bound where a batch or rectangle names no texture, so textured and
    // plain ones go through the same program.
    r->white_ = makeTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, r->white_.get());
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);
    return r;
}

// The map starts at one texel, enough to bind while shadows are off, and takes its full size
// the first time a frame casts shadows.
void Renderer::createShadowMap(int size) {
    // Remembered so that drawShadows can tell whether the full-sized map has been made yet.
    shadowMapSize_ = size;
    shadowMap_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison gives each lookup a smoothed edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup then returns the result of a comparison instead of a depth: 1 where the tested
    // depth is no farther than the stored one, 0 where something nearer to the light is in the
    // way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    shadowFramebuffer_ = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.get(), 0);
    // The framebuffer has no colour attachment, so colour drawing and reading are switched off for
    // it.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The id is the slot's index plus one: the first mesh added gets 1 and sits in slot 0.
MeshId Renderer::addMesh(const MeshData& mesh) {
    added_.push_back(uploadMesh(mesh));
    return MeshId{static_cast<std::uint32_t>(added_.size())};
}

// Empties the slot but keeps it in the vector, so the ids of later meshes still lead to the right
// place. The draw loops recognise an emptied slot by its missing vertex array.
void Renderer::removeMesh(MeshId id) {
    if (id && id.value <= added_.size()) added_[id.value - 1] = GpuMesh{};
}

// A batch without a mesh id, or with one that was never handed out, falls back to its built-in
// shape. The reference may point into added_, so it must not be kept across a call to addMesh.
const GpuMesh& Renderer::meshOf(const Batch& b) const {
    if (b.mesh && b.mesh.value <= added_.size()) return added_[b.mesh.value - 1];
    return meshes_[static_cast<std::size_t>(b.shape)];
}

TextureId Renderer::createTexture(const Image& image) {
    Texture t{makeTexture(), image.width, image.height};
    glBindTexture(GL_TEXTURE_2D, t.gl.get());
    setTextureParameters();
    // Tells GL that the image's rows follow one another without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An image with a size but no pixels still reserves the storage. Its contents are undefined
    // until updateTexture writes them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.empty() ? nullptr : image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Ids only count up, so one that has been destroyed does not come to name a newer texture.
    TextureId id{nextTexture_++};
    textures_.emplace(id.value, std::move(t));
    return id;
}

// Returns false for an unknown id or a region that leaves the texture. Touching the edge is
// allowed: in a texture 64 wide, an image 16 wide fits at x = 48 but not at 49. The position is
// checked even for an empty image.
bool Renderer::updateTexture(TextureId id, int x, int y, const Image& image) {
    auto it = textures_.find(id.value);
    if (it == textures_.end() || x < 0 || y < 0 || x + image.width > it->second.width ||
        y + image.height > it->second.height) {
        return false;
    }
    if (image.empty()) return true;
    glBindTexture(GL_TEXTURE_2D, it->second.gl.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void Renderer::destroyTexture(TextureId id) {
    textures_.erase(id.value);
}

// An unknown id gives a size of 0 by 0.
std::array<int, 2> Renderer::textureSize(TextureId id) const {
    auto it = textures_.find(id.value);
    if (it == textures_.end()) return {0, 0};
    return {it->second.width, it->second.height};
}

GLuint Renderer::glTexture(TextureId id) const {
    auto it = textures_.find(id.value);
    // A destroyed or unknown texture draws as plain colour rather than failing the frame.
    return it == textures_.end() ? white_.get() : it->second.gl.get();
}

void Renderer::render(const FrameDesc& frame) {
    stats_ = {};
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the depth mask, so writes have to be on or the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, frame.sky.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.scene && frame.atmosphere.sky) drawSky(frame);
    if (frame.scene && !frame.scene->items.empty()) drawScene(frame);
    // After the scene, so that billboards are tested against the depth its opaque items left
    // behind.
    if (frame.scene && !frame.scene->billboards.empty()) {
        // A height of 0, as a minimised window may have, would divide by zero, so the aspect
        // becomes 1.
        float aspect = frame.height > 0 ? static_cast<float>(frame.width) / frame.height : 1.0f;
        drawBillboards(frame, frame.camera.projection(aspect) * frame.camera.view());
    }
    if (frame.ui && !frame.ui->rects.empty()) drawUi(frame);
    glBindVertexArray(0);
}

void Renderer::drawSky(const FrameDesc& frame) {
    const auto& g = *frame.atmosphere.sky;
    float aspect = frame.height > 0 ? static_cast<float>(frame.width) / frame.height : 1.0f;
    // The tangent of half the field of view is how far the view reaches up at distance 1. For 60
    // degrees that is 0.577, and at 16:9 the sideways reach is about 1.03. Scaled so, forward plus
    // or minus right and up points at the corners of the view.
    float tanY = std::tan(frame.camera.fovYDegrees * 0.5f * 3.14159265f / 180.0f);
    Vec3 right = frame.camera.rotation * Vec3{tanY * aspect, 0, 0};
    Vec3 up = frame.camera.rotation * Vec3{0, tanY, 0};
    Vec3 forward = frame.camera.rotation * Vec3{0, 0, 1};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The sky leaves the cleared depth untouched, so whatever is drawn later can cover it.
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_.get());
    glUniform3f(sky_.right, right.x, right.y, right.z);
    glUniform3f(sky_.up, up.x, up.y, up.z);
    glUniform3f(sky_.forward, forward.x, forward.y, forward.z);
    glUniform3f(sky_.zenith, g.zenith.r, g.zenith.g, g.zenith.b);
    glUniform3f(sky_.horizon, g.horizon.r, g.horizon.g, g.horizon.b);
    glUniform3f(sky_.ground, g.ground.r, g.ground.g, g.ground.b);
    glBindVertexArray(skyVao_.get());
    // No vertex data is bound, so the vertex shader has to place the three corners by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // drawScene does not turn depth writes on itself before its opaque batches, so they must be on
    // again here.
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Uses the batches and instance buffer of the current frame, so drawScene calls it only after
// filling both.
void Renderer::drawShadows(const FrameDesc& frame, const Mat4& lightViewProjection) {
    if (shadowMapSize_ != kShadowMapSize) createShadowMap(kShadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.get());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces cast, so open shapes (planes, panels) still throw a shadow; the offset keeps
    // lit surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light by 1.5 times the surface's slope plus three of
    // the smallest depth steps.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram_.get());
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, lightViewProjection.m.data());
    for (const Batch& b : batches_.batches) {
        if (b.blended()) continue; // see-through things cast no shadow
        const GpuMesh& mesh = meshOf(b);
        if (!mesh.vao) continue; // a removed mesh
        glBindVertexArray(mesh.vao.get());
        // The instances of all batches lie in one buffer, so each draw points its attributes at
        // its own first instance.
        bindInstanceAttributes(instanceBuffer_.get(), b.first * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
        ++stats_.shadowBatches;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the window and its size; otherwise the colour pass would draw into the shadow map.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
}

// Groups the items into batches, uploads their instances once for both passes, lets the shadow
// pass run if it is wanted, then draws in colour.
void Renderer::drawScene(const FrameDesc& frame) {
    buildBatches(frame.scene->items, batches_);
    stats_.items = static_cast<int>(frame.scene->items.size());

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batches_.instances.size() * sizeof(InstanceData)),
                 batches_.instances.data(), GL_STREAM_DRAW);

    const Atmosphere& air = frame.atmosphere;
    // Worked out even when shadows are off, because the uniform below is set in either case.
    Mat4 lightVp =
        sunViewProjection(frame.camera, frame.light.direction, air.shadowRange, kShadowMapSize);
    // Must come before the state and program are set below, as it changes the framebuffer, culling
    // and program.
    if (air.shadows) drawShadows(frame, lightVp);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound outwards in a left-handed world; the projection mirrors Z, so front
    // faces arrive clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    glUseProgram(sceneProgram_.get());
    float aspect = frame.height > 0 ? static_cast<float>(frame.width) / frame.height : 1.0f;
    Mat4 vp = frame.camera.projection(aspect) * frame.camera.view();
    glUniformMatrix4fv(scene_.viewProjection, 1, GL_FALSE, vp.m.data());
    glUniformMatrix4fv(scene_.lightViewProjection, 1, GL_FALSE, lightVp.m.data());
    const Vec3 eye = frame.camera.position;
    glUniform3f(scene_.cameraPosition, eye.x, eye.y, eye.z);
    // The light's direction is the way the light travels; the uniform takes the opposite,
    // normalised.
    Vec3 toLight = normalized(frame.light.direction * -1.0f);
    glUniform3f(scene_.toLight, toLight.x, toLight.y, toLight.z);
    const auto& l = frame.light;
    glUniform3f(scene_.lightColour, l.colour.r * l.intensity, l.colour.g * l.intensity,
                l.colour.b * l.intensity);
    glUniform3f(scene_.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    // Without a ground colour of its own, the light's ambient colour serves for both.
    const Rgba ground = l.groundAmbient.value_or(l.ambient);
    glUniform3f(scene_.groundAmbient, ground.r, ground.g, ground.b);
    glUniform3f(scene_.fogColour, air.fogColour.r, air.fogColour.g, air.fogColour.b);
    glUniform2f(scene_.fog, air.fogStart, air.fogEnd);
    glUniform1i(scene_.shadows, air.shadows ? 1 : 0);
    // Samplers take the number of a texture unit: 0 for the batch's texture, 1 for the shadow map.
    // The map is bound even when shadows are off.
    glUniform1i(scene_.texture, 0);
    glUniform1i(scene_.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    // Unit 0 is made active again, so the texture bound for each batch does not replace the shadow
    // map.
    glActiveTexture(GL_TEXTURE0);

    bool blending = false;
    for (const Batch& b : batches_.batches) {
        // Blending is switched on at the first blended batch and stays on for the rest of the
        // loop, so this depends on buildBatches placing opaque batches first. With depth writes
        // off, see-through surfaces are still hidden by opaque ones but do not hide each other.
        if (b.blended() && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GpuMesh& mesh = meshOf(b);
        if (!mesh.vao) continue; // a removed mesh
        glBindVertexArray(mesh.vao.get());
        bindInstanceAttributes(instanceBuffer_.get(), b.first * sizeof(InstanceData));
        glUniform4f(scene_.colour, b.colour.r, b.colour.g, b.colour.b, b.colour.a);
        glBindTexture(GL_TEXTURE_2D, b.texture ? glTexture(b.texture) : white_.get());
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
        ++stats_.sceneBatches;
    }
    // Only depth writes are restored. Blending may still be on, and the passes that follow set it
    // for themselves.
    glDepthMask(GL_TRUE);
}

void Renderer::drawBillboards(const FrameDesc& frame, const Mat4& viewProjection) {
    const auto& spots = frame.scene->billboards;
    stats_.billboards = static_cast<int>(spots.size());
    // Blended ones first, then the glowing ones added over them.
    particleData_.clear();
    std::size_t blended = 0;
    // Two rounds over the list put the blended billboards in front of the additive ones in a
    // single array, each group keeping its order. Five billboards of which two are additive lead
    // to draw(0, 3) and draw(3, 2).
    for (bool additive : {false, true}) {
        for (const Billboard& b : spots) {
            if (b.additive != additive) continue;
            particleData_.insert(particleData_.end(),
                                 {b.position.x, b.position.y, b.position.z, b.size, b.colour.r,
                                  b.colour.g, b.colour.b, b.colour.a});
            blended += additive ? 0 : 1;
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Billboards are hidden by nearer opaque items but write no depth, so overlapping ones do not
    // cut each other off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glUseProgram(particleProgram_.get());
    glUniformMatrix4fv(particle_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    // The camera's own right and up axes span each square, which keeps it parallel to the screen.
    Vec3 right = frame.camera.rotation * Vec3{1, 0, 0};
    Vec3 up = frame.camera.rotation * Vec3{0, 1, 0};
    glUniform3f(particle_.right, right.x, right.y, right.z);
    glUniform3f(particle_.up, up.x, up.y, up.z);
    glBindVertexArray(particleVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
                 particleData_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(8 * sizeof(float));
    auto draw = [&](std::size_t first, std::size_t count) {
        if (count == 0) return;
        // Billboards take eight floats: centre and size, then colour. A group that starts at
        // billboard 3 begins at byte 96.
        std::size_t base = first * 8 * sizeof(float);
        glVertexAttribPointer(shaders::kSpotCentre, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(base));
        glVertexAttribPointer(shaders::kSpotColour, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(base + 4 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(count));
        ++stats_.drawCalls;
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(0, blended);
    // A destination factor of GL_ONE leaves what is behind at full strength, so these colours add
    // light and cover nothing.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw(blended, spots.size() - blended);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::drawUi(const FrameDesc& frame) {
    const auto& rects = frame.ui->rects;
    stats_.uiRects = static_cast<int>(rects.size());
    uiData_.clear();
    uiData_.reserve(rects.size() * kUiFloats);
    for (const UiRect& r : rects) {
        uiData_.insert(uiData_.end(), {r.rect.x, r.rect.y, r.rect.w, r.rect.h, r.u0, r.v0, r.u1,
                                       r.v1, r.colour.r, r.colour.g, r.colour.b, r.colour.a});
    }
    // Without a depth test the order of the list alone decides what lies on top: later rectangles
    // cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_.get());
    glUniform2f(ui_.viewport, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(ui_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiData_.size() * sizeof(float)),
                 uiData_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(kUiFloats * sizeof(float));
    // Consecutive rectangles with the same texture go out in one instanced draw, which keeps
    // the list's painting order.
    std::size_t start = 0;
    // Textures A, A, B, A give three draws, of 2, 1 and 1 rectangles; joining the last A to the
    // first two would paint it too early. The comparison uses GL textures, so untextured
    // rectangles and those with an unknown texture share the white one and can fall into the same
    // run.
    while (start < rects.size()) {
        GLuint tex = rects[start].texture ? glTexture(rects[start].texture) : white_.get();
        std::size_t end = start + 1;
        while (end < rects.size() &&
               (rects[end].texture ? glTexture(rects[end].texture) : white_.get()) == tex) {
            ++end;
        }
        // A run that starts at rectangle 2 begins at 2 * 12 * 4 = 96 bytes. Moving the pointers
        // this way lets one upload serve the whole list.
        std::size_t base = start * kUiFloats * sizeof(float);
        glVertexAttribPointer(shaders::kRect, 4, GL_FLOAT, GL_FALSE, stride, offsetPointer(base));
        glVertexAttribPointer(shaders::kRegion, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(base + 4 * sizeof(float)));
        glVertexAttribPointer(shaders::kTint, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(base + 8 * sizeof(float)));
        glBindTexture(GL_TEXTURE_2D, tex);
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(end - start));
        ++stats_.drawCalls;
        ++stats_.uiBatches;
        start = end;
    }
    glDisable(GL_BLEND);
}

} // namespace gs::render
