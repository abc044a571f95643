#pragma once
// Types the mission statement of the level being played into a label, letter by letter with
// a tick per letter, when the object is created. Entry n - 1 of `missionStatements` is the
// statement of level n ("CurrentLevel", 1 when absent); a level without an entry types
// nothing. Letters go after whatever the label already shows.
//
// With `firstKey` set (0 or more) the list comes from the string tables in the chosen
// language when the object is created: the statement of level n is text key firstKey + n - 1,
// for the `levels` levels of the game (see story/localized_text.h). Otherwise the list is the
// one the scene gives.

#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace gs {

struct MissonStatements : Behaviour {
    int currentLevel = 1;
    std::vector<std::string> missionStatements;
    float letterPause = 0.1f;
    Ref<Text> textcomp;
    Ref<AudioSource> tik;
    int firstKey = -1;
    int levels = 40;

    void Start();
    Routine TypeText();

    // The statement of `level`, or nullptr when the list has none for it.
    const std::string* statementOf(int level) const;

    static void describe(Describe<MissonStatements>& d) {
        using C = MissonStatements;
        d.fields<&C::currentLevel, &C::missionStatements, &C::letterPause, &C::textcomp, &C::tik,
                 &C::firstKey, &C::levels>()
            .check(&C::checkKeys);
    }
    // With a first key: `levels` is 1 or more and the scene's string tables hold every key.
    static void checkKeys(const MissonStatements& m, std::vector<ContentProblem>& out);
};

} // namespace gs
