#pragma once
// The rotating promotion button: every 2 s of game time puts the next converted icon of the
// shared promotion lists on the object tagged "CPButton", from the first again after the
// last, and remembers that icon's store link for a tap.

#include "platform/behaviour.h"

#include <string>

namespace gs {

struct JsonConvert : Behaviour {
    int count = 0;          // position of the icon the next tick shows
    std::string CurrenLink; // store link of the icon on show

    void Start();
    Routine LoadOthers();
    void CrossPromotionClick();
    // Loads the named scene; for a button bound in code, since operations take no text.
    void NAVIG(const std::string& name);

    static void describe(Describe<JsonConvert>& d);

private:
    void tick();
};

} // namespace gs
