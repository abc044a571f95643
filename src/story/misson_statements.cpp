/*
 * Types the statement of the saved level into a label, one letter per pause. Start settles the
 * level, the statements and the label before it starts TypeText, which reads all three.
 */
#include "story/misson_statements.h"

#include "flow/progress_keys.h"
#include "story/letters.h"
#include "story/localized_text.h"

namespace gs {

GS_COMPONENT(MissonStatements);

void MissonStatements::Start() {
    currentLevel = app().prefs().getInt(keys::CurrentLevel, 1);
    // A negative firstKey keeps the statements already in the list; otherwise the keyed texts
    // replace them.
    if (firstKey >= 0) missionStatements = localizedTexts(world(), firstKey, levels);
    if (Text* found = gameObject().getComponentInChildren<Text>()) textcomp = found;
    startRoutine(TypeText());
}

void MissonStatements::checkKeys(const MissonStatements& m, std::vector<ContentProblem>& out) {
    if (m.firstKey < 0) return;
    if (m.levels < 1) {
        out.push_back({"levels", "is " + std::to_string(m.levels) +
                                     "; the keyed statements need 1 level or more"});
        return;
    }
    std::optional<int> held = localizedKeyCount(m.world());
    // firstKey 20 with 5 levels needs keys 20 to 24, so tables of 24 entries are reported and 25
    // suffice.
    int last = m.firstKey + m.levels - 1;
    if (held && last >= *held)
        out.push_back({"firstKey",
                       "text keys " + std::to_string(m.firstKey) + " to " + std::to_string(last) +
                           " (levels 1 to " + std::to_string(m.levels) +
                           ") reach beyond the string tables (they hold keys 0 to " +
                           std::to_string(*held - 1) + "); a level past their end types nothing"});
}

// Levels count from 1, so level 1 is entry 0. The pointer leads into missionStatements and holds
// only while that list is unchanged.
const std::string* MissonStatements::statementOf(int level) const {
    if (level < 1 || level > static_cast<int>(missionStatements.size())) return nullptr;
    return &missionStatements[static_cast<size_t>(level - 1)];
}

Routine MissonStatements::TypeText() {
    const std::string* statement = statementOf(currentLevel);
    if (!statement) co_return;
    const std::string text = *statement; // the list may change while the routine waits
    for (size_t at = 0; at < text.size();) {
        size_t end = letters::next(text, at);
        // Letters are appended, so text already in the label stays in front.
        if (textcomp) textcomp->text += text.substr(at, end - at);
        if (tik) tik->play();
        at = end;
        co_await WaitForSeconds{letterPause};
    }
}

} // namespace gs
