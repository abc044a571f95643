#pragma once
// Describing components. Each component type lists its fields (with their given names, in
// declaration order) and its public operations once, in a static describe() beside the fields:
//
//   struct LoadingLevel : Behaviour {
//       std::string SceneName;
//       Routine Awake();
//       static void describe(Describe<LoadingLevel>& d) { d.field("SceneName",
//       &LoadingLevel::SceneName); }
//   };
//   GS_COMPONENT(LoadingLevel);   // in the .cpp: makes the type known to scene files by name
//
// One description serves the scene loader, template copies, button bindings, delayed calls by
// name, the scenario runner and the inspector. Lifecycle callbacks are found by name on the
// type itself (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy,
// OnTriggerEnter/Stay/Exit(GameObject&), OnCollisionEnter(GameObject&),
// OnParticleCollision(GameObject&), OnGUI), so a type pays only for the callbacks it has.
// Awake, Start and OnEnable may return Routine; the routine is started on the behaviour.

#include "platform/object.h"
#include "platform/routine.h"
#include "platform/value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace gs {

enum FieldFlags : unsigned { NoFlags = 0, Required = 1 };

struct FieldInfo {
    std::string name;
    FieldType type;
    unsigned flags = NoFlags;
    std::function<Value(const Component&)> get;
    // Sets from a value of the field's type; false (and nothing changed) on a mismatch.
    std::function<bool(Component&, const Value&)> set;
    bool required() const { return flags & Required; }
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

// A problem of scene content that single fields cannot show (a list too short, for example).
struct ContentProblem {
    std::string field;
    std::string what;
};
using ContentCheck = std::function<void(const Component&, std::vector<ContentProblem>&)>;

struct ComponentHooks {
    using Plain = void (*)(Component&);
    using WithOther = void (*)(Component&, GameObject&);
    Plain awake = nullptr, onEnable = nullptr, start = nullptr, fixedUpdate = nullptr,
          update = nullptr, lateUpdate = nullptr, onDisable = nullptr, onDestroy = nullptr,
          onGUI = nullptr;
    WithOther onTriggerEnter = nullptr, onTriggerStay = nullptr, onTriggerExit = nullptr,
              onCollisionEnter = nullptr, onParticleCollision = nullptr;
};

struct ComponentType {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    ComponentHooks hooks;
    // Run by the scene loader after every reference of a scene or template is resolved.
    std::vector<ContentCheck> checks;
    std::unique_ptr<Component> (*create)() = nullptr;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

// Known component types by name (those marked with GS_COMPONENT). Filled before main and
// read-only afterwards.
namespace components {
const ComponentType* find(std::string_view name);
std::vector<const ComponentType*> all();
bool add(const ComponentType& type);
} // namespace components

namespace detail {
std::string shortTypeName(const char* mangled);
void startHookRoutine(Component& c, Routine r, const char* hook);

template <class T>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static FieldType type() { return {FieldKind::Bool}; }
    static Value get(const bool& v) { return v; }
    static bool set(bool& out, const Value& v) {
        if (auto* b = v.as<bool>()) return out = *b, true;
        return false;
    }
};
template <>
struct FieldTraits<int> {
    static FieldType type() { return {FieldKind::Int}; }
    static Value get(const int& v) { return v; }
    static bool set(int& out, const Value& v) {
        if (auto* i = v.as<int>()) return out = *i, true;
        return false;
    }
};
template <>
struct FieldTraits<float> {
    static FieldType type() { return {FieldKind::Float}; }
    static Value get(const float& v) { return v; }
    static bool set(float& out, const Value& v) {
        if (auto* f = v.as<float>()) return out = *f, true;
        if (auto* i = v.as<int>()) return out = static_cast<float>(*i), true;
        return false;
    }
};
template <>
struct FieldTraits<std::string> {
    static FieldType type() { return {FieldKind::String}; }
    static Value get(const std::string& v) { return v; }
    static bool set(std::string& out, const Value& v) {
        if (auto* s = v.as<std::string>()) return out = *s, true;
        return false;
    }
};
template <>
struct FieldTraits<Vec2> {
    static FieldType type() { return {FieldKind::Vec2}; }
    static Value get(const Vec2& v) { return v; }
    static bool set(Vec2& out, const Value& v) {
        if (auto* p = v.as<Vec2>()) return out = *p, true;
        return false;
    }
};
template <>
struct FieldTraits<Vec3> {
    static FieldType type() { return {FieldKind::Vec3}; }
    static Value get(const Vec3& v) { return v; }
    static bool set(Vec3& out, const Value& v) {
        if (auto* p = v.as<Vec3>()) return out = *p, true;
        return false;
    }
};
template <>
struct FieldTraits<Ref<GameObject>> {
    static FieldType type() { return {FieldKind::Object}; }
    static Value get(const Ref<GameObject>& v) { return v; }
    static bool set(Ref<GameObject>& out, const Value& v) {
        if (auto* r = v.as<Ref<GameObject>>()) return out = *r, true;
        if (v.empty()) return out = {}, true;
        return false;
    }
};
template <>
struct FieldTraits<Template> {
    static FieldType type() { return {FieldKind::Template}; }
    static Value get(const Template& v) { return v; }
    static bool set(Template& out, const Value& v) {
        if (auto* t = v.as<Template>()) return out = *t, true;
        if (v.empty()) return out = {}, true;
        return false;
    }
};
template <>
struct FieldTraits<Call> {
    static FieldType type() { return {FieldKind::Call}; }
    static Value get(const Call& v) { return v; }
    static bool set(Call& out, const Value& v) {
        if (auto* c = v.as<Call>()) return out = *c, true;
        return false;
    }
};
template <class C>
requires std::is_base_of_v<Component, C>
struct FieldTraits<Ref<C>> {
    static FieldType type() {
        FieldType t{FieldKind::Component};
        t.accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        t.findOn = [](const GameObject& o) -> Component* { return o.getComponent<C>(); };
        // Named from the type itself, not from its description, so that a component may
        // hold references to its own type.
        static const std::string name = shortTypeName(typeid(C).name());
        t.componentName = name.c_str();
        return t;
    }
    static Value get(const Ref<C>& v) { return Ref<Component>(v); }
    static bool set(Ref<C>& out, const Value& v) {
        if (v.empty()) return out = {}, true;
        auto* r = v.as<Ref<Component>>();
        if (!r) return false;
        if (!*r) return out = {}, true;
        Ref<C> narrowed = r->template as<C>();
        if (!narrowed) return false;
        out = narrowed;
        return true;
    }
};
// Enumerations are written as their integer values in scene files.
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static FieldType type() { return {FieldKind::Int}; }
    static Value get(const E& v) { return static_cast<int>(v); }
    static bool set(E& out, const Value& v) {
        if (auto* i = v.as<int>()) return out = static_cast<E>(*i), true;
        return false;
    }
};
template <class E>
struct FieldTraits<std::vector<E>> {
    static FieldType type() {
        FieldType t = FieldTraits<E>::type();
        t.element = t.kind;
        t.kind = FieldKind::List;
        return t;
    }
    static Value get(const std::vector<E>& v) {
        ValueList out;
        out.reserve(v.size());
        for (const E& e : v)
            out.push_back(FieldTraits<E>::get(e));
        return out;
    }
    static bool set(std::vector<E>& out, const Value& v) {
        auto* list = v.as<ValueList>();
        if (!list) return false;
        std::vector<E> next(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!FieldTraits<E>::set(next[i], (*list)[i])) return false;
        out = std::move(next);
        return true;
    }
};

// Calls a member of T (possibly declared in a base); a returned Routine is started.
template <class T, class F, class... A>
void callMember(Component& c, F fn, const char* name, A&... args) {
    T& t = static_cast<T&>(c);
    using R = decltype((t.*fn)(args...));
    if constexpr (std::is_same_v<R, Routine>)
        startHookRoutine(c, (t.*fn)(args...), name);
    else
        (t.*fn)(args...);
}
} // namespace detail

template <class T>
class Describe {
public:
    explicit Describe(ComponentType& type) : type_(type) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> Describe& field(const char* name, M C::*member,
                                                     unsigned flags = NoFlags) {
        using Traits = detail::FieldTraits<M>;
        type_.fields.push_back(FieldInfo{
            name, Traits::type(), flags,
            [member](const Component& c) { return Traits::get(static_cast<const T&>(c).*member); },
            [member](Component& c, const Value& v) {
                return Traits::set(static_cast<T&>(c).*member, v);
            }});
        return *this;
    }

    // A public operation without argument or with one int; one returning Routine starts it.
    template <class R, class C>
    requires std::is_base_of_v<C, T> Describe& operation(const char* name, R (C::*fn)()) {
        type_.operations.push_back(OperationInfo{
            name, false, [fn, name](Component& c, int) { detail::callMember<T>(c, fn, name); }});
        return *this;
    }
    template <class R, class C>
    requires std::is_base_of_v<C, T> Describe& operation(const char* name, R (C::*fn)(int)) {
        type_.operations.push_back(OperationInfo{name, true, [fn, name](Component& c, int arg) {
                                                     detail::callMember<T>(c, fn, name, arg);
                                                 }});
        return *this;
    }

    // A check of the scene content beyond required fields (list lengths, components the
    // referenced objects must carry); each problem it adds is reported like a bad field.
    Describe& check(void (*fn)(const T&, std::vector<ContentProblem>&)) {
        type_.checks.push_back([fn](const Component& c, std::vector<ContentProblem>& out) {
            fn(static_cast<const T&>(c), out);
        });
        return *this;
    }

    // Includes the fields and operations a base class describes.
    template <class Base>
    requires std::is_base_of_v<Base, T> Describe& base() {
        Describe<Base> d(type_);
        Base::describe(d);
        return *this;
    }

private:
    ComponentType& type_;
};

namespace detail {
template <class T>
ComponentHooks hooksOf() {
    ComponentHooks h;
// Each hook calls the member by name, so that the callback's body can be inlined into it.
#define GS_HOOK(field, Name)                                                                       \
    if constexpr (requires(T & t) { t.Name(); })                                                   \
        h.field = [](Component& c) {                                                               \
            T& t = static_cast<T&>(c);                                                             \
            if constexpr (std::is_same_v<decltype(t.Name()), Routine>)                             \
                startHookRoutine(c, t.Name(), #Name);                                              \
            else                                                                                   \
                t.Name();                                                                          \
        };
#define GS_HOOK_OTHER(field, Name)                                                                 \
    if constexpr (requires(T & t, GameObject & o) { t.Name(o); })                                  \
        h.field = [](Component& c, GameObject& o) {                                                \
            T& t = static_cast<T&>(c);                                                             \
            if constexpr (std::is_same_v<decltype(t.Name(o)), Routine>)                            \
                startHookRoutine(c, t.Name(o), #Name);                                             \
            else                                                                                   \
                t.Name(o);                                                                         \
        };
    GS_HOOK(awake, Awake)
    GS_HOOK(onEnable, OnEnable)
    GS_HOOK(start, Start)
    GS_HOOK(fixedUpdate, FixedUpdate)
    GS_HOOK(update, Update)
    GS_HOOK(lateUpdate, LateUpdate)
    GS_HOOK(onDisable, OnDisable)
    GS_HOOK(onDestroy, OnDestroy)
    GS_HOOK(onGUI, OnGUI)
    GS_HOOK_OTHER(onTriggerEnter, OnTriggerEnter)
    GS_HOOK_OTHER(onTriggerStay, OnTriggerStay)
    GS_HOOK_OTHER(onTriggerExit, OnTriggerExit)
    GS_HOOK_OTHER(onCollisionEnter, OnCollisionEnter)
    GS_HOOK_OTHER(onParticleCollision, OnParticleCollision)
#undef GS_HOOK
#undef GS_HOOK_OTHER
    return h;
}
} // namespace detail

// The description of T, built once on first use.
template <class T>
const ComponentType& componentType() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name = detail::shortTypeName(typeid(T).name());
        if constexpr (std::is_default_constructible_v<T>)
            t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        t.hooks = detail::hooksOf<T>();
        if constexpr (requires(Describe<T> & d) { T::describe(d); }) {
            Describe<T> d(t);
            T::describe(d);
        }
        return t;
    }();
    return type;
}

template <class T>
bool registerComponent() {
    return components::add(componentType<T>());
}

} // namespace gs

#define GS_COMPONENT_CONCAT2(a, b) a##b
#define GS_COMPONENT_CONCAT(a, b) GS_COMPONENT_CONCAT2(a, b)
// Makes a component type known to scene files and the scenario runner by its class name.
#define GS_COMPONENT(T)                                                                            \
    [[maybe_unused]] static const bool GS_COMPONENT_CONCAT(gs_component_registered_, __LINE__) =   \
        ::gs::registerComponent<T>()
