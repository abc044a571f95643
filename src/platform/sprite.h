#pragma once
// What an image shows: a sprite named in content, or a picture made at run time (a decoded
// download, for example). The decoded picture type belongs to the picture service; here it
// is only carried.

#include "platform/describe.h"

#include <memory>
#include <string>

namespace gs {

struct Sprite; // a decoded picture; defined by the picture service

struct SpriteRef {
    // The content name; for a run-time picture, any label (it only shows in messages).
    std::string name;
    // The decoded picture, when there is one. Shared: several images may show it.
    std::shared_ptr<const Sprite> picture;

    bool empty() const { return name.empty() && !picture; }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

namespace detail {
// In data a sprite is its name. Copies made by instantiate therefore keep the name only; a
// run-time picture is given to the copy after it is made.
template <>
struct FieldTraits<SpriteRef> {
    static FieldType type() { return {FieldKind::String}; }
    static Value get(const SpriteRef& s) { return s.name; }
    static bool set(SpriteRef& out, const Value& v) {
        auto* name = v.as<std::string>();
        if (!name) return false;
        out = SpriteRef{*name, nullptr};
        return true;
    }
};
} // namespace detail

} // namespace gs
