#pragma once
// Where the sun's shadow map looks: an orthographic view along the light's direction that
// covers a square of `range` metres either side of a point ahead of the camera, snapped to
// whole shadow-map texels so that shadows do not crawl as the camera moves.

#include "render/draw_list.h"

namespace gs::render {

// Light view-projection: world points in the covered box land in [-1, 1] on every axis.
Mat4 sunViewProjection(const Camera& camera, Vec3 lightDirection, float range, int mapSize);

} // namespace gs::render
