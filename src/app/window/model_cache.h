#pragma once
// Models for what the world shows, by name from content/models/ (NAME.gltf): each read and
// uploaded once, its pieces kept as meshes of the store. A name that is not plain or has no
// readable model is reported once and drawn as the renderer's shape.

#include "render/mesh_store.h"
#include "render/model.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

class Logger;

struct LoadedModel {
    render::ModelData data;
    std::vector<render::MeshId> meshes; // one per piece
};

class ModelCache {
public:
    ModelCache(render::MeshStore& store, std::filesystem::path contentDir, Logger& log);
    ~ModelCache();
    ModelCache(const ModelCache&) = delete;
    ModelCache& operator=(const ModelCache&) = delete;

    // The model of that name, or null when it cannot be shown.
    const LoadedModel* model(std::string_view name);

    // Models read so far, for tests.
    int loads() const { return loads_; }

private:
    render::MeshStore& store_;
    std::filesystem::path contentDir_;
    Logger& log_;
    std::map<std::string, std::unique_ptr<LoadedModel>, std::less<>> models_;
    int loads_ = 0;
};

} // namespace gs
