#pragma once
// Music loops from short written patterns: a tempo, a number of bars, and tracks of notes in
// beats, each played by one voice. Notes that ring past the last bar come round at the start.

#include "sfx/voices.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gs::sfx {

struct Beat {
    double beat = 0;   // from the start of the loop
    double length = 1; // beats
    double note = 60;
    double velocity = 1;
};

struct Track {
    Voice voice = nullptr;
    double gain = 1;
    std::vector<Beat> notes;
};

struct Song {
    double bpm = 120;
    int bars = 8; // of four beats
    std::vector<Track> tracks;
};

// A written line of notes, one token per step: "C5" (one step), "Eb4:3" (three steps), "-:2"
// (a rest). Throws std::invalid_argument naming a token it cannot read.
std::vector<Beat> line(std::string_view text, double stepBeats, double startBeat = 0);
// Hits on a grid, repeated `times` after each other: 'x' full, 'o' soft, '.' rest.
std::vector<Beat> hits(std::string_view pattern, double stepBeats, int times);
// Chord tones (MIDI notes) of a name such as "Am", "F", "Bb", "E7" or "Cmaj7", from `octave`.
std::vector<int> chord(std::string_view name, int octave);
// Each chord held for `beatsEach`, one after the other.
std::vector<Beat> held(const std::vector<std::string_view>& chords, double beatsEach, int octave);
// A rhythm over each chord's root: per step '1' root, '5' fifth, '8' octave, '.' rest; the
// pattern repeats for every chord, which lasts `beatsEach`.
std::vector<Beat> bassLine(const std::vector<std::string_view>& chords, double beatsEach,
                           std::string_view pattern, double stepBeats, int octave);
// The chord's tones in the order of the digits ('0' lowest), a step each, repeated per chord.
std::vector<Beat> arpeggio(const std::vector<std::string_view>& chords, double beatsEach,
                           std::string_view pattern, double stepBeats, int octave);

// The loop: exactly `bars` long at `rate`, with the ringing tail folded onto the start.
Signal renderSong(const Song& song, int rate, std::uint64_t seed);

} // namespace gs::sfx
