#pragma once
// Colours: red, green, blue and alpha, each 0 to 1. Scene files write [r, g, b] or
// [r, g, b, a].

#include "platform/describe.h"

namespace gs {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

namespace detail {
// A colour is a list of three or four numbers in data.
template <>
struct FieldTraits<Color> {
    static FieldType type() { return {FieldKind::List, FieldKind::Float}; }
    static Value get(const Color& c) { return ValueList{c.r, c.g, c.b, c.a}; }
    static bool set(Color& out, const Value& v) {
        auto* list = v.as<ValueList>();
        if (!list || list->size() < 3 || list->size() > 4) return false;
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < list->size(); ++i) {
            if (!FieldTraits<float>::set(parts[i], (*list)[i])) return false;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
};
} // namespace detail

} // namespace gs
