#pragma once
// Builds objects from scene and template files.
//
// A scene file is {"objects": [object, ...]}; a template file is one object. An object is
//   {"name": "Canvas", "tag": "Untagged", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Text", "enabled": true, "fields": {"text": "Score"}}],
//    "children": [object, ...]}
// or a placed template with overrides:
//   {"template": "Enemy", "name": "Enemy 2", "position": [...],
//    "overrides": [{"object": "Body", "component": "AIController", "fields": {"speed": 3}}]}
// Object references are paths from the scene's roots ("Canvas/Panel"); inside a template
// file they are relative to the template's root, "." being the root itself. A component
// reference names the object that carries it. Overrides may set any field (lists of
// references included); the checks of a component they change run again on its new values.
// A list-of-texts field may name a string table instead of listing its texts:
// {"strings": "00_en"} is the "strings" list of content/strings/00_en.json (read once per
// world). Everything is built inactive and checked in full before anything wakes; a
// ContentError lists every problem and nothing stays behind.
//
// Limits (platform/content_limits.h): a file nests lists and objects at most
// limits::kMaxJsonDepth (256) deep, and an object tree, placed templates counted in, is at
// most limits::kMaxObjectDepth (64) objects deep; deeper content is a ContentError, so no walk
// over loaded data can overflow the stack. Scene, template and string table names are plain
// names (isPlainName). Poses and pose-like fields stay within the limits of field_limits.h.

#include "platform/template.h"
#include "runtime/content.h"

#include <string_view>

namespace gs {

class GameObject;
class WorldImpl;

// Builds the scene's objects under `holder`, which must be inactive.
void buildScene(WorldImpl& world, const Content& content, std::string_view scene,
                GameObject& holder);

// Loads a template file (once per world) and returns its hidden root.
Template loadTemplate(WorldImpl& world, const Content& content, std::string_view name);

} // namespace gs
