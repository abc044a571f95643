/*
 * Resolves declared names in two separate ways. The check compares the declared list with the
 * component and process-wide value registries and writes errors or notes to a report. The run-time
 * helpers search again at the moment of use and answer false or nothing when no provider is found,
 * so callers need no link to the providing class. Calls and fields are matched at run time by
 * member name alone, whereas the check also goes by the declared type.
 */
#include "flow/late_calls.h"

#include "platform/describe.h"
#include "platform/name_check.h"
#include "platform/statics.h"
#include "platform/world.h"

#include <algorithm>
#include <set>

namespace gs::late {

namespace {

constexpr Name kDeclared[] = {
    ShowInterstitial,          RequestBigBannerAd,   HideBigBanner,  MenuShowInterstitial,
    LoadingRequestBigBannerAd, LoadingHideBigBanner, ShowRewardedAd, LevelSelectInterstitial,
};

std::string where(const Name& n) {
    return std::string(n.owner) + " looks up " + n.text() + ": ";
}

// Another type that registers a process-wide value of this member name, if any.
std::string otherOwnerOf(std::string_view member) {
    // The leading dot makes the whole member name match: "Shown" finds "Banner.Shown" but not
    // "Banner.WasShown".
    std::string suffix = "." + std::string(member);
    for (const StaticInfo* s : statics::all())
        if (s->name.ends_with(suffix)) return s->name.substr(0, s->name.size() - suffix.size());
    return {};
}

bool staticOwnerExists(std::string_view type) {
    // The trailing dot keeps a type from matching a longer one that starts the same way, as "Ads"
    // would "AdsManager.x".
    std::string prefix = std::string(type) + ".";
    const auto all = statics::all();
    return std::any_of(all.begin(), all.end(),
                       [&](const StaticInfo* s) { return s->name.starts_with(prefix); });
}

void checkCall(const Name& n, const ComponentType& type, NameCheckReport& report) {
    const OperationInfo* op = type.operation(n.member);
    if (!op)
        report.errors.push_back(where(n) + "component type " + n.type + " has no operation " +
                                n.member);
    else if (op->takesInt)
        report.errors.push_back(where(n) + "operation " + n.member + " of " + n.type +
                                " takes an argument; a late call passes none");
}

// For a flag of a type that is built.
void checkFlag(const Name& n, NameCheckReport& report) {
    // The lookup uses the full "Type.member" text, so a flag registered under another type is not
    // found here.
    const StaticInfo* s = statics::find(n.text());
    if (!s)
        report.errors.push_back(where(n) + "type " + n.type + " registers no process-wide value " +
                                n.member);
    else if (s->type.kind != FieldKind::Bool)
        report.errors.push_back(where(n) + "it is a " + toString(s->type.kind) + ", not a flag");
}

// For a flag of a type that is not built: its member registered with another type is a
// misspelt type name.
bool checkMisfiledFlag(const Name& n, NameCheckReport& report) {
    // An empty answer means no type registers the member, which leaves the caller to note the type
    // as not built.
    std::string other = otherOwnerOf(n.member);
    if (other.empty()) return false;
    report.errors.push_back(where(n) + n.member + " is registered with type " + other + ", not " +
                            n.type);
    return true;
}

void checkField(const Name& n, const ComponentType& type, NameCheckReport& report) {
    const FieldInfo* f = type.field(n.member);
    if (!f)
        report.errors.push_back(where(n) + "component type " + n.type + " has no field " +
                                n.member);
    else if (f->type.kind != FieldKind::Bool)
        report.errors.push_back(where(n) + "it is a " + toString(f->type.kind) + ", not a flag");
}

// The first component on the object that describes the bool field.
const FieldInfo* boolField(const GameObject& object, const Name& name, Component** on) {
    // A field of the same name but another kind does not end the search; a later component may
    // still hold the bool.
    for (const auto& c : object.components()) {
        const FieldInfo* f = c->type().field(name.member);
        if (!f || f->type.kind != FieldKind::Bool) continue;
        *on = c.get();
        return f;
    }
    return nullptr;
}

bool typeBuilt(const Name& n) {
    // A class may register process-wide values without being a component, so either registry is
    // enough to count it as built.
    return components::find(n.type) || staticOwnerExists(n.type);
}

void checkDeclared(NameCheckReport& report) {
    check(declared(), report);
}

} // namespace

GS_NAME_CHECK(&checkDeclared);

std::string Name::text() const {
    return *member ? std::string(type) + "." + member : std::string(type);
}

std::span<const Name> declared() {
    return kDeclared;
}

void check(std::span<const Name> names, NameCheckReport& report) {
    // Holds the types already noted. If InterstitialAds is not built, its three declared names
    // give one note, which names the first owner in the list, vGameController.
    std::set<std::string> noted;
    for (const Name& n : names) {
        if (!typeBuilt(n)) {
            // Tried before the note, because a misspelt type name would otherwise pass as a type
            // that is merely not built.
            if (n.kind == NameKind::Flag && checkMisfiledFlag(n, report)) continue;
            if (noted.insert(n.type).second)
                report.notes.push_back(std::string("type ") + n.type + " is not built; what " +
                                       n.owner + " asks of it is skipped");
            continue;
        }
        // Null when the type is known through its process-wide values alone; calls, fields and
        // type lookups then become errors, while a flag needs no component.
        const ComponentType* type = components::find(n.type);
        if (n.kind == NameKind::Flag)
            checkFlag(n, report);
        else if (n.kind == NameKind::Call && !type)
            report.errors.push_back(where(n) + n.type + " is not a component type");
        else if (n.kind == NameKind::Call)
            checkCall(n, *type, report);
        else if (n.kind == NameKind::Field && type)
            checkField(n, *type, report);
        else if (!type)
            report.errors.push_back(where(n) + n.type + " is not a component type");
    }
}

bool call(World& world, const Name& name) {
    // One object is tried: if it cannot answer, another of the same name is not searched for.
    GameObject* object = world.find(name.object);
    return object && callOn(*object, name);
}

bool callOn(GameObject& object, const Name& name) {
    if (!object.activeInHierarchy()) return false;
    for (const auto& c : object.components()) {
        const OperationInfo* op = c->type().operation(name.member);
        // An operation that takes an argument is passed over, since a late call has none to give;
        // a later component may still answer.
        if (!op || op->takesInt) continue;
        op->call(*c, 0);
        return true;
    }
    return false;
}

bool hasEnabledComponent(const GameObject& object, const Name& type) {
    for (const auto& c : object.components()) {
        if (c->type().name != type.type) continue;
        auto* b = dynamic_cast<const Behaviour*>(c.get());
        // A component that is not a Behaviour has no switch and counts as on. A disabled one does
        // not end the search, so a second, enabled component of the type still gives true.
        if (!b || b->enabled()) return true;
    }
    return false;
}

// Nothing and false are different answers: nothing means no bool is registered under the name,
// false is the flag's real value.
std::optional<bool> flag(const Name& name) {
    const StaticInfo* s = statics::find(name.text());
    if (!s) return std::nullopt;
    Value v = s->get();
    if (const bool* b = v.as<bool>()) return *b;
    return std::nullopt;
}

bool setFlag(const Name& name, bool value) {
    const StaticInfo* s = statics::find(name.text());
    // The setter's own result is passed on, so false can also mean that a registered value did not
    // accept the bool.
    return s && s->set(Value(value));
}

std::optional<bool> field(const GameObject& object, const Name& name) {
    Component* on = nullptr;
    const FieldInfo* f = boolField(object, name, &on);
    if (!f) return std::nullopt;
    Value v = f->get(*on);
    const bool* b = v.as<bool>();
    return b ? std::optional<bool>(*b) : std::nullopt;
}

bool setField(GameObject& object, const Name& name, bool value) {
    // Filled by boolField together with the field it returns, so it may be used once that field is
    // known not to be null.
    Component* on = nullptr;
    const FieldInfo* f = boolField(object, name, &on);
    return f && f->set(*on, Value(value));
}

} // namespace gs::late
