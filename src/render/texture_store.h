#pragma once
// Where pictures become textures: the Renderer in the game, a recording fake in tests.

#include "render/image.h"
#include "render/texture_id.h"

namespace gs::render {

class TextureStore {
public:
    virtual ~TextureStore() = default;
    // A texture holding `image` (which may be blank: all zero).
    virtual TextureId createTexture(const Image& image) = 0;
    // Replaces the region at (x, y); false if `id` is unknown or the region does not fit.
    virtual bool updateTexture(TextureId id, int x, int y, const Image& image) = 0;
    virtual void destroyTexture(TextureId id) = 0;
};

} // namespace gs::render
