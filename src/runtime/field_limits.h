#pragma once
// The ranges a loaded pose or pose-like component field must stay in. Values outside them
// (NaN, infinities, scale 1e39, a field of view of 0, a negative far plane, ...) make objects
// vanish without a word, so the loader reports them instead.
//
//   kind           range                   fields
//   position       |v| <= 1e6 per axis     "position", Collider.center
//   rotation       |v| <= 36000 degrees    "rotation"
//   scale          |v| <= 1e4 per axis     "scale"
//   size           0 .. 1e5                BoxCollider.size, Sphere/CapsuleCollider.radius,
//                                          CapsuleCollider.height
//   field of view  1 .. 179 degrees        Camera.fieldOfView
//   clip distance  1e-4 .. 1e7             Camera.nearClipPlane, Camera.farClipPlane
//
// Every range refuses NaN and infinities. Object names may hold neither "/" (it separates
// path parts) nor control characters such as NUL.

#include <optional>
#include <string>
#include <string_view>

namespace gs {

class Component;
struct FieldInfo;

struct FieldLimit {
    const char* kind;
    double min, max;
};

namespace fieldLimits {
extern const FieldLimit kPosition, kRotation, kScale;

// Why `v` is outside `limit` ("1e+39 is beyond the scale limit of -10000 .. 10000"), or
// nothing when it is inside.
std::optional<std::string> check(double v, const FieldLimit& limit);

// The limit of a component's field, or nullptr when that field has none.
const FieldLimit* of(std::string_view componentType, std::string_view field);

// Why the field value of `c` is out of range, or nothing; fields without a limit pass.
std::optional<std::string> checkField(const Component& c, const FieldInfo& field);

// Why `name` cannot name an object (shown with control characters escaped), or nothing.
std::optional<std::string> checkName(std::string_view name);
} // namespace fieldLimits

} // namespace gs
