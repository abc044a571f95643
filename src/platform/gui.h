#pragma once
// The immediate-mode GUI: behaviours draw from OnGUI, every frame anew. The calls of the
// current frame's GUI pass are kept for the window to draw and for tests to read back; they
// are cleared when the next GUI pass begins (so a call made from an update, before the pass,
// never shows). Rectangles are GUI pixels from the top left.

#include "platform/rect.h"
#include "platform/sprite.h"
#include "platform/world.h"

#include <string>
#include <vector>

namespace gs {

struct GuiCall {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    Rect rect;
    SpriteRef texture; // for Texture
    std::string text;  // for Label
};

class Gui final : public WorldSystem {
public:
    static Gui& of(World& world) { return world.ensureSystem<Gui>(); }

    void drawTexture(Rect rect, const SpriteRef& texture);
    void label(Rect rect, std::string text);

    // The calls of the last GUI pass (of the running one, inside it).
    const std::vector<GuiCall>& calls() const { return calls_; }

    // The GUI pass follows the late updates.
    void afterLateUpdate() override { calls_.clear(); }

private:
    std::vector<GuiCall> calls_;
};

} // namespace gs
