/*
 * The saved index of the robot in play selects one entry of BikeMaterials, which Awake puts on the
 * mesh once. Content checking reports a BikeMesh without a renderer, the case in which Awake
 * returns without a message.
 */
#include "flow/bike_texture.h"

#include "flow/progress_keys.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"

namespace gs {

GS_COMPONENT(BikeTexture);

void BikeTexture::describe(Describe<BikeTexture>& d) {
    using C = BikeTexture;
    d.fields<required<&C::BikeMaterials>, required<&C::BikeMesh>>().check(&C::checkContent);
}

void BikeTexture::checkContent(const BikeTexture& c, std::vector<ContentProblem>& out) {
    if (c.BikeMesh && !c.BikeMesh->getComponent<MeshRenderer>())
        out.push_back({"BikeMesh", c.BikeMesh->path() + " carries no MeshRenderer"});
}

void BikeTexture::Awake() {
    int robot = app().prefs().getInt(keys::CurrentItemInPlay, 0);
    MeshRenderer* mesh = BikeMesh ? BikeMesh->getComponent<MeshRenderer>() : nullptr;
    if (!mesh) return;
    // The index comes from saved preferences, so it is checked before use: with 4 materials, 0 to
    // 3 pass, and another value leaves the mesh's material unchanged.
    if (robot < 0 || robot >= static_cast<int>(BikeMaterials.size())) {
        log().error("BikeTexture on " + gameObject().path() + ": robot index " +
                    std::to_string(robot) + " has no entry in BikeMaterials (" +
                    std::to_string(BikeMaterials.size()) + " entries)");
        return;
    }
    mesh->material = BikeMaterials[static_cast<size_t>(robot)];
}

} // namespace gs
