#pragma once
// glTF 2.0 text of a model, its buffer embedded as base64. glTF is right-handed and the game
// left-handed: x is mirrored on the way out (points, normals, translations, rotations) and
// every triangle's winding turned, so a loader that mirrors x back sees the model as built.

#include "models/model.h"

#include <string>

namespace gs::models {

std::string gltfText(const Model& model);

} // namespace gs::models
