#pragma once
// An object template ("prefab"): a hidden object hierarchy that is never active itself and is
// copied by World::instantiate. Template fields in scene files name a template file.

#include "platform/ref.h"

namespace gs {

class GameObject;

struct Template {
    Ref<GameObject> root;
    explicit operator bool() const { return static_cast<bool>(root); }
    friend bool operator==(const Template&, const Template&) = default;
};

} // namespace gs
