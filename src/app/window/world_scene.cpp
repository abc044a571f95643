#include "app/window/world_scene.h"

#include "app/window/texture_cache.h"
#include "platform/camera.h"
#include "platform/describe.h"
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

void add(TextureCache& textures, const MeshRenderer& mesh, render::DrawList& out) {
    const Transform& t = mesh.transform();
    render::DrawItem item;
    item.shape = shapeOf(mesh.shapeKind());
    item.world = trs(t.position(), t.rotation(), scale(t.lossyScale(), mesh.size));
    item.colour = toRender(mesh.color);
    item.texture = textures.material(mesh.material);
    out.add(item);
}

} // namespace

SceneSummary collectScene(World& world, TextureCache& textures, render::DrawList& out,
                          render::FrameDesc& frame) {
    out.clear();
    // The world keeps the switched-on renderers, cameras and lights of active objects listed.
    for (const MeshRenderer* mesh : world.componentsOf<MeshRenderer>())
        add(textures, *mesh, out);
    auto cameras = world.componentsOf<Camera>();
    auto lights = world.componentsOf<Light>();

    SceneSummary summary;
    Camera* camera = Camera::main(world);
    if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
    if (!camera && !cameras.empty()) camera = cameras[0];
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
    if (const Light* light = lights.empty() ? nullptr : lights[0]) {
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
