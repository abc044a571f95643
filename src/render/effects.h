#pragma once
// Effects drawn as soft camera-facing particles, each style with its own colour and size over
// life: fire (yellow to red to smoke), smoke (grey, growing and fading), sparks (white to
// orange, short), blast (flash, ring, debris and smoke), shell (a bright shell of the tint that
// holds, then bursts) and splash (tinted droplets and mist). Bursts are made from the effect's
// age alone, so the same age always gives the same particles.

#include "render/draw_list.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gs::render {

enum class EffectStyle { Fire, Smoke, Sparks, Blast, Shell, Splash };

// "fire", "smoke", "sparks", "blast", "shell", "splash"; nothing for another name.
std::optional<EffectStyle> effectStyleFromName(std::string_view name);

// Appends the particles of `style`, `age` seconds after it began, around `origin`; `scale` is
// the effect's size in metres and `tint` colours the styles that take one (shell, splash).
void effectBillboards(EffectStyle style, float age, Vec3 origin, float scale, Rgba tint,
                      std::vector<Billboard>& out);

// One particle of a particle system drawn in `style`, `life` (0 to 1) through its lifetime.
Billboard styledParticle(EffectStyle style, Vec3 position, float life, float scale, Rgba tint);

} // namespace gs::render
