/*
 * Looks texts up by index: translatorOf finds the component, chosenTable picks its table for the
 * stored language, and localizedText checks the key against that table's size. Nothing is cached
 * here, so a changed language setting applies from the next call, and callers receive copies.
 */
#include "story/localized_text.h"

#include "flow/progress_keys.h"
#include "flow/translation_algorithm.h"
#include "platform/application.h"
#include "platform/prefs.h"

namespace gs {
namespace {

// The first enabled translation component; before the scene has started (the content checks
// run while it is built) the first one among every object, active or not.
const TranslationAlgorithm* translatorOf(World& world) {
    auto enabled = world.componentsOf<TranslationAlgorithm>();
    if (!enabled.empty()) return enabled[0];
    for (const GameObject* root : world.roots())
        if (auto* t = root->getComponentInChildren<TranslationAlgorithm>(true)) return t;
    return nullptr;
}

const std::vector<std::string>* chosenTable(World& world) {
    const TranslationAlgorithm* t = translatorOf(world);
    if (!t) return nullptr;
    const std::vector<std::string>* table =
        t->table(world.app().prefs().getInt(keys::LocalValue, 0));
    // A stored index without a table gives null, and table 0 steps in.
    return table ? table : t->table(0);
}

} // namespace

std::optional<std::string> localizedText(World& world, int key) {
    const std::vector<std::string>* table = chosenTable(world);
    if (!table || key < 0 || key >= static_cast<int>(table->size())) return std::nullopt;
    return (*table)[static_cast<size_t>(key)];
}

std::vector<std::string> localizedTexts(World& world, int first, int count) {
    std::vector<std::string> out;
    // With a table of 10 entries, first 8 and count 5 return keys 8 and 9. A negative first
    // returns nothing, because its first lookup already fails.
    for (int key = first; key < first + count; ++key) {
        std::optional<std::string> text = localizedText(world, key);
        if (!text) break;
        out.push_back(std::move(*text));
    }
    return out;
}

std::optional<int> localizedKeyCount(World& world) {
    const TranslationAlgorithm* t = translatorOf(world);
    if (!t) return std::nullopt;
    return static_cast<int>(t->table(0)->size());
}

} // namespace gs
