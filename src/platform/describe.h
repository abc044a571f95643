#pragma once
// Describing components. Each component type lists its fields (in declaration order) and its
// public operations once, in a static describe() beside the fields. A field or operation is
// named by its member pointer alone; the name scene files use is the member's own name, with a
// trailing underscore dropped (a private `speed_` is the field "speed"):
//
//   struct LoadingLevel : Behaviour {
//       std::string SceneName;
//       Ref<GameObject> Panel;
//       Routine Awake();
//       void Hide();
//       static void describe(Describe<LoadingLevel>& d) {
//           using C = LoadingLevel;
//           d.fields<&C::SceneName, required<&C::Panel>>().operations<&C::Hide>();
//       }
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

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace gs {

enum FieldFlags : unsigned { NoFlags = 0, Required = 1 };

struct FieldInfo {
    std::string name;
    FieldType type;
    unsigned flags = NoFlags;
    Value (*get)(const Component&) = nullptr;
    // Sets from a value of the field's type; false (and nothing changed) on a mismatch.
    bool (*set)(Component&, const Value&) = nullptr;
    bool required() const { return flags & Required; }
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    void (*call)(Component&, int) = nullptr;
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

// Marks a field in Describe::fields<...>() as one the scene must set.
template <auto Member>
struct RequiredField {
    static constexpr auto member = Member;
};
template <auto Member>
inline constexpr RequiredField<Member> required{};

namespace detail {
std::string shortTypeName(const char* mangled);

template <class X>
struct IsRequired : std::false_type {};
template <auto Member>
struct IsRequired<RequiredField<Member>> : std::true_type {};

template <class P>
struct MemberClass;
template <class M, class C>
struct MemberClass<M C::*> {
    using type = C;
};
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

// The compiler's spelling of a member pointer given as template argument, for example
// "&gs::Tally::kill" (gcc writes static members as "(& gs::Tally::kill)").
template <auto Member>
constexpr std::string_view memberSpelling() {
    std::string_view s = __PRETTY_FUNCTION__;
    size_t from = s.find("Member = ") + 9;
    return s.substr(from, s.find_first_of(";]", from) - from);
}
constexpr bool isNameChar(char c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// The identifier after the last "::" of a spelling.
constexpr std::string_view lastName(std::string_view spelling) {
    std::string_view s = spelling.substr(spelling.rfind("::") + 2);
    size_t n = 0;
    while (n < s.size() && isNameChar(s[n]))
        ++n;
    return s.substr(0, n);
}
// The name a member is known by in scene files: its own, less a trailing underscore.
template <auto Member>
constexpr std::string_view memberName() {
    std::string_view name = lastName(memberSpelling<Member>());
    if (name.size() > 1 && name.ends_with('_')) name.remove_suffix(1);
    return name;
}

// The same name as a C string, for messages and routine names that outlive the call.
template <auto Member>
struct MemberNameText {
    static constexpr std::string_view name = memberName<Member>();
    static constexpr std::array<char, name.size() + 1> text = [] {
        std::array<char, name.size() + 1> out{};
        for (size_t i = 0; i < name.size(); ++i)
            out[i] = name[i];
        return out;
    }();
};

template <class T, auto Member>
Value getField(const Component& c) {
    using M = std::remove_cvref_t<decltype(static_cast<const T&>(c).*Member)>;
    return FieldTraits<M>::get(static_cast<const T&>(c).*Member);
}
template <class T, auto Member>
bool setField(Component& c, const Value& v) {
    using M = std::remove_cvref_t<decltype(static_cast<T&>(c).*Member)>;
    return FieldTraits<M>::set(static_cast<T&>(c).*Member, v);
}

// Calls a member function of T (possibly declared in a base); a returned Routine is started.
template <class T, auto Fn>
void callOperation(Component& c, [[maybe_unused]] int arg) {
    T& t = static_cast<T&>(c);
    const char* name = MemberNameText<Fn>::text.data();
    if constexpr (std::is_invocable_v<decltype(Fn), T&>) {
        if constexpr (std::is_same_v<std::invoke_result_t<decltype(Fn), T&>, Routine>)
            startHookRoutine(c, (t.*Fn)(), name);
        else
            (t.*Fn)();
    } else {
        if constexpr (std::is_same_v<std::invoke_result_t<decltype(Fn), T&, int>, Routine>)
            startHookRoutine(c, (t.*Fn)(arg), name);
        else
            (t.*Fn)(arg);
    }
}
} // namespace detail

template <class T>
class Describe {
public:
    explicit Describe(ComponentType& type) : type_(type) {}

    // Fields in the order scene files list them; wrap a member in required<> for a field the
    // scene must set.
    template <auto... Members>
    Describe& fields() {
        (addEntry<Members>(), ...);
        return *this;
    }

    // Public operations without argument or with one int; one returning Routine starts it.
    template <auto... Fns>
    Describe& operations() {
        (addOperation<Fns>(), ...);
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
    template <auto Entry>
    void addEntry() {
        if constexpr (detail::IsRequired<std::remove_cv_t<decltype(Entry)>>::value)
            addField<std::remove_cv_t<decltype(Entry)>::member>(Required);
        else
            addField<Entry>(NoFlags);
    }
    template <auto Member>
    void addField(unsigned flags) {
        static_assert(std::is_member_object_pointer_v<decltype(Member)>,
                      "a field is a data member pointer, &Class::member");
        static_assert(std::is_base_of_v<typename detail::MemberClass<decltype(Member)>::type, T>,
                      "a field of another type");
        using M = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        type_.fields.push_back(
            FieldInfo{std::string(detail::memberName<Member>()), detail::FieldTraits<M>::type(),
                      flags, &detail::getField<T, Member>, &detail::setField<T, Member>});
    }
    template <auto Fn>
    void addOperation() {
        static_assert(std::is_member_function_pointer_v<decltype(Fn)>,
                      "an operation is a member function pointer, &Class::name");
        constexpr bool plain = std::is_invocable_v<decltype(Fn), T&>;
        static_assert(plain || std::is_invocable_v<decltype(Fn), T&, int>,
                      "an operation takes no argument or one int");
        type_.operations.push_back(OperationInfo{std::string(detail::memberName<Fn>()), !plain,
                                                 &detail::callOperation<T, Fn>});
    }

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
