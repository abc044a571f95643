#include "flow/late_calls.h"

#include "platform/describe.h"
#include "platform/statics.h"
#include "platform/world.h"

namespace gs::late {

bool call(World& world, std::string_view objectName, std::string_view operation) {
    GameObject* object = world.find(objectName);
    if (!object) return false;
    for (const auto& c : object->components()) {
        const OperationInfo* op = c->type().operation(operation);
        if (!op || op->takesInt) continue;
        op->call(*c, 0);
        return true;
    }
    return false;
}

bool hasEnabledComponent(const GameObject& object, std::string_view typeName) {
    for (const auto& c : object.components()) {
        if (c->type().name != typeName) continue;
        auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (!b || b->enabled()) return true;
    }
    return false;
}

std::optional<bool> flag(std::string_view name) {
    const StaticInfo* s = statics::find(name);
    if (!s) return std::nullopt;
    Value v = s->get();
    if (const bool* b = v.as<bool>()) return *b;
    return std::nullopt;
}

bool setFlag(std::string_view name, bool value) {
    const StaticInfo* s = statics::find(name);
    return s && s->set(Value(value));
}

} // namespace gs::late
