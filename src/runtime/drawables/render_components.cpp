// What the window draws: shapes and models, cameras, lights and the atmosphere.

#include "platform/application.h"
#include "platform/atmosphere.h"
#include "platform/camera.h"
#include "platform/light.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"
#include "runtime/content.h"

#include <algorithm>
#include <fstream>

namespace gs {

GS_COMPONENT(MeshRenderer);
GS_COMPONENT(Camera);
GS_COMPONENT(Light);
GS_COMPONENT(Atmosphere);

// The match is exact, so "Box" with a capital gives no shape.
std::optional<MeshShape> meshShapeFromName(std::string_view name) {
    if (name == "box") return MeshShape::Box;
    if (name == "sphere") return MeshShape::Sphere;
    if (name == "capsule") return MeshShape::Capsule;
    if (name == "cylinder") return MeshShape::Cylinder;
    if (name == "plane") return MeshShape::Plane;
    return std::nullopt;
}

void MeshRenderer::Awake() {
    // A bad name is only logged: the field keeps its text and the component carries on.
    if (!meshShapeFromName(shape))
        log().error(gameObject().path() + ": MeshRenderer.shape \"" + shape +
                    "\" is not box, sphere, capsule, cylinder or plane; drawn as a box");
}

// Collects problems instead of throwing, so a bad effect and a bad model are reported in the same
// pass.
void MeshRenderer::checkContent(const MeshRenderer& m, std::vector<ContentProblem>& out) {
    static constexpr std::string_view kEffects[] = {"fire",  "smoke", "sparks",
                                                    "blast", "shell", "splash"};
    // An empty effect is accepted without a problem.
    if (!m.effect.empty() &&
        std::find(std::begin(kEffects), std::end(kEffects), m.effect) == std::end(kEffects))
        out.push_back(
            {"effect", "\"" + m.effect + "\" is not fire, smoke, sparks, blast, shell or splash"});
    if (m.model.empty()) return;
    // isPlainName refuses only a leading dot, so "a..b" needs the second test. Both come before
    // the path is built, so a refused name never reaches the disk.
    if (!isPlainName(m.model) || m.model.find("..") != std::string::npos) {
        out.push_back({"model", "\"" + m.model +
                                    "\" is not a plain model name (no folders, no "
                                    "\"..\", no leading \".\")"});
        return;
    }
    const auto& dir = m.app().content().dir();
    if (dir.empty()) return; // content held in memory: no folder to look in
    auto file = dir / "models" / (m.model + ".gltf");
    std::ifstream in(file, std::ios::binary);
    // Reading a char with >> skips white space, so blank lines before the "{" are fine. An empty
    // file fails the read and is reported as not being glTF text, as is binary glTF, which starts
    // with the letters "glTF".
    char first = 0;
    if (!in) {
        out.push_back({"model", "no model file " + file.string()});
    } else if (!(in >> first) || first != '{') {
        out.push_back({"model", "model file " + file.string() + " is not glTF text"});
    }
}

Camera* Camera::main(World& world) {
    // Takes the first tagged object whose camera is enabled, in the order findAllWithTag gives; an
    // object without a camera or with a disabled one is passed over. Callers must expect null.
    for (GameObject* o : world.findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

} // namespace gs
