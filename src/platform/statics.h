#pragma once
// Process-wide values of the game (for example `vGameController::kill`). They stay plain
// static members with their given names; each registers itself with its process-start value
// so that creating an Application puts every one of them back, and so that scenarios can set
// and read them by "Class.member".
//
//   int vGameController::kill = 0;
//   GS_STATIC(vGameController, kill);

#include "platform/describe.h"
#include "platform/value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

struct StaticInfo {
    std::string name; // "Class.member"
    FieldType type;
    std::function<Value()> get;
    std::function<bool(const Value&)> set;
    std::function<void()> reset; // back to the process-start value
};

namespace statics {
bool add(StaticInfo info);
const StaticInfo* find(std::string_view name);
std::vector<const StaticInfo*> all();
// Puts every registered value back to its process-start value.
void resetAll();

// Level-wide values also go back to a level's start value whenever a level starts. Each owner
// registers its own beside the value's definition with GS_LEVEL_STATIC, so the list grows with
// the game without one file knowing every subsystem.
bool addLevelReset(std::string name, std::function<void()> reset);
// Puts every level-wide value back to its level-start value.
void resetForLevelStart();
// The "Class.member" names that a level start resets, in name order.
std::vector<std::string> levelResets();
} // namespace statics

namespace detail {
template <class V>
bool registerStatic(const char* owner, const char* member, V* value) {
    StaticInfo info;
    info.name = std::string(owner) + "." + member;
    if constexpr (requires { FieldTraits<V>::type(); }) {
        info.type = FieldTraits<V>::type();
        info.get = [value] { return FieldTraits<V>::get(*value); };
        info.set = [value](const Value& v) { return FieldTraits<V>::set(*value, v); };
    } else {
        // Values with no data form (sprites, for example) can only be reset.
        info.get = [] { return Value{}; };
        info.set = [](const Value&) { return false; };
    }
    info.reset = [value, initial = *value] { *value = initial; };
    return statics::add(std::move(info));
}

template <class V, class L>
bool registerLevelReset(const char* owner, const char* member, V* value, L levelStart) {
    return statics::addLevelReset(std::string(owner) + "." + member,
                                  [value, start = V(levelStart)] { *value = start; });
}
} // namespace detail

} // namespace gs

#define GS_STATIC_CONCAT2(a, b) a##b
#define GS_STATIC_CONCAT(a, b) GS_STATIC_CONCAT2(a, b)
#define GS_STATIC(Class, member)                                                                   \
    [[maybe_unused]] static const bool GS_STATIC_CONCAT(gs_static_registered_, __LINE__) =         \
        ::gs::detail::registerStatic(#Class, #member, &Class::member)
// A process-wide value that every level start also puts back to `levelStart`:
//   GS_LEVEL_STATIC(vGameController, kill, 0);
#define GS_LEVEL_STATIC(Class, member, levelStart)                                                 \
    GS_STATIC(Class, member);                                                                      \
    [[maybe_unused]] static const bool GS_STATIC_CONCAT(gs_level_static_registered_, __LINE__) =   \
        ::gs::detail::registerLevelReset(#Class, #member, &Class::member, levelStart)
