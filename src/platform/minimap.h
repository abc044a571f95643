#pragma once
// The minimap kit. The Minimap follows, after the frame's updates, the first active object
// tagged "follow_this": it takes that object's ground position (keeping its own height) and,
// with `rotateWithTarget`, its heading. A MinimapItem marks something on the map: its icon
// follows the item's target on the ground; once the target is cleared or its object is gone
// the item reports no target and its icon is hidden.

#include "platform/describe.h"

namespace gs {

class Minimap : public Behaviour {
public:
    bool rotateWithTarget = false;

    // The object followed in the last update, or nullptr.
    GameObject* target() const { return target_.get(); }

    void LateUpdate();

    static void describe(Describe<Minimap>& d) { d.fields<&Minimap::rotateWithTarget>(); }

private:
    Ref<GameObject> target_;
};

class MinimapItem : public Behaviour {
public:
    Ref<GameObject> icon;

    GameObject* target() const { return target_.get(); }
    bool hasTarget() const { return static_cast<bool>(target_); }
    void setTarget(GameObject* target) { target_ = target; }
    void clearTarget() { target_.reset(); }

    void LateUpdate();

    static void describe(Describe<MinimapItem>& d) {
        using C = MinimapItem;
        d.fields<&C::target_, &C::icon>().operations<&C::clearTarget>();
    }

private:
    Ref<GameObject> target_;
};

} // namespace gs
