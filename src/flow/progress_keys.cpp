/*
 * Builds the store keys by plain joining, so level(12) gives "Level12" and a robot name is used
 * unchanged.
 */
#include "flow/progress_keys.h"

namespace gs::keys {

std::string level(int n) {
    return "Level" + std::to_string(n);
}
std::string stars(int n) {
    return "Stars" + std::to_string(n);
}
std::string item(std::string_view robotName) {
    return "item" + std::string(robotName);
}

} // namespace gs::keys
