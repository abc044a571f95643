/*
 * Maps robot numbers to colour sets and fills in materials with preset surface values for painted,
 * metallic and glowing parts.
 */
#include "models/palette.h"

namespace gs::models {

Livery robotLivery(int robot) {
    switch (robot) {
    case 1:
        return {{0.15f, 0.35f, 0.85f}, {0.92f, 0.93f, 0.95f}, {1.0f, 0.7f, 0.15f}};
    case 2:
        return {{0.95f, 0.78f, 0.1f}, {0.2f, 0.21f, 0.23f}, {0.3f, 1.0f, 0.35f}};
    case 3:
        return {{0.5f, 0.2f, 0.7f}, {0.85f, 0.68f, 0.25f}, {1.0f, 0.2f, 0.85f}};
    // Robot 0 and any number outside 1 to 3 land here.
    default:
        return {{0.85f, 0.14f, 0.12f}, {0.75f, 0.77f, 0.8f}, {0.2f, 0.9f, 1.0f}};
    }
}

Material paint(const char* name, Rgb colour, float roughness, float metallic) {
    return {name, colour, metallic, roughness, {0, 0, 0}, 1};
}

Material metal(const char* name, Rgb colour) {
    return {name, colour, 0.8f, 0.3f, {0, 0, 0}, 1};
}

Material glow(const char* name, Rgb colour) {
    // The colour is also the emissive one, so the part shows it without light falling on it.
    return {name, colour, 0, 0.5f, colour, 1};
}

} // namespace gs::models
