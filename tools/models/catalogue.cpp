/*
 * Pairs each model name with a function that builds it. The list is made once, on the first call,
 * and models are built only when an entry's build function runs, so reading the names costs no
 * geometry.
 */
#include "models/catalogue.h"

namespace gs::models {

const std::vector<Entry>& catalogue() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        for (int r = 0; r < 4; ++r) {
            out.push_back({"robot" + std::to_string(r), [r] { return robot(r); }});
            out.push_back({"car" + std::to_string(r), [r] { return car(r); }});
            out.push_back({"bus" + std::to_string(r), [r] { return bus(r); }});
        }
        out.push_back({"soldier", [] { return soldier(false); }});
        out.push_back({"soldier_bonus", [] { return soldier(true); }});
        out.push_back({"monster", [] { return monster(); }});
        out.push_back({"enemy_car", [] { return enemyCar(); }});
        for (int w = 1; w <= 5; ++w)
            out.push_back({"weapon" + std::to_string(w), [w] { return weapon(w); }});
        // p points at a string literal, which lasts as long as the program, so the closure may
        // keep the bare pointer.
        for (const char* p : {"bullet", "shell", "fireball"})
            out.push_back({p, [p] { return projectile(p); }});
        for (const char* p : {"coin", "pickup_power"})
            out.push_back({p, [p] { return pickup(p); }});
        // Capturing p by value gives the closure its own copy of the string.
        for (const std::string& p : propNames())
            out.push_back({p, [p] { return prop(p); }});
        for (const std::string& h : helicopterNames())
            out.push_back({h, [h] { return helicopter(h); }});
        return out;
    }();
    return entries;
}

} // namespace gs::models
