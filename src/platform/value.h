#pragma once
// Field values as data: what scene files, templates, the scenario runner and the inspector
// read and write through a component's description.

#include "platform/call.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <string>
#include <variant>
#include <vector>

namespace gs {

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Object,
    Component,
    Template,
    Call,
    List
};

const char* toString(FieldKind kind);

struct ComponentType;

// The type of a field. Component references name the component type they accept.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    FieldKind element = FieldKind::Int; // for lists
    // For component references (also as list elements): accepts a component of the right
    // type, and finds one on an object.
    bool (*accepts)(const Component&) = nullptr;
    Component* (*findOn)(const GameObject&) = nullptr;
    const char* componentName = nullptr;

    FieldKind scalarKind() const { return kind == FieldKind::List ? element : kind; }
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3,
                                 Ref<GameObject>, Ref<Component>, Template, Call, ValueList>;
    Storage v;

    Value() = default;
    template <class T>
    requires std::is_constructible_v<Storage, T&&> Value(T&& x)
        : v(std::forward<T>(x)) {} // NOLINT: implicit on purpose

    bool empty() const { return std::holds_alternative<std::monostate>(v); }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&v);
    }
    // Readable form for messages: "3", "true", "Canvas/Panel", "[1, 2]".
    std::string describe() const;
    friend bool operator==(const Value& a, const Value& b);
};

} // namespace gs
