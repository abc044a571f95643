/*
 * Checks numbers and object names against fixed rules and answers with a message, or with nothing
 * when the value passes. checkField finds the limit by component and field name, reads the value
 * from the component and hands it to check. A field that is not in the table passes untested.
 */
#include "runtime/field_limits.h"

#include "platform/describe.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace gs::fieldLimits {

// The text is not just a label: check puts it into its message.
const FieldLimit kPosition{"position", -1e6, 1e6};
const FieldLimit kRotation{"rotation", -36000, 36000};
const FieldLimit kScale{"scale", -1e4, 1e4};
namespace {
const FieldLimit kSize{"size", 0, 1e5};
// Stops short of 180 degrees, where the tangent of half the angle, which a perspective projection
// uses, has no finite value.
const FieldLimit kFieldOfView{"field of view", 1, 179};
// The lower end is above zero, so a clip distance of 0 is refused.
const FieldLimit kClipDistance{"clip distance", 1e-4, 1e7};

// Both names must match the reflected ones exactly; renaming a component or field without changing
// its row drops the limit silently.
struct Limited {
    std::string_view component, field;
    const FieldLimit* limit;
};
// Colliders share the Collider base, whose fields are listed under each concrete type.
const Limited kLimited[] = {
    {"BoxCollider", "center", &kPosition},
    {"BoxCollider", "size", &kSize},
    {"SphereCollider", "center", &kPosition},
    {"SphereCollider", "radius", &kSize},
    {"CapsuleCollider", "center", &kPosition},
    {"CapsuleCollider", "radius", &kSize},
    {"CapsuleCollider", "height", &kSize},
    {"Camera", "fieldOfView", &kFieldOfView},
    {"Camera", "nearClipPlane", &kClipDistance},
    {"Camera", "farClipPlane", &kClipDistance},
    {"VehicleFollowCamera", "restFieldOfView", &kFieldOfView},
    {"VehicleFollowCamera", "fastFieldOfView", &kFieldOfView},
    {"MotorbikeFollowCamera", "restFieldOfView", &kFieldOfView},
    {"MotorbikeFollowCamera", "fastFieldOfView", &kFieldOfView},
};

std::string number(double v) {
    // Stream formatting keeps the messages short: 179 stays "179" and a million becomes "1e+06".
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

std::optional<std::string> check(double v, const FieldLimit& limit) {
    // Both ends belong to the range, and NaN and infinity fail. A field of view of 179 passes,
    // while 179.5 gives "179.5 is outside the field of view range 1 .. 179".
    if (std::isfinite(v) && v >= limit.min && v <= limit.max) return std::nullopt;
    return number(v) + " is outside the " + limit.kind + " range " + number(limit.min) + " .. " +
           number(limit.max);
}

const FieldLimit* of(std::string_view componentType, std::string_view field) {
    for (const Limited& l : kLimited)
        if (l.component == componentType && l.field == field) return l.limit;
    return nullptr;
}

std::optional<std::string> checkField(const Component& c, const FieldInfo& field) {
    const FieldLimit* limit = of(c.type().name, field.name);
    if (!limit) return std::nullopt;
    Value v = field.get(c);
    if (const float* f = v.as<float>()) return check(*f, *limit);
    if (const Vec3* p = v.as<Vec3>()) {
        // The first axis that fails supplies the message; later ones are not looked at.
        for (float axis : {p->x, p->y, p->z})
            if (auto why = check(axis, *limit)) return why;
    }
    return std::nullopt;
}

std::optional<std::string> checkName(std::string_view name) {
    bool slash = name.find('/') != std::string_view::npos;
    bool control = false;
    std::string shown;
    for (char ch : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters. As unsigned they pass, so UTF-8 names are accepted.
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 0x20 && u != 0x7f) {
            shown += ch;
            continue;
        }
        control = true;
        // An escape such as \x0a takes four characters and the closing NUL, so it fits.
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02x", u);
        shown += code;
    }
    // An empty name passes. A name with both faults is reported for its slash, with the control
    // characters still shown as escapes.
    if (!slash && !control) return std::nullopt;
    return "object name \"" + shown + "\" holds " +
           (slash ? "\"/\", which separates the parts of a path"
                  : "control characters (NUL, line breaks, ...)");
}

} // namespace gs::fieldLimits
