/*
 * Holds the process-wide registries of component types, static state, level resets and name
 * checks, and turns reflected values into text and stored calls into real ones. The add functions
 * fill the registries, and the lookups answer null for an unknown name. describe and invoke then
 * work from the type information that components carry.
 */
#include "platform/describe.h"

#include "platform/log.h"
#include "platform/name_check.h"
#include "platform/statics.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <sstream>

namespace gs {

const char* toString(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Vec2:
        return "2-vector";
    case FieldKind::Vec3:
        return "3-vector";
    case FieldKind::Object:
        return "object reference";
    case FieldKind::Component:
        return "component reference";
    case FieldKind::Template:
        return "template";
    case FieldKind::Call:
        return "call";
    case FieldKind::List:
        return "list";
    }
    // Reached only when kind holds a value outside the cases above.
    return "?";
}

// The result points into fields, so it is valid only while that vector stays unchanged. The match
// is exact.
const FieldInfo* ComponentType::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

namespace {
// Filled by static initialisers before main, read-only afterwards.
std::map<std::string, const ComponentType*, std::less<>>& componentRegistry() {
    // A function-local static is built on first use, so an add from another source file's
    // initialiser never meets an unbuilt map. The order of initialisers across files is not fixed.
    // The other registries here rely on the same thing.
    static std::map<std::string, const ComponentType*, std::less<>> registry;
    return registry;
}
std::map<std::string, StaticInfo, std::less<>>& staticRegistry() {
    static std::map<std::string, StaticInfo, std::less<>> registry;
    return registry;
}
std::vector<NameCheck>& nameCheckRegistry() {
    static std::vector<NameCheck> registry;
    return registry;
}
} // namespace

namespace nameChecks {
// The constant true lets a registration serve as the initialiser of a namespace-scope variable;
// the other add functions do the same.
bool add(NameCheck check) {
    nameCheckRegistry().push_back(check);
    return true;
}
// The checks share one report and run in registration order, which C++ does not fix across source
// files.
NameCheckReport runAll() {
    NameCheckReport report;
    for (NameCheck check : nameCheckRegistry())
        check(report);
    return report;
}
} // namespace nameChecks

namespace components {
const ComponentType* find(std::string_view name) {
    auto& r = componentRegistry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}
std::vector<const ComponentType*> all() {
    // Comes out sorted by name, because the map is ordered, whatever the registration order was.
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : componentRegistry())
        out.push_back(type);
    return out;
}
bool add(const ComponentType& type) {
    // Stores the address, not a copy, so the type must outlive its use through the registry. A
    // second type with the same name replaces the first.
    componentRegistry()[type.name] = &type;
    return true;
}
} // namespace components

namespace statics {
bool add(StaticInfo info) {
    std::string name = info.name;
    staticRegistry()[name] = std::move(info);
    return true;
}
// Adding other entries does not move this one, as std::map keeps its nodes in place, but adding
// the same name again overwrites what the pointer shows.
const StaticInfo* find(std::string_view name) {
    auto& r = staticRegistry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}
std::vector<const StaticInfo*> all() {
    std::vector<const StaticInfo*> out;
    for (auto& [name, info] : staticRegistry())
        out.push_back(&info);
    return out;
}
void resetAll() {
    for (auto& [name, info] : staticRegistry())
        info.reset();
}

namespace {
// Kept apart from staticRegistry: resetAll does not run these functions, and resetForLevelStart
// runs only these.
std::map<std::string, std::function<void()>, std::less<>>& levelRegistry() {
    static std::map<std::string, std::function<void()>, std::less<>> registry;
    return registry;
}
} // namespace

bool addLevelReset(std::string name, std::function<void()> reset) {
    // Adding a name again replaces its function, so each name resets once per level start.
    levelRegistry()[std::move(name)] = std::move(reset);
    return true;
}
void resetForLevelStart() {
    for (auto& [name, reset] : levelRegistry())
        reset();
}
std::vector<std::string> levelResets() {
    std::vector<std::string> out;
    for (const auto& [name, reset] : levelRegistry())
        out.push_back(name);
    return out;
}
} // namespace statics

namespace detail {
std::string shortTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the mangled name is used instead. The text is copied here, before the
    // buffer is released.
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the buffer needs free, which accepts null.
    std::free(demangled);
    // Drop namespaces ("gs::", "(anonymous namespace)::"), keep the class name.
    size_t cut = name.rfind("::");
    // For "gs::Animator" the last "::" is at 2, so the text from 4 on remains: "Animator".
    return cut == std::string::npos ? name : name.substr(cut + 2);
}
} // namespace detail

// std::visit picks the overload for the alternative that is held; lists come back here for each
// element, so nested lists work.
std::string Value::describe() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // A stream drops trailing zeros: 0.5 gives "0.5", where std::to_string would give
            // "0.500000".
            std::ostringstream s;
            s << f;
            return s.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vec2 xy) const {
            return "[" + (*this)(xy.x) + ", " + (*this)(xy.y) + "]";
        }
        std::string operator()(Vec3 xyz) const {
            return "[" + (*this)(xyz.x) + ", " + (*this)(xyz.y) + ", " + (*this)(xyz.z) + "]";
        }
        std::string operator()(const Ref<GameObject>& r) const {
            return r ? r->path() : std::string("none");
        }
        std::string operator()(const Ref<Component>& r) const {
            return r ? r->gameObject().path() + " (" + r->type().name + ")" : std::string("none");
        }
        std::string operator()(const Template& t) const {
            return t.root ? "template " + t.root->name() : std::string("none");
        }
        std::string operator()(const Call& c) const {
            return (c.object ? c.object->path() : std::string("none")) + " " + c.component + "." +
                   c.operation + "(" + std::to_string(c.argument) + ")";
        }
        std::string operator()(const ValueList& l) const {
            std::string out = "[";
            // The separator goes before each element except the first, so two integers read "[1,
            // 2]" and an empty list "[]".
            for (size_t i = 0; i < l.size(); ++i)
                out += (i ? ", " : "") + l[i].describe();
            return out + "]";
        }
    };
    return std::visit(Visitor{}, v);
}

bool operator==(const Value& a, const Value& b) {
    // Variants are equal only when they hold the same alternative, so the int 1 and the float 1.0
    // differ.
    return a.v == b.v;
}

// True means that an operation was called, not that it achieved anything. A missing object,
// component or operation gives a warning and false.
bool invoke(const Call& call, Logger& log) {
    GameObject* o = call.object.get();
    if (!o) {
        log.warning("call " + call.component + "." + call.operation + ": its object is gone");
        return false;
    }
    for (const auto& c : o->components()) {
        if (c->type().name != call.component) continue;
        if (const OperationInfo* op = c->type().operation(call.operation)) {
            op->call(*c, call.argument);
            // Returning at once means the first match alone is called, and the loop does not go on
            // over a component list that the operation may have changed.
            return true;
        }
    }
    log.warning("call: " + o->path() + " has no " + call.component + "." + call.operation);
    return false;
}

} // namespace gs
