/*
 * Turns scene and template JSON into game objects in two passes. The first creates objects, poses
 * and components and queues the field values; the second, `resolve`, converts and sets the queued
 * values once the objects they may refer to exist, then runs the checks. Problems collect in one
 * list as the build goes on, and the two entry points throw them together at the end. Placing a
 * template goes through the world's cache, which may start a nested build. Queued values point
 * into the parsed JSON, so the document must outlive `resolve`.
 */
#include "runtime/scene_loader.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "runtime/field_limits.h"
#include "runtime/json_file.h"
#include "runtime/value_json.h"
#include "runtime/world_impl.h"

#include <algorithm>
#include <set>

namespace gs {
namespace {

using nlohmann::json;

// Holds the state of one file's build; a template loaded on the way gets a Builder of its own,
// with its own errors and queue. A scene sets `holder` and `pathRoots`. A template sets
// `templateRoot` and leaves `holder` null, so walks up the parents end at the top.
class Builder {
public:
    Builder(WorldImpl& w, const Content& content, std::filesystem::path file)
        : w_(w), content_(content), file_(std::move(file)) {}

    // Paths in the file resolve among these objects (scene roots) or below this root.
    std::vector<GameObject*> pathRoots;
    GameObject* templateRoot = nullptr;
    // The object a scene is built under; messages name objects by their path below it.
    const GameObject* holder = nullptr;
    std::vector<std::string> errors;

    GameObject* object(const json& node, GameObject* parent, bool asTemplate);
    void resolve();

    void error(const std::string& where, const std::string& what) {
        errors.push_back(file_.string() + ": " + where + ": " + what);
    }

private:
    // One field value waiting for `resolve`. `value` points into the parsed document and is not a
    // copy.
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const json* value;
        std::string where;
    };
    // One component to check at the end. `fieldsInData` holds the field names the file gave, which
    // tells a required field that was left out from one that was given its default value.
    struct Made {
        Component* component;
        std::string where;
        std::set<std::string> fieldsInData;
        // A placed template's component that overrides changed: its template gave every
        // field, but its checks run again on the values the scene set.
        bool overridden = false;
    };

    GameObject* plainObject(const json& node, GameObject* parent, bool asTemplate,
                            const std::string& path);
    GameObject* placedTemplate(const json& node, GameObject* parent, const std::string& path);
    void pose(const json& node, GameObject& o, const std::string& path);
    void components(const json& list, GameObject& o, const std::string& path);
    void fields(const json& values, Component& c, const std::string& where, Made* made);
    GameObject* findPath(const std::string& path) const;
    std::string pathOf(const GameObject* o) const;
    int depthOf(const GameObject* o) const;
    // Where to report a problem of an object's own name: its parent's path.
    std::string parentOrTop(const GameObject* parent) const {
        std::string p = pathOf(parent);
        return p.empty() ? "objects" : p;
    }
    bool tooDeep(int depth, const std::string& path);
    bool convert(const json& j, const FieldType& type, FieldKind kind, Value& out,
                 std::string& why);
    bool stringTable(const json& ref, Value& out, std::string& why);
    void checkRequired();

    WorldImpl& w_;
    const Content& content_;
    std::filesystem::path file_;
    std::vector<PendingField> pending_;
    std::vector<Made> made_;
};

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Levels of objects in the tree under o, o included. Loaded templates are within the depth
// limit, so the recursion is bounded.
int heightOf(const GameObject& o) {
    int below = 0;
    for (const GameObject* child : o.children())
        below = std::max(below, heightOf(*child));
    return below + 1;
}

// The text under `key`, or an empty one when it is missing or not a text (the callers report
// that); unlike json::value it never throws on a value of another type.
std::string textOf(const json& node, const char* key) {
    if (!node.is_object() || !node.contains(key)) return {};
    const json& v = node[key];
    return v.is_string() ? v.get<std::string>() : std::string();
}

// The "strings" list of a string table file; false with the reason, naming the file, when the
// file cannot be read or holds anything but a list of texts there.
bool readStringTable(const std::filesystem::path& file, std::vector<std::string>& out,
                     std::string& why) {
    json doc;
    try {
        doc = readJsonFile(file);
    } catch (const ContentError& e) {
        return why = std::string("string table ") + e.what(), false;
    }
    if (!doc.is_object() || !doc.contains("strings") || !doc["strings"].is_array())
        return why = "string table " + file.string() + ": needs \"strings\": a list of texts",
               false;
    for (const json& e : doc["strings"]) {
        // `out.size()` is the index of the entry at hand, counted from 0, so a bad third entry is
        // reported as entry 2. This needs `out` to be empty on entry.
        if (!e.is_string())
            return why = "string table " + file.string() + ": entry " + std::to_string(out.size()) +
                         " of \"strings\" is not a text",
                   false;
        out.push_back(e.get<std::string>());
    }
    return true;
}

// Builds one node and, through the two functions below, its children. Returns null when the node
// cannot become an object; the error is then recorded and the caller goes on with the siblings.
GameObject* Builder::object(const json& node, GameObject* parent, bool asTemplate) {
    std::string parentPath = pathOf(parent);
    if (!node.is_object()) {
        error(parentPath.empty() ? "objects" : parentPath, "an object must be a JSON object");
        return nullptr;
    }
    std::string name = textOf(node, "name");
    std::string path = joinPath(parentPath, name.empty() ? "?" : name);
    // Stops before descending further, so no nesting in a file can exhaust the stack.
    if (tooDeep(depthOf(parent) + 1, path)) return nullptr;
    if (node.contains("template")) return placedTemplate(node, parent, path);
    return plainObject(node, parent, asTemplate, path);
}

GameObject* Builder::plainObject(const json& node, GameObject* parent, bool asTemplate,
                                 const std::string& path) {
    static const std::set<std::string> known = {"name",     "tag",   "active",     "position",
                                                "rotation", "scale", "components", "children"};
    for (auto& [key, value] : node.items())
        if (!known.count(key)) error(path, "unknown key \"" + key + "\"");
    // Without a name nothing is created and the children are not visited. The errors further down
    // keep the object, so one run can report more problems.
    if (!node.contains("name") || !node["name"].is_string() ||
        node["name"].get<std::string>().empty()) {
        error(path, "needs a \"name\"");
        return nullptr;
    }
    if (auto why = fieldLimits::checkName(node["name"].get<std::string>()))
        error(parentOrTop(parent), *why);
    GameObject& o = w_.create(node["name"].get<std::string>(), parent, asTemplate);
    pose(node, o, path);
    if (node.contains("components")) components(node["components"], o, path);
    if (node.contains("children")) {
        if (!node["children"].is_array())
            error(path, "\"children\" must be a list");
        else
            for (const auto& child : node["children"])
                object(child, &o, asTemplate);
    }
    return &o;
}

// Copies a loaded template under `parent`, then applies the node's own name, pose, overrides and
// children on top. The order matters: overrides are looked up before the children are added, so an
// override path reaches only objects that came with the template.
GameObject* Builder::placedTemplate(const json& node, GameObject* parent, const std::string& path) {
    static const std::set<std::string> known = {"template", "name",      "tag",
                                                "active",   "position",  "rotation",
                                                "scale",    "overrides", "children"};
    for (auto& [key, value] : node.items())
        if (!known.count(key)) error(path, "unknown key \"" + key + "\"");
    if (!node["template"].is_string()) {
        error(path, "\"template\" must name a template");
        return nullptr;
    }
    std::string name = node["template"].get<std::string>();
    Template t;
    try {
        t = loadTemplate(w_, content_, name);
    } catch (const ContentError& e) {
        error(path, std::string("template \"") + name + "\" cannot be loaded:\n" + e.what());
        return nullptr;
    }
    // The whole copy is measured before it is made: a template 3 levels high under a parent at
    // depth 62 would reach 65, one more than the limit of 64.
    if (tooDeep(depthOf(parent) + heightOf(*t.root), path)) return nullptr;
    GameObject& o = w_.world.instantiate(*t.root, parent);
    if (node.contains("name") && node["name"].is_string()) {
        o.setName(node["name"].get<std::string>());
        if (auto why = fieldLimits::checkName(o.name())) error(parentOrTop(parent), *why);
    }
    // Built anew after the rename, because `path` was made from the node alone and holds "?" where
    // the node gives no name.
    std::string where = joinPath(pathOf(parent), o.name());
    pose(node, o, where);
    if (node.contains("overrides") && !node["overrides"].is_array())
        error(where, "\"overrides\" must be a list");
    if (node.contains("overrides") && node["overrides"].is_array()) {
        // By reference: the field values are read again once every object exists.
        for (const auto& ov : node["overrides"]) {
            if (!ov.is_object()) {
                error(where, "an override must be a JSON object");
                continue;
            }
            std::string sub = textOf(ov, "object");
            GameObject* target = sub.empty() ? &o : o.findChild(sub);
            std::string at = sub.empty() ? where : where + "/" + sub;
            if (!target) {
                error(at, "no such object in template \"" + name + "\"");
                continue;
            }
            std::string type = textOf(ov, "component");
            Component* c = nullptr;
            // The loop runs on after a match, so with two components of one type the last is
            // taken.
            for (const auto& comp : target->components())
                if (comp->type().name == type) c = comp.get();
            if (!c) {
                error(at, "has no component \"" + type + "\" to override");
                continue;
            }
            if (!ov.contains("fields")) continue;
            // Null, because fields that an override leaves out keep the template's values and must
            // not count as missing.
            fields(ov["fields"], *c, at + ": " + type, nullptr);
            // One entry per component is enough even when two overrides change it, as the checks
            // run after the queued values are set.
            bool listed = false;
            for (const Made& m : made_)
                listed = listed || m.component == c;
            if (!listed) made_.push_back({c, at + ": " + type, {}, true});
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array())
            error(where, "\"children\" must be a list");
        else
            for (const auto& child : node["children"])
                object(child, &o, false);
    }
    return &o;
}

void Builder::pose(const json& node, GameObject& o, const std::string& path) {
    if (node.contains("tag")) {
        if (node["tag"].is_string())
            o.setTag(node["tag"].get<std::string>());
        else
            error(path, "\"tag\" must be a text");
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean())
            o.setActive(node["active"].get<bool>());
        else
            error(path, "\"active\" must be true or false");
    }
    auto vec3 = [&](const char* key, const FieldLimit& limit, auto apply) {
        if (!node.contains(key)) return;
        const json& v = node[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number()) {
            error(path, std::string("\"") + key + "\" must be [x, y, z]");
            return;
        }
        // The axes are checked as doubles, before they are narrowed to float, and one axis out of
        // range drops the whole vector.
        for (const json& axis : v) {
            if (auto why = fieldLimits::check(axis.get<double>(), limit)) {
                error(path, std::string("\"") + key + "\": " + *why);
                return;
            }
        }
        apply(Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    };
    vec3("position", fieldLimits::kPosition, [&](Vec3 p) { o.transform().setLocalPosition(p); });
    vec3("rotation", fieldLimits::kRotation, [&](Vec3 r) { o.transform().setLocalEulerAngles(r); });
    vec3("scale", fieldLimits::kScale, [&](Vec3 s) { o.transform().setLocalScale(s); });
}

void Builder::components(const json& list, GameObject& o, const std::string& path) {
    if (!list.is_array()) {
        error(path, "\"components\" must be a list");
        return;
    }
    for (const auto& node : list) {
        std::string typeName = textOf(node, "type");
        const ComponentType* type = components::find(typeName);
        if (!type || !type->create) {
            error(path, typeName.empty() ? "a component needs a \"type\""
                                         : "unknown component \"" + typeName + "\"");
            continue;
        }
        for (auto& [key, value] : node.items())
            if (key != "type" && key != "enabled" && key != "fields")
                error(path + ": " + typeName, "unknown key \"" + key + "\"");
        Component& c = o.addComponent(*type);
        std::string where = path + ": " + typeName;
        if (node.contains("enabled")) {
            // The enabled state belongs to behaviours; on another kind of component the key is an
            // error whatever its value.
            if (auto* b = dynamic_cast<Behaviour*>(&c); b && node["enabled"].is_boolean())
                b->setEnabled(node["enabled"].get<bool>());
            else
                error(where, "\"enabled\" must be true or false, on a behaviour");
        }
        // Recorded even when the node has no "fields", so that missing required fields are still
        // noticed. The pointer to the new entry is used during the call below and not kept, as
        // `made_` may move its entries when it grows.
        made_.push_back({&c, where, {}});
        if (node.contains("fields")) fields(node["fields"], c, where, &made_.back());
    }
}

// Queues the values without converting them; a key that names no field is reported and queues
// nothing. For a field queued twice the later value wins, so a second override of the same field
// replaces the first.
void Builder::fields(const json& values, Component& c, const std::string& where, Made* made) {
    if (!values.is_object()) {
        error(where, "\"fields\" must be an object of field values");
        return;
    }
    for (auto& [key, value] : values.items()) {
        const FieldInfo* f = c.type().field(key);
        if (!f) {
            error(where + "." + key, "unknown field");
            continue;
        }
        if (made) made->fieldsInData.insert(key);
        pending_.push_back({&c, f, &value, where + "." + key});
    }
}

// Walks up from the object and puts each name in front: "Panel", then "Canvas/Panel". A null
// object or the holder itself gives an empty path.
std::string Builder::pathOf(const GameObject* o) const {
    std::string out;
    for (; o && o != holder; o = o->parent())
        out = out.empty() ? o->name() : o->name() + "/" + out;
    return out;
}

// Objects from o up to the holder (or the template root's top), o included.
int Builder::depthOf(const GameObject* o) const {
    int depth = 0;
    for (; o && o != holder; o = o->parent())
        ++depth;
    return depth;
}

// The holder does not count: an object directly under it has depth 1, and the limit itself is
// still allowed.
bool Builder::tooDeep(int depth, const std::string& path) {
    if (depth <= limits::kMaxObjectDepth) return false;
    error(path, "objects nest deeper than " + std::to_string(limits::kMaxObjectDepth) +
                    " levels (children and placed templates counted together)");
    return true;
}

// A template's paths start below its root, and "." is that root. A scene's paths are looked up
// with `pathRoots`, the objects just built under the holder.
GameObject* Builder::findPath(const std::string& path) const {
    if (templateRoot) return path == "." ? templateRoot : templateRoot->findChild(path);
    return w_.findByPath(path, pathRoots);
}

// Must run after the object tree is complete, because a field may name an object that comes later
// in the file. Values are set in queue order and before `checkRequired`, which reads them back
// from the components. A value that fails to convert is reported and not set.
void Builder::resolve() {
    JsonValueContext context;
    context.findObject = [this](const std::string& path) { return findPath(path); };
    context.loadTemplate = [this](const std::string& name) {
        return loadTemplate(w_, content_, name);
    };
    for (const PendingField& p : pending_) {
        Value v;
        std::string why;
        bool tableRef = p.field->type.kind == FieldKind::List &&
                        p.field->type.element == FieldKind::String && p.value->is_object();
        if (tableRef ? !stringTable(*p.value, v, why)
                     : !valueFromJson(*p.value, p.field->type, context, v, why)) {
            error(p.where, why);
            continue;
        }
        if (!p.field->set(*p.component, v))
            error(p.where, std::string("wrong type for ") + toString(p.field->type.kind));
    }
    checkRequired();
}

// {"strings": "00_en"}: the "strings" list of content/strings/00_en.json, read once per world.
bool Builder::stringTable(const json& ref, Value& out, std::string& why) {
    if (ref.size() != 1 || !ref.contains("strings") || !ref["strings"].is_string())
        return why = "expected a list of texts or {\"strings\": \"table name\"}", false;
    std::string name = ref["strings"].get<std::string>();
    auto cached = w_.stringTables.find(name);
    // A cached name has passed the plain-name check before. A table that fails to load is not
    // cached, so the next field that names it tries again and reports its own error.
    if (cached == w_.stringTables.end()) {
        if (!isPlainName(name))
            return why = "string table name \"" + name + "\" is not a plain name", false;
        std::vector<std::string> strings;
        if (!readStringTable(content_.dir() / "strings" / (name + ".json"), strings, why))
            return false;
        cached = w_.stringTables.emplace(name, std::move(strings)).first;
    }
    // The texts are copied, so the cached table stays whole for the next field.
    ValueList list(cached->second.begin(), cached->second.end());
    out = std::move(list);
    return true;
}

// Checks the finished components in three steps: required fields, then value limits, then the
// checks registered with the type. It does not stop at the first problem, so one component can add
// several errors.
void Builder::checkRequired() {
    for (const Made& m : made_) {
        for (const FieldInfo& f : m.component->type().fields) {
            if (!f.required()) continue;
            Value v = f.get(*m.component);
            // Presence in the data counts as well as the value: a required number left out is
            // missing even if the component's default would pass. Overridden components skip this
            // test, since their `fieldsInData` is empty.
            bool missing = !m.overridden && !m.fieldsInData.count(f.name);
            auto emptyRef = [](const Value& x) {
                if (auto* r = x.as<Ref<GameObject>>()) return !*r;
                if (auto* r = x.as<Ref<Component>>()) return !*r;
                if (auto* t = x.as<Template>()) return !*t;
                return x.empty();
            };
            // One empty element is enough to make a required list count as missing: three
            // references with the second one null fail. A list without elements passes this loop,
            // provided the file gave the field.
            if (auto* list = v.as<ValueList>()) {
                for (const Value& e : *list)
                    missing = missing || emptyRef(e);
            } else {
                missing = missing || emptyRef(v);
            }
            if (missing) error(m.where + "." + f.name, "missing required field");
        }
        for (const FieldInfo& f : m.component->type().fields)
            if (auto why = fieldLimits::checkField(*m.component, f))
                error(m.where + "." + f.name, *why);
        std::vector<ContentProblem> problems;
        for (const ContentCheck& check : m.component->type().checks)
            check(*m.component, problems);
        for (const ContentProblem& p : problems)
            error(m.where + "." + p.field, p.what);
    }
}

// Shows at most 50 errors: with 53, the first 50 are followed by "... and 3 more".
std::string joined(const std::vector<std::string>& errors) {
    std::string out;
    size_t shown = 0;
    for (const auto& e : errors) {
        if (++shown > 50) {
            out += "\n... and " + std::to_string(errors.size() - 50) + " more";
            break;
        }
        out += (out.empty() ? "" : "\n") + e;
    }
    return out;
}

} // namespace

// `doc` lives past `resolve`, which reads the queued values from it. On a throw the objects built
// so far stay under `holder`, and the caller has to discard it.
void buildScene(WorldImpl& w, const Content& content, std::string_view scene, GameObject& holder) {
    auto file = content.sceneFile(scene);
    json doc = readJsonFile(file);
    Builder b(w, content, file);
    b.holder = &holder;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(file.string() + ": needs \"objects\": a list of objects");
    for (auto& [key, value] : doc.items())
        if (key != "objects") b.error("scene", "unknown key \"" + key + "\"");
    for (const auto& node : doc["objects"])
        b.object(node, &holder, false);
    // Path lookup needs the complete list of roots, so it is taken after the last object is built.
    b.pathRoots = holder.children();
    b.resolve();
    if (!b.errors.empty()) throw ContentError(joined(b.errors));
}

// A cache entry has three states: absent (not loaded), empty (loading now) and filled. Meeting an
// empty one means the load came back to itself, as when A places B and B places A, and the call
// throws instead of recursing without end.
Template loadTemplate(WorldImpl& w, const Content& content, std::string_view name) {
    std::string key(name);
    if (auto it = w.templates.find(key); it != w.templates.end()) {
        if (it->second) return it->second;
        throw ContentError("template \"" + key + "\" contains itself");
    }
    if (!isPlainName(name)) throw ContentError("template name \"" + key + "\" is not a plain name");
    auto file = content.templateFile(name);
    w.templates[key] = {}; // marks it as loading
    GameObject* root = nullptr;
    try {
        json doc = readJsonFile(file);
        Builder b(w, content, file);
        root = b.object(doc, nullptr, true);
        b.templateRoot = root;
        if (root) b.resolve();
        if (!b.errors.empty() || !root) throw ContentError(joined(b.errors));
    } catch (...) {
        // The built objects are discarded and the loading mark is removed, so a later call reads
        // the file again instead of reporting that the template contains itself.
        if (root) w.discard(*root);
        w.templates.erase(key);
        throw;
    }
    // The loading mark is replaced only now, after the checks have passed, so the cache does not
    // hand out a template that is still incomplete.
    Template t{Ref<GameObject>(root)};
    w.templates[std::string(name)] = t;
    return t;
}

} // namespace gs
