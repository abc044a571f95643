/*
 * Reads a glTF model the first time its name is asked for, uploads its pieces to the mesh store
 * and returns a pointer that stays valid as long as the cache lives. A failed name stays behind as
 * a null entry, so it is tried and reported once. The destructor takes the uploaded meshes out
 * again, which means the store must outlive the cache.
 */
#include "app/window/model_cache.h"

#include "app/window/content_name.h"
#include "platform/log.h"

namespace gs {

ModelCache::ModelCache(render::MeshStore& store, std::filesystem::path contentDir, Logger& log)
    : store_(store), contentDir_(std::move(contentDir)), log_(log) {}

ModelCache::~ModelCache() {
    for (auto& [name, model] : models_)
        if (model)
            for (render::MeshId id : model->meshes)
                store_.removeMesh(id);
}

const LoadedModel* ModelCache::model(std::string_view name) {
    if (auto it = models_.find(name); it != models_.end()) return it->second.get();
    auto& slot = models_[std::string(name)];
    // The slash test limits names to files directly in models/, with no subfolders.
    if (!isSafeContentName(name) || name.find('/') != std::string_view::npos) {
        log_.warning("model \"" + std::string(name) +
                     "\" is not a name inside models/; drawn as "
                     "its shape");
        return nullptr;
    }
    auto loaded = std::make_unique<LoadedModel>();
    std::string error;
    ++loads_;
    if (!render::loadModel(contentDir_ / "models" / (std::string(name) + ".gltf"), loaded->data,
                           error)) {
        log_.warning("model \"" + std::string(name) + "\": " + error + "; drawn as its shape");
        return nullptr;
    }
    for (const render::ModelPiece& piece : loaded->data.pieces)
        loaded->meshes.push_back(store_.addMesh(piece.mesh));
    slot = std::move(loaded);
    return slot.get();
}

} // namespace gs
