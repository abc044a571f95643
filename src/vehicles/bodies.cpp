/*
 * Two lists are compared index by index and each difference is appended to `out`; different
 * lengths give one problem and end the comparison.
 */
#include "vehicles/bodies.h"

#include <string>

namespace gs::bodies {

namespace {
std::string describeEntry(const Ref<GameObject>& entry) {
    // An empty entry has no object to ask for a path.
    return entry ? entry->path() : std::string("nothing");
}
} // namespace

void reportDisagreement(const char* field, const std::vector<Ref<GameObject>>& list,
                        const char* other, const std::vector<Ref<GameObject>>& expected,
                        std::vector<ContentProblem>& out) {
    if (list.size() != expected.size()) {
        out.push_back({field, "holds " + std::to_string(list.size()) + " entries; " + other +
                                  " holds " + std::to_string(expected.size()) +
                                  " (both list the same bodies)"});
        // The loop below indexes `expected` by the size of `list`, so it must not run on unequal
        // lengths.
        return;
    }
    // A, B, C against A, C, B gives two problems, for entries 1 and 2.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] != expected[i])
            out.push_back({field, "entry " + std::to_string(i) + " is " + describeEntry(list[i]) +
                                      " but " + other + " entry " + std::to_string(i) + " is " +
                                      describeEntry(expected[i]) + " (both list the same bodies)"});
}

} // namespace gs::bodies
