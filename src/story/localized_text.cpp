#include "story/localized_text.h"

#include "flow/progress_keys.h"
#include "flow/translation_algorithm.h"
#include "platform/application.h"
#include "platform/prefs.h"

namespace gs {
namespace {

const std::vector<std::string>* chosenTable(World& world) {
    auto translators = world.componentsOf<TranslationAlgorithm>();
    if (translators.empty()) return nullptr;
    const TranslationAlgorithm& t = *translators[0];
    const std::vector<std::string>* table =
        t.table(world.app().prefs().getInt(keys::LocalValue, 0));
    return table ? table : t.table(0);
}

} // namespace

std::optional<std::string> localizedText(World& world, int key) {
    const std::vector<std::string>* table = chosenTable(world);
    if (!table || key < 0 || key >= static_cast<int>(table->size())) return std::nullopt;
    return (*table)[static_cast<size_t>(key)];
}

std::vector<std::string> localizedTexts(World& world, int first, int count) {
    std::vector<std::string> out;
    for (int key = first; key < first + count; ++key) {
        std::optional<std::string> text = localizedText(world, key);
        if (!text) break;
        out.push_back(std::move(*text));
    }
    return out;
}

std::optional<int> localizedKeyCount(World& world) {
    // Content checks run while the scene is being built, before anything is enabled, so the
    // component is looked for among every object, active or not.
    for (const GameObject* root : world.roots())
        if (auto* t = root->getComponentInChildren<TranslationAlgorithm>(true))
            return static_cast<int>(t->table(0)->size());
    return std::nullopt;
}

} // namespace gs
