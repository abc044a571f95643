/*
 * Keeps textures in the store for two kinds of picture: files found by folder and name, and
 * pictures made at run time, found by their address. Both pass through upload(), which turns away
 * pixel data that does not fit the picture's size. Named entries, failed ones included, stay until
 * the cache is destroyed, so a missing file is reported once. Runtime entries are replaced when
 * their picture changes, and sweep() drops them once the picture is gone. The store must outlive
 * the cache.
 */
#include "app/window/texture_cache.h"

#include "app/window/content_name.h"
#include "platform/log.h"

#include <fstream>
#include <sstream>

namespace gs {
namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

} // namespace

TextureCache::TextureCache(render::TextureStore& store, Pictures* pictures,
                           std::filesystem::path contentDir, Logger& log)
    : store_(store), pictures_(pictures), contentDir_(std::move(contentDir)), log_(log) {}

TextureCache::~TextureCache() {
    for (auto& [key, n] : named_)
        if (n.id) store_.destroyTexture(n.id);
    for (auto& [key, r] : runtime_)
        store_.destroyTexture(r.id);
}

render::TextureId TextureCache::upload(const Texture& picture) {
    render::Image image;
    image.width = picture.width;
    image.height = picture.height;
    image.rgba = picture.pixels;
    // Four bytes a pixel: a picture of 2 by 2 must hold exactly 16. The cast comes first so that
    // the whole product is computed as std::size_t.
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    ++uploads_;
    return store_.createTexture(image);
}

const TextureCache::Named& TextureCache::named(const std::string& folder, std::string_view name) {
    // The folder is part of the key, so a material and a sprite of the same name stay separate
    // entries.
    std::string key = folder + "/" + std::string(name);
    if (auto it = named_.find(key); it != named_.end()) return it->second;
    Named& entry = named_[key];
    if (!isSafeContentName(name)) {
        log_.warning("picture \"" + std::string(name) + "\" is not a name inside " + folder +
                     "/; drawn in plain colour");
        return entry;
    }
    std::filesystem::path base = contentDir_ / folder / std::string(name);
    std::vector<std::filesystem::path> candidates;
    if (base.has_extension()) candidates.push_back(base);
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        candidates.push_back(std::filesystem::path(base.string() + ext));
    for (const auto& path : candidates) {
        auto bytes = readFile(path);
        // A file that cannot be opened passes the turn to the next extension; the first one that
        // opens ends the search, whatever its decoding gives.
        if (!bytes) continue;
        if (!pictures_) {
            log_.warning("picture " + path.string() + " cannot be decoded: no picture service");
            return entry;
        }
        // A broken file becomes the decoder's placeholder (with its own warning), so it shows.
        std::shared_ptr<Texture> picture = pictures_->decode(*bytes, path.string());
        entry = {upload(*picture), picture->width, picture->height};
        return entry;
    }
    log_.warning("no picture file for \"" + std::string(name) + "\" in " +
                 (contentDir_ / folder).string() + " (.png, .jpg); drawn in plain colour");
    return entry;
}

render::TextureId TextureCache::material(std::string_view name) {
    if (name.empty()) return {};
    return named("textures", name).id;
}

render::TextureId TextureCache::runtime(const Texture& picture,
                                        const std::shared_ptr<const Texture>& owner) {
    // An address alone does not identify a picture, since a new one can be placed where a freed
    // one was. The owner, size, pixel pointer and byte count must therefore match too; for a freed
    // picture, lock() gives null and the comparison with a live owner fails.
    Runtime& r = runtime_[&picture];
    bool same = r.id && r.picture.lock() == owner && r.width == picture.width &&
                r.height == picture.height && r.pixels == picture.pixels.data() &&
                r.bytes == picture.pixels.size();
    if (same) return r.id;
    if (r.id) store_.destroyTexture(r.id);
    r = {owner,          upload(picture),       picture.width,
         picture.height, picture.pixels.data(), picture.pixels.size()};
    return r.id;
}

std::optional<TextureRegion> TextureCache::sprite(const SpriteRef& ref) {
    if (ref.picture && ref.picture->texture) {
        const Sprite& s = *ref.picture;
        const Texture& texture = *s.texture;
        render::TextureId id = runtime(texture, s.texture);
        // A sprite whose own picture cannot be uploaded is not looked up by name instead.
        if (!id) return std::nullopt;
        // In a texture of 200 by 100, a rectangle at x 50, y 10 of size 100 by 20 spans 0.25 to
        // 0.75 across, and 0.7 to 0.9 down from the top.
        float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
        // Sprite rectangles measure from the bottom left; texture rows run from the top.
        return TextureRegion{id, s.rect.x / w, (h - (s.rect.y + s.rect.height)) / h,
                             (s.rect.x + s.rect.width) / w, (h - s.rect.y) / h};
    }
    if (ref.name.empty()) return std::nullopt;
    const Named& n = named("sprites", ref.name);
    if (!n.id) return std::nullopt;
    return TextureRegion{n.id};
}

void TextureCache::sweep() {
    for (auto it = runtime_.begin(); it != runtime_.end();) {
        // The entry holds only a weak reference, so the cache never keeps a picture alive; its
        // texture stays in the store until this pass finds the picture gone.
        if (it->second.picture.expired()) {
            if (it->second.id) store_.destroyTexture(it->second.id);
            it = runtime_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace gs
