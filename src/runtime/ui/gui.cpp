/*
 * Records texture and label draws in call order, each entry carrying only its own content.
 */
#include "platform/gui.h"

namespace gs {

void Gui::drawTexture(Rect rect, const SpriteRef& texture) {
    calls_.push_back({GuiCall::Kind::Texture, rect, texture, {}});
}

void Gui::label(Rect rect, std::string text) {
    calls_.push_back({GuiCall::Kind::Label, rect, {}, std::move(text)});
}

} // namespace gs
