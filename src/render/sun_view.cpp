/*
 * Works out the light's rotation first, snaps the focus inside that rotated space, then backs the
 * eye off along the light and joins the projection to the view.
 */
#include "render/sun_view.h"

#include <cmath>

namespace gs::render {

Mat4 sunViewProjection(const Camera& camera, Vec3 lightDirection, float range, int mapSize) {
    Vec3 dir = length(lightDirection) > 1e-6f ? normalized(lightDirection) : Vec3{0, -1, 0};
    // A nearly vertical light runs parallel to the Y axis, which would leave lookRotation no
    // sideways direction, so Z serves as up instead.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Quat facing = Quat::lookRotation(dir, up);
    Vec3 focus = camera.position + (camera.rotation * Vec3{0, 0, 1}) * (range * 0.5f);
    // Snap the focus to the texel grid of the light's view.
    float texel = 2 * range / static_cast<float>(mapSize > 0 ? mapSize : 1);
    Quat toLight = facing.inverse();
    Vec3 local = toLight * focus;
    local = {std::floor(local.x / texel) * texel, std::floor(local.y / texel) * texel, local.z};
    focus = facing * local;
    float depth = range * 4;
    Vec3 eye = focus - dir * (depth * 0.5f);
    Mat4 view = rigidInverse(trs(eye, facing, Vec3::one()));
    Mat4 ortho;
    ortho(0, 0) = 1 / range;
    ortho(1, 1) = 1 / range;
    // The eye sits depth / 2 behind the focus, so view z of 0, depth / 2 and depth map to -1, 0
    // and 1.
    ortho(2, 2) = 2 / depth;
    ortho(2, 3) = -1;
    return ortho * view;
}

} // namespace gs::render
