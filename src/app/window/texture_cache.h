#pragma once
// Textures for what the world shows: content pictures by name (mesh materials from
// content/textures/, UI sprites from content/sprites/, PNG or JPEG, the extension optional)
// and pictures made at run time (decoded downloads). Each is uploaded once; a run-time
// picture whose pixels are replaced is uploaded again, and one that no longer exists is
// dropped by sweep(). A name with no file is reported once and drawn in plain colour.

#include "platform/picture.h"
#include "platform/sprite.h"
#include "render/texture_store.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gs {

class Logger;

// A texture and the part of it to show; v0 is the top row.
struct TextureRegion {
    render::TextureId texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class TextureCache {
public:
    // `pictures` decodes the content files; without it content pictures are not shown.
    TextureCache(render::TextureStore& store, Pictures* pictures, std::filesystem::path contentDir,
                 Logger& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a mesh material; none for an empty name or one without a file.
    render::TextureId material(std::string_view name);
    // What an image shows: its run-time picture, else the content sprite of its name.
    std::optional<TextureRegion> sprite(const SpriteRef& sprite);
    // Frees the textures of run-time pictures that are gone.
    void sweep();

    // Textures uploaded so far, for tests.
    int uploads() const { return uploads_; }

private:
    struct Named {
        render::TextureId id;
        int width = 0, height = 0;
    };
    struct Runtime {
        std::weak_ptr<const Texture> picture;
        render::TextureId id;
        int width = 0, height = 0;
        const std::uint8_t* pixels = nullptr;
        std::size_t bytes = 0;
    };
    const Named& named(const std::string& folder, std::string_view name);
    render::TextureId upload(const Texture& picture);
    render::TextureId runtime(const Texture& picture, const std::shared_ptr<const Texture>& owner);

    render::TextureStore& store_;
    Pictures* pictures_;
    std::filesystem::path contentDir_;
    Logger& log_;
    std::map<std::string, Named, std::less<>> named_; // "folder/name"
    std::map<const Texture*, Runtime> runtime_;
    int uploads_ = 0;
};

} // namespace gs
