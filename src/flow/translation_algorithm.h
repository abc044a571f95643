#pragma once
// Translates a scene's interface texts by swapping whole label texts from per-language string
// tables. A label's key is its own object name, a decimal integer ("0", "1", ...): its text is
// entry `key` of the table chosen by "localvalue" (0 ... 16, English when unset). The language
// buttons call LocalizeButton with their index; other scenes take the choice when their own
// component is created.

#include "platform/behaviour.h"
#include "platform/text.h"

#include <optional>
#include <string>
#include <vector>

namespace gs {

struct TranslationAlgorithm : Behaviour {
    std::vector<std::string> English_Lang;
    std::vector<std::string> French_Lang;
    std::vector<std::string> Spanish_Lang;
    std::vector<std::string> Dutch_Lang;
    std::vector<std::string> Italian_Lang;
    std::vector<std::string> Chinese_lang;
    std::vector<std::string> Japan_Lang;
    std::vector<std::string> Korean_Lang;
    std::vector<std::string> German_Lang;
    std::vector<std::string> Russian_Lang;
    std::vector<std::string> Portuguese_Lang;
    std::vector<std::string> Hindi_Lang;
    std::vector<std::string> Indonesian_Lang;
    std::vector<std::string> Turkey_Lang;
    std::vector<std::string> Thai_Lang;
    std::vector<std::string> Singapore_Lang;
    std::vector<std::string> SouthAfrica_Lang;
    std::vector<Ref<Text>> LocalizeAbleText;

    void Awake();
    // Applies the stored language to every managed label. A label whose name is not a key, or
    // whose key the table does not reach, keeps the text it has (the content check reports
    // both); a stored index outside 0 ... 16 changes no label.
    void PopulateLocalizationText();
    // Stores language `val` and applies it at once.
    void LocalizeButton(int val);

    // The table of language `index`, or nullptr outside 0 ... 16.
    const std::vector<std::string>* table(int index) const;
    // The key a label name stands for: the name read as a decimal integer, all digits.
    static std::optional<size_t> keyOf(const std::string& name);

    static void describe(Describe<TranslationAlgorithm>& d);
    static void checkContent(const TranslationAlgorithm& c, std::vector<ContentProblem>& out);
};

} // namespace gs
