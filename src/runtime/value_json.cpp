/*
 * Converts JSON to field values, testing the JSON type before reading it so that bad input gives a
 * message. valueFromJson sends a single value straight to scalar and a list through it element by
 * element. On failure out keeps its old value, because it is assigned only once a conversion has
 * succeeded.
 */
#include "runtime/value_json.h"

#include "platform/describe.h"
#include "runtime/content.h"

#include <limits>

namespace gs {
namespace {

using nlohmann::json;

// The kind is passed apart from the type: for a list element it is type.element, while type still
// supplies the component lookup and name. Failures use the comma operator, which stores the
// message in why and then returns false.
bool scalar(const json& j, const FieldType& type, FieldKind kind, const JsonValueContext& ctx,
            Value& out, std::string& why) {
    auto number3 = [&](size_t n) {
        // The length must match exactly, so [1, 2, 3] is refused for a Vec2.
        if (!j.is_array() || j.size() != n) return false;
        for (const auto& e : j)
            if (!e.is_number()) return false;
        return true;
    };
    switch (kind) {
    case FieldKind::Bool:
        if (!j.is_boolean()) return why = "expected true or false", false;
        out = j.get<bool>();
        return true;
    case FieldKind::Int: {
        if (!j.is_number_integer()) return why = "expected a whole number", false;
        // Read wide first, so that 3000000000 is seen to exceed the int range instead of being
        // narrowed unnoticed.
        auto v = j.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return why = "whole number out of range", false;
        out = static_cast<int>(v);
        return true;
    }
    case FieldKind::Float:
        // Whole numbers pass as well: 2 becomes 2.0f.
        if (!j.is_number()) return why = "expected a number", false;
        out = j.get<float>();
        return true;
    case FieldKind::String:
        if (!j.is_string()) return why = "expected a text", false;
        out = j.get<std::string>();
        return true;
    case FieldKind::Vec2:
        if (!number3(2)) return why = "expected [x, y]", false;
        out = Vec2{j[0].get<float>(), j[1].get<float>()};
        return true;
    case FieldKind::Vec3:
        if (!number3(3)) return why = "expected [x, y, z]", false;
        out = Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return true;
    case FieldKind::Object:
    case FieldKind::Component: {
        // Null is a valid value here and clears the reference; a path that finds nothing is an
        // error.
        if (j.is_null()) return out = Value{}, true;
        if (!j.is_string()) return why = "expected an object path", false;
        GameObject* o = ctx.findObject(j.get<std::string>());
        if (!o) return why = "no object \"" + j.get<std::string>() + "\"", false;
        if (kind == FieldKind::Object) return out = Ref<GameObject>(o), true;
        Component* c = type.findOn(*o);
        if (!c)
            return why = "object \"" + j.get<std::string>() + "\" has no " + type.componentName,
                   false;
        out = Ref<Component>(c);
        return true;
    }
    case FieldKind::Template: {
        if (j.is_null()) return out = Value{}, true;
        if (!j.is_string()) return why = "expected a template name", false;
        // Only ContentError becomes a message; any other exception passes through to the caller.
        try {
            out = ctx.loadTemplate(j.get<std::string>());
        } catch (const ContentError& e) {
            return why = "template \"" + j.get<std::string>() + "\" cannot be loaded:\n" + e.what(),
                   false;
        }
        return true;
    }
    case FieldKind::Call: {
        if (!j.is_object() || !j.contains("object") || !j.contains("component") ||
            !j.contains("operation"))
            return why = "expected {\"object\", \"component\", \"operation\", \"argument\"}", false;
        Call call;
        GameObject* o =
            j["object"].is_string() ? ctx.findObject(j["object"].get<std::string>()) : nullptr;
        // Unlike an object field, a call does not accept null. dump() prints whatever was given,
        // so the number 5 yields "no object 5".
        if (!o) return why = "no object " + j["object"].dump(), false;
        call.object = Ref<GameObject>(o);
        call.component = j["component"].is_string() ? j["component"].get<std::string>() : "";
        call.operation = j["operation"].is_string() ? j["operation"].get<std::string>() : "";
        // The component is needed only to check the operation and whether it takes an argument;
        // the call itself stores the object and the two names.
        const Component* target = nullptr;
        for (const auto& c : o->components())
            if (c->type().name == call.component) target = c.get();
        if (!target)
            return why = "object \"" + o->name() + "\" has no component \"" + call.component + "\"",
                   false;
        const OperationInfo* op = target->type().operation(call.operation);
        if (!op)
            return why = call.component + " has no operation \"" + call.operation + "\"", false;
        // The argument may be left out even when the operation takes one; call.argument then keeps
        // its default.
        if (j.contains("argument")) {
            if (!op->takesInt) return why = call.operation + " takes no argument", false;
            if (!j["argument"].is_number_integer())
                return why = "the argument must be a whole number", false;
            call.argument = j["argument"].get<int>();
        }
        out = call;
        return true;
    }
    case FieldKind::List:
        break;
    }
    // Reached for a list inside a list, since valueFromJson unpacks only the outer level.
    return why = "unsupported field kind", false;
}

} // namespace

bool valueFromJson(const json& j, const FieldType& type, const JsonValueContext& ctx, Value& out,
                   std::string& why) {
    if (type.kind != FieldKind::List) return scalar(j, type, type.kind, ctx, out, why);
    if (!j.is_array())
        return why = std::string("expected a list of ") + toString(type.element), false;
    ValueList list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        Value e;
        if (!scalar(j[i], type, type.element, ctx, e, why)) {
            // The index counts from 0: [1, 2, "x"] for whole numbers gives "element 2: expected a
            // whole number". One bad element fails the whole list.
            why = "element " + std::to_string(i) + ": " + why;
            return false;
        }
        list.push_back(std::move(e));
    }
    out = std::move(list);
    return true;
}

} // namespace gs
