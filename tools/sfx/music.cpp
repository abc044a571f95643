/*
 * Turns short text patterns into lists of timed notes, and plays such lists into a loop. The
 * pattern functions work in beats and know nothing of tempo; renderSong converts beats to seconds
 * and hands each note to its track's voice. Chord names go through chord, which reads its root
 * with noteNumber, so held, bassLine and arpeggio accept the same names and throw on the same
 * unreadable roots.
 */
#include "sfx/music.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace gs::sfx {

namespace {

// "C5", "F#3", "Bb4" as a MIDI note, or -1.
int noteNumber(std::string_view name) {
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int note = kOffsets[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++note, ++i;
    else if (name[i] == 'b')
        --note, ++i;
    // Exactly one octave digit must remain, and the length is tested first so that "C#" never
    // reads past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    // C4 gives 0 + 12 * 5 = 60 and Bb4 gives 10 + 60 = 70. The lowest readable note, Cb0, is 11,
    // so -1 cannot be mistaken for a note.
    return note + 12 * (name[i] - '0' + 1);
}

// Splits on spaces only. The pieces point into the caller's text, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

} // namespace

std::vector<Beat> line(std::string_view text, double stepBeats, double startBeat) {
    std::vector<Beat> out;
    double beat = startBeat;
    for (std::string_view token : words(text)) {
        std::string_view name = token;
        int steps = 1;
        if (auto colon = token.find(':'); colon != std::string_view::npos) {
            name = token.substr(0, colon);
            const std::string count(token.substr(colon + 1));
            // Only a single digit from 1 to 9 counts; anything else becomes 0, which the check
            // below rejects.
            steps = count.size() == 1 && count[0] >= '1' && count[0] <= '9' ? count[0] - '0' : 0;
        }
        const int note = name == "-" ? 0 : noteNumber(name);
        if (steps == 0 || note < 0)
            throw std::invalid_argument("cannot read note \"" + std::string(token) +
                                        "\" (like C5, F#4:2 or -:3) in \"" + std::string(text) +
                                        "\"");
        // Sounding for 90% of the time separates repeated notes. With half-beat steps, "Eb4:3"
        // sounds for 1.35 beats and moves the line on by 1.5.
        if (name != "-") out.push_back({beat, steps * stepBeats * 0.9, double(note), 1});
        beat += steps * stepBeats;
    }
    return out;
}

std::vector<Beat> hits(std::string_view pattern, double stepBeats, int times) {
    std::vector<Beat> out;
    for (int r = 0; r < times; ++r)
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            // With "x.o." in half-beat steps, the 'o' of the second round falls on beat (4 + 2) *
            // 0.5 = 3.
            const double beat = (r * pattern.size() + i) * stepBeats;
            if (pattern[i] == 'x') out.push_back({beat, stepBeats, 60, 1});
            if (pattern[i] == 'o') out.push_back({beat, stepBeats, 60, 0.55});
        }
    return out;
}

std::vector<int> chord(std::string_view name, int octave) {
    std::string root(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1));
    const int base = noteNumber(root + std::to_string(octave));
    if (base < 0) throw std::invalid_argument("cannot read chord \"" + std::string(name) + "\"");
    std::string_view kind = name.substr(root.size());
    // "maj" also starts with an m, so it has to be excluded here.
    const bool minor = kind.starts_with("m") && !kind.starts_with("maj");
    std::vector<int> tones = {base, base + (minor ? 3 : 4), base + 7};
    // Tested before the plain "7", which "maj7" also ends with. "Bbmaj7" in octave 4 gives 70, 74,
    // 77, 81, while "Bb7" ends on 80.
    if (kind.ends_with("maj7"))
        tones.push_back(base + 11);
    else if (kind.ends_with("7"))
        tones.push_back(base + 10);
    return tones;
}

std::vector<Beat> held(const std::vector<std::string_view>& chords, double beatsEach, int octave) {
    std::vector<Beat> out;
    for (std::size_t c = 0; c < chords.size(); ++c)
        for (int tone : chord(chords[c], octave))
            out.push_back({c * beatsEach, beatsEach * 0.92, double(tone), 1});
    return out;
}

std::vector<Beat> bassLine(const std::vector<std::string_view>& chords, double beatsEach,
                           std::string_view pattern, double stepBeats, int octave) {
    std::vector<Beat> out;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const int root = chord(chords[c], octave)[0];
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const double beat = c * beatsEach + i * stepBeats;
            // A pattern longer than the chord is cut off here; a shorter one leaves the rest of
            // the chord silent.
            if (beat >= (c + 1) * beatsEach) break;
            const int offset = pattern[i] == '1'   ? 0
                               : pattern[i] == '5' ? 7
                               : pattern[i] == '8' ? 12
                                                   : -1;
            if (offset >= 0) out.push_back({beat, stepBeats * 0.85, double(root + offset), 1});
        }
    }
    return out;
}

std::vector<Beat> arpeggio(const std::vector<std::string_view>& chords, double beatsEach,
                           std::string_view pattern, double stepBeats, int octave) {
    std::vector<Beat> out;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const std::vector<int> tones = chord(chords[c], octave);
        for (std::size_t i = 0; c * beatsEach + i * stepBeats < (c + 1) * beatsEach; ++i) {
            // Unlike in bassLine, a short pattern wraps round until the chord ends, so it must not
            // be empty. Each chord starts again from its first character.
            const char d = pattern[i % pattern.size()];
            if (d < '0' || d > '9') continue;
            const std::size_t k = static_cast<std::size_t>(d - '0');
            // Digits beyond the chord's size climb by octaves: on a triad, '4' is the second tone
            // an octave up.
            const int tone = tones[k % tones.size()] + 12 * static_cast<int>(k / tones.size());
            out.push_back({c * beatsEach + i * stepBeats, stepBeats, double(tone), 1});
        }
    }
    return out;
}

Signal renderSong(const Song& song, int rate, std::uint64_t seed) {
    const double secondsPerBeat = 60.0 / song.bpm;
    const double loopSeconds = song.bars * 4 * secondsPerBeat;
    Signal out(rate, loopSeconds + 2.0); // room for ringing tails
    // At 120 bpm, 8 bars last 16 s, so 18 s are rendered and the loop point sits at 16 s.
    const std::size_t loopLength = out.at(loopSeconds);
    // All tracks draw from this one source in turn, so reordering tracks or notes can change the
    // noise in the result.
    Noise noise(seed);
    for (const Track& track : song.tracks)
        for (const Beat& b : track.notes)
            track.voice(out,
                        {b.beat * secondsPerBeat, b.length * secondsPerBeat, b.note,
                         b.velocity * track.gain},
                        noise);
    // Has to come after every voice has played, since only then is the tail complete.
    foldTail(out, loopLength);
    return out;
}

} // namespace gs::sfx
