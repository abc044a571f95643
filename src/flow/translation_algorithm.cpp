/*
 * Maps a stored language number to one of the string-table members and writes entries of that
 * table into the listed labels. The number indexes kTables, whose rows pair a field name with a
 * pointer to member, so choosing and checking tables share one order. Awake and the language
 * button both end in PopulateLocalizationText, which reads the number from the store. The content
 * check uses the same keyOf, so it judges label names as the run-time pass does.
 */
#include "flow/translation_algorithm.h"

#include "flow/progress_keys.h"

#include <array>
#include <charconv>

namespace gs {

GS_COMPONENT(TranslationAlgorithm);

namespace {

using Table = std::vector<std::string> TranslationAlgorithm::*;
using C = TranslationAlgorithm;

// The name appears in check messages, and the pointer to member reaches the strings of whichever
// component is at hand. Moving a row of kTables would change what an already stored language
// number selects.
struct TableField {
    const char* name;
    Table member;
};

// Indexed by the stored language value.
constexpr std::array<TableField, 17> kTables{{
    {"English_Lang", &C::English_Lang},
    {"French_Lang", &C::French_Lang},
    {"Spanish_Lang", &C::Spanish_Lang},
    {"Dutch_Lang", &C::Dutch_Lang},
    {"Italian_Lang", &C::Italian_Lang},
    {"Chinese_lang", &C::Chinese_lang},
    {"Japan_Lang", &C::Japan_Lang},
    {"Korean_Lang", &C::Korean_Lang},
    {"German_Lang", &C::German_Lang},
    {"Russian_Lang", &C::Russian_Lang},
    {"Portuguese_Lang", &C::Portuguese_Lang},
    {"Hindi_Lang", &C::Hindi_Lang},
    {"Indonesian_Lang", &C::Indonesian_Lang},
    {"Turkey_Lang", &C::Turkey_Lang},
    {"Thai_Lang", &C::Thai_Lang},
    {"Singapore_Lang", &C::Singapore_Lang},
    {"SouthAfrica_Lang", &C::SouthAfrica_Lang},
}};

} // namespace

void TranslationAlgorithm::describe(Describe<TranslationAlgorithm>& d) {
    // Language numbers come from the order of kTables, not from the order of this list.
    d.fields<&C::English_Lang, &C::French_Lang, &C::Spanish_Lang, &C::Dutch_Lang, &C::Italian_Lang,
             &C::Chinese_lang, &C::Japan_Lang, &C::Korean_Lang, &C::German_Lang, &C::Russian_Lang,
             &C::Portuguese_Lang, &C::Hindi_Lang, &C::Indonesian_Lang, &C::Turkey_Lang,
             &C::Thai_Lang, &C::Singapore_Lang, &C::SouthAfrica_Lang, &C::LocalizeAbleText>()
        .operations<&C::PopulateLocalizationText, &C::LocalizeButton>()
        .check(&C::checkContent);
}

namespace {

size_t sizeOf(const TranslationAlgorithm& c, const TableField& t) {
    return (c.*t.member).size();
}

// The strict comparison keeps the earlier table on a tie, so tables of equal size give
// English_Lang.
const TableField& longestTable(const TranslationAlgorithm& c) {
    const TableField* longest = &kTables[0];
    for (const TableField& t : kTables)
        if (sizeOf(c, t) > sizeOf(c, *longest)) longest = &t;
    return *longest;
}

// The tables that hold no entry `key`, as "Thai_Lang (3 strings), ..."; empty when all do.
std::string tablesShortOf(const TranslationAlgorithm& c, size_t key) {
    std::string names;
    // Counts the tables named so far. It places the commas and, on reaching the size of kTables,
    // shows that no table holds the key.
    size_t count = 0;
    for (const TableField& t : kTables)
        if (key >= sizeOf(c, t))
            names += std::string(count++ ? ", " : "") + t.name + " (" +
                     std::to_string(sizeOf(c, t)) + " strings)";
    if (count < kTables.size()) return names;
    // When every table falls short, naming the longest says enough: a key beyond its end is beyond
    // the others too.
    const TableField& longest = longestTable(c);
    return "every table (the longest, " + std::string(longest.name) + ", holds " +
           std::to_string(sizeOf(c, longest)) + " strings)";
}

} // namespace

void TranslationAlgorithm::checkContent(const TranslationAlgorithm& c,
                                        std::vector<ContentProblem>& out) {
    // The longest table is the measure: with sizes 40 and 38, the second is reported as holding 38
    // against 40.
    const TableField& longest = longestTable(c);
    for (const TableField& t : kTables)
        if (sizeOf(c, t) < sizeOf(c, longest))
            out.push_back({t.name, "holds " + std::to_string(sizeOf(c, t)) + " strings; " +
                                       longest.name + " holds " +
                                       std::to_string(sizeOf(c, longest))});
    for (size_t i = 0; i < c.LocalizeAbleText.size(); ++i) {
        const Ref<Text>& label = c.LocalizeAbleText[i];
        if (!label) continue;
        const std::string& name = label->gameObject().name();
        std::string which = "entry " + std::to_string(i) + " (" + label->gameObject().path() + ")";
        // A name that is no key gets one report and is not compared with the tables, as there is
        // no number to compare.
        std::optional<size_t> key = keyOf(name);
        if (!key)
            out.push_back({"LocalizeAbleText",
                           which + ": the name \"" + name +
                               "\" is not a decimal text key; the label keeps its scene text"});
        else if (std::string tables = tablesShortOf(c, *key); !tables.empty())
            out.push_back({"LocalizeAbleText", which + ": key " + std::to_string(*key) +
                                                   " lies beyond the end of " + tables +
                                                   "; the label keeps its scene text there"});
    }
}

void TranslationAlgorithm::Awake() {
    PopulateLocalizationText();
}

void TranslationAlgorithm::PopulateLocalizationText() {
    const std::vector<std::string>* strings = table(app().prefs().getInt(keys::LocalValue, 0));
    if (!strings) return;
    for (const Ref<Text>& label : LocalizeAbleText) {
        if (!label) continue;
        // The key comes from the object's name, never from the shown text, so a label can be
        // switched from language to language any number of times.
        std::optional<size_t> key = keyOf(label->gameObject().name());
        if (key && *key < strings->size()) label->text = (*strings)[*key];
    }
}

void TranslationAlgorithm::LocalizeButton(int val) {
    // Stored first, because PopulateLocalizationText takes the language from the store.
    app().prefs().setInt(keys::LocalValue, val);
    PopulateLocalizationText();
}

const std::vector<std::string>* TranslationAlgorithm::table(int index) const {
    if (index < 0 || index >= static_cast<int>(kTables.size())) return nullptr;
    // Points at this component's own member, so the result must not outlive the component.
    return &(this->*kTables[static_cast<size_t>(index)].member);
}

std::optional<size_t> TranslationAlgorithm::keyOf(const std::string& name) {
    size_t key = 0;
    const char* end = name.data() + name.size();
    // from_chars takes no leading space or plus sign and, for an unsigned type, no minus sign; the
    // check on `stop` then refuses trailing characters. So "12" gives 12 and "007" gives 7, while
    // "12a", "-1" and a number too large for size_t give no key.
    auto [stop, error] = std::from_chars(name.data(), end, key);
    if (name.empty() || error != std::errc() || stop != end) return std::nullopt;
    return key;
}

} // namespace gs
