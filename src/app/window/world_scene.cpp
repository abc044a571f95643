#include "app/window/world_scene.h"

#include "app/window/texture_cache.h"
#include "platform/camera.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace gs {
namespace {

render::Rgba toRender(Color c) {
    return {c.r, c.g, c.b, c.a};
}

render::Shape shapeOf(MeshShape s) {
    switch (s) {
    case MeshShape::Box:
        return render::Shape::Box;
    case MeshShape::Sphere:
        return render::Shape::Sphere;
    case MeshShape::Capsule:
        return render::Shape::Capsule;
    case MeshShape::Cylinder:
        return render::Shape::Cylinder;
    case MeshShape::Plane:
        return render::Shape::Plane;
    }
    return render::Shape::Box;
}

struct Walk {
    TextureCache& textures;
    render::DrawList& out;
    Camera* firstCamera = nullptr;
    Light* firstLight = nullptr;

    void visit(const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) {
                if (mesh->enabled()) add(o, *mesh);
            } else if (auto* camera = dynamic_cast<Camera*>(c.get())) {
                if (!firstCamera && camera->enabled()) firstCamera = camera;
            } else if (auto* light = dynamic_cast<Light*>(c.get())) {
                if (!firstLight && light->enabled()) firstLight = light;
            }
        }
        for (const GameObject* child : o.children())
            visit(*child);
    }

    void add(const GameObject& o, const MeshRenderer& mesh) {
        const Transform& t = o.transform();
        render::DrawItem item;
        item.shape = shapeOf(mesh.shapeKind());
        item.world = trs(t.position(), t.rotation(), scale(t.lossyScale(), mesh.size));
        item.colour = toRender(mesh.color);
        item.texture = textures.material(mesh.material);
        out.add(item);
    }
};

} // namespace

SceneSummary collectScene(World& world, TextureCache& textures, render::DrawList& out,
                          render::FrameDesc& frame) {
    out.clear();
    Walk walk{textures, out};
    for (const GameObject* root : world.roots())
        walk.visit(*root);

    SceneSummary summary;
    Camera* camera = Camera::main(world);
    if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
    if (!camera) camera = walk.firstCamera;
    if (camera) {
        const Transform& t = camera->transform();
        frame.camera.position = t.position();
        frame.camera.rotation = t.rotation();
        frame.camera.fovYDegrees = camera->fieldOfView;
        frame.camera.nearPlane = camera->nearClipPlane;
        frame.camera.farPlane = camera->farClipPlane;
        frame.sky = toRender(camera->backgroundColor);
        frame.scene = &out;
        summary.hasCamera = true;
    } else {
        frame.sky = {0, 0, 0, 1};
        frame.scene = nullptr;
    }
    if (Light* light = walk.firstLight) {
        frame.light.direction = light->transform().forward();
        frame.light.colour = toRender(light->color);
        frame.light.intensity = light->intensity;
        summary.hasLight = true;
    } else {
        // No light in the scene: shapes still read, lit softly from above the camera.
        frame.light = render::DirectionalLight{};
    }
    return summary;
}

} // namespace gs
