#pragma once
// What the window draws for an object: a simple shape of a size (metres, before the object's
// scale), tinted by a colour, with a material or texture by name; or, when `model` names one,
// the model content/models/NAME.gltf, scaled by the size and tinted by the colour, posed by
// what the body does (see docs/models.md).

#include "platform/color.h"
#include "platform/describe.h"

#include <optional>
#include <string>
#include <string_view>

namespace gs {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

// "box", "sphere", "capsule", "cylinder", "plane"; nothing for another name.
std::optional<MeshShape> meshShapeFromName(std::string_view name);

class MeshRenderer : public Behaviour {
public:
    std::string shape = "box";
    Vec3 size = Vec3::one();
    Color color;
    std::string material;
    std::string model; // a plain name under content/models/, without ".gltf"
    Vec3 offset;       // where the drawing sits from the object's origin (its local metres)
    // An effect drawn instead of the shape or model: "fire", "smoke", "sparks", "blast",
    // "shell" or "splash", as big as the size's largest side, tinted by the colour. On an
    // object with a ParticleSystem its particles take the effect's look; otherwise the effect
    // plays from when the renderer first shows.
    std::string effect;

    // The shape; a box when the name is unknown (reported once, when the renderer wakes).
    MeshShape shapeKind() const { return meshShapeFromName(shape).value_or(MeshShape::Box); }

    void Awake();

    static void describe(Describe<MeshRenderer>& d) {
        using C = MeshRenderer;
        d.fields<&C::shape, &C::size, &C::color, &C::material, &C::model, &C::offset, &C::effect>()
            .check(&checkContent);
    }
    // A model name must be plain and its file readable in the content folder; an effect must
    // be one of the known ones.
    static void checkContent(const MeshRenderer& m, std::vector<ContentProblem>& out);
};

} // namespace gs
