#include "render/renderer.h"

#include "render/shader_sources.h"

#include <cstdint>

namespace gs::render {
namespace {

const void* offsetPointer(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

constexpr std::size_t kUiFloats = 12; // rect, region, tint

void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

std::unique_ptr<Renderer> Renderer::create(GlslDialect dialect, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->sceneProgram_ = compileProgram("scene program", shaders::kSceneVertex,
                                      shaders::kSceneFragment, dialect, error);
    if (!r->sceneProgram_) return nullptr;
    r->uiProgram_ =
        compileProgram("UI program", shaders::kUiVertex, shaders::kUiFragment, dialect, error);
    if (!r->uiProgram_) return nullptr;

    GLuint sp = r->sceneProgram_.get();
    r->scene_ = {glGetUniformLocation(sp, "uViewProjection"), glGetUniformLocation(sp, "uColour"),
                 glGetUniformLocation(sp, "uTexture"),        glGetUniformLocation(sp, "uToLight"),
                 glGetUniformLocation(sp, "uLightColour"),    glGetUniformLocation(sp, "uAmbient")};
    GLuint up = r->uiProgram_.get();
    r->ui_ = {glGetUniformLocation(up, "uViewport"), glGetUniformLocation(up, "uTexture")};

    for (int s = 0; s < kShapeCount; ++s) {
        r->meshes_[static_cast<std::size_t>(s)] = uploadMesh(makeMesh(static_cast<Shape>(s)));
    }
    r->instanceBuffer_ = makeBuffer();

    r->uiVao_ = makeVertexArray();
    r->uiCorners_ = makeBuffer();
    r->uiInstances_ = makeBuffer();
    glBindVertexArray(r->uiVao_.get());
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 1};
    glBindBuffer(GL_ARRAY_BUFFER, r->uiCorners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kCorner);
    glVertexAttribPointer(shaders::kCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    for (GLuint loc : {shaders::kRect, shaders::kRegion, shaders::kTint}) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);

    r->white_ = makeTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, r->white_.get());
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);
    return r;
}

TextureId Renderer::createTexture(const Image& image) {
    Texture t{makeTexture(), image.width, image.height};
    glBindTexture(GL_TEXTURE_2D, t.gl.get());
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.empty() ? nullptr : image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    TextureId id{nextTexture_++};
    textures_.emplace(id.value, std::move(t));
    return id;
}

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
    glDepthMask(GL_TRUE);
    glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, frame.sky.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.scene && !frame.scene->items.empty()) drawScene(frame);
    if (frame.ui && !frame.ui->rects.empty()) drawUi(frame);
    glBindVertexArray(0);
}

void Renderer::drawScene(const FrameDesc& frame) {
    buildBatches(frame.scene->items, batches_);
    stats_.items = static_cast<int>(frame.scene->items.size());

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
    Vec3 toLight = normalized(frame.light.direction * -1.0f);
    glUniform3f(scene_.toLight, toLight.x, toLight.y, toLight.z);
    const auto& l = frame.light;
    glUniform3f(scene_.lightColour, l.colour.r * l.intensity, l.colour.g * l.intensity,
                l.colour.b * l.intensity);
    glUniform3f(scene_.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform1i(scene_.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batches_.instances.size() * sizeof(InstanceData)),
                 batches_.instances.data(), GL_STREAM_DRAW);

    bool blending = false;
    for (const Batch& b : batches_.batches) {
        if (b.colour.a < 1.0f && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GpuMesh& mesh = meshes_[static_cast<std::size_t>(b.shape)];
        glBindVertexArray(mesh.vao.get());
        bindInstanceAttributes(instanceBuffer_.get(), b.first * sizeof(InstanceData));
        glUniform4f(scene_.colour, b.colour.r, b.colour.g, b.colour.b, b.colour.a);
        glBindTexture(GL_TEXTURE_2D, b.texture ? glTexture(b.texture) : white_.get());
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
        ++stats_.sceneBatches;
    }
    glDepthMask(GL_TRUE);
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
    while (start < rects.size()) {
        GLuint tex = rects[start].texture ? glTexture(rects[start].texture) : white_.get();
        std::size_t end = start + 1;
        while (end < rects.size() &&
               (rects[end].texture ? glTexture(rects[end].texture) : white_.get()) == tex) {
            ++end;
        }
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
