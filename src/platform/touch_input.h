#pragma once
// The touch-control kit's queries, as the game asks them: keys and virtual buttons pressed
// by on-screen controls or the keyboard, through the world's Input.

#include "platform/input.h"

#include <string_view>

namespace gs {

struct TouchInput {
    static bool getKeyDown(World& w, Key key) { return Input::of(w).getKeyDown(key); }
    static bool getKey(World& w, Key key) { return Input::of(w).getKey(key); }
    static bool getButtonDown(World& w, std::string_view button) {
        return Input::of(w).getButtonDown(button);
    }
    static bool getButton(World& w, std::string_view button) {
        return Input::of(w).getButton(button);
    }
};

} // namespace gs
