#pragma once
// The retained UI of a world: the currently selected object (the button tapped last), taps
// from the pointer, and copies of templates added to containers.

#include "platform/template.h"
#include "platform/world.h"

namespace gs {

class Button;

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    static UiSystem& of(World& world) { return world.ensureSystem<UiSystem>(world); }

    // The selected object; empty when none was selected or it is gone.
    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* object) { selected_ = object; }

    // The topmost pressable, active button whose rectangle holds the screen point (pixels
    // from the bottom left), or nullptr.
    Button* buttonAt(Vec2 screenPoint) const;

    // A copy of `original` as the last child of `container`, keeping the original's local
    // pose, then laid out by the container's LayoutGroup if it has one.
    GameObject& copyInto(const GameObject& original, GameObject& container);
    GameObject* copyInto(const Template& original, GameObject& container);

    // A pointer press and release over the same button taps it.
    void input() override;

private:
    World& world_;
    Ref<GameObject> selected_;
    Ref<Button> pressed_;
};

} // namespace gs
