// Scenario steps on rotations: set one from Euler degrees, and expect one within a tolerance.

#include "app/core/scenario.h"
#include "platform/object.h"

#include <cmath>
#include <sstream>

namespace gs {
namespace {

std::string degrees(Vec3 v) {
    std::ostringstream s;
    // Adding zero turns -0 into 0.
    s << "[" << v.x + 0.0f << ", " << v.y + 0.0f << ", " << v.z + 0.0f << "]";
    return s.str();
}

// The angle in degrees that turns `a` into `b`, worked out in double precision: the float
// angle() is only good to about 0.05 degrees near zero, coarser than the default tolerance.
double degreesBetween(Quat a, Quat b) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    // The vector and scalar parts of conjugate(a) * b.
    double w = aw * bw + ax * bx + ay * by + az * bz;
    double x = aw * bx - ax * bw - ay * bz + az * by;
    double y = aw * by - ay * bw - az * bx + ax * bz;
    double z = aw * bz - az * bw - ax * by + ay * bx;
    double sine = std::sqrt(x * x + y * y + z * z);
    return 2.0 * std::atan2(sine, std::fabs(w)) * 180.0 / 3.14159265358979323846;
}

GS_SCENARIO_STEP("set-rotation", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    Vec3 angles = step.vec3("rotation");
    if (step.flag("local", false))
        o.transform().setLocalEulerAngles(angles);
    else
        o.transform().setEulerAngles(angles);
});

GS_SCENARIO_STEP("expect-rotation", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    Vec3 angles = step.vec3("rotation");
    double tolerance = step.number("tolerance", 0.01);
    if (!(tolerance >= 0)) throw StepError(step.where() + ": \"tolerance\" must be 0 or more");
    bool local = step.flag("local", false);
    Quat found = local ? o.transform().localRotation() : o.transform().rotation();
    double off = degreesBetween(found, Quat::euler(angles));
    std::ostringstream offText;
    offText << degrees(found.eulerAngles()) << " (" << off << " degrees off)";
    run.expect(off <= tolerance, o.path() + (local ? " local rotation" : " rotation"),
               degrees(angles) + " within " + std::to_string(tolerance) + " degrees",
               offText.str());
});

} // namespace
} // namespace gs
