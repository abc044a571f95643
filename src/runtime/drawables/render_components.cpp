// What the window draws: shapes, cameras and lights.

#include "platform/camera.h"
#include "platform/light.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(MeshRenderer);
GS_COMPONENT(Camera);
GS_COMPONENT(Light);

std::optional<MeshShape> meshShapeFromName(std::string_view name) {
    if (name == "box") return MeshShape::Box;
    if (name == "sphere") return MeshShape::Sphere;
    if (name == "capsule") return MeshShape::Capsule;
    if (name == "cylinder") return MeshShape::Cylinder;
    if (name == "plane") return MeshShape::Plane;
    return std::nullopt;
}

void MeshRenderer::Awake() {
    if (!meshShapeFromName(shape))
        log().error(gameObject().path() + ": MeshRenderer.shape \"" + shape +
                    "\" is not box, sphere, capsule, cylinder or plane; drawn as a box");
}

Camera* Camera::main(World& world) {
    for (GameObject* o : world.findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

} // namespace gs
