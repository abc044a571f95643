#pragma once
// The colours the models share: each robot's main, accent and glow colour (its car and bus
// carry the same three), the enemies' muted colours with their danger accent, and props.

#include "models/model.h"

namespace gs::models {

struct Livery {
    Rgb main, accent, glow;
};

// Robot 0 red / silver / cyan, 1 blue / white / amber, 2 yellow / charcoal / green,
// 3 purple / gold / magenta.
Livery robotLivery(int robot);

Material paint(const char* name, Rgb colour, float roughness = 0.45f, float metallic = 0.1f);
Material metal(const char* name, Rgb colour);
Material glow(const char* name, Rgb colour);

inline constexpr Rgb kTyre{0.08f, 0.08f, 0.09f};
inline constexpr Rgb kGlass{0.12f, 0.18f, 0.24f};
inline constexpr Rgb kDanger{0.95f, 0.42f, 0.08f};
inline constexpr Rgb kDangerRed{0.9f, 0.12f, 0.08f};

} // namespace gs::models
