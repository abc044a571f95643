/*
 * Writes songs out as data: each function lists eight chords, derives the pad and bass tracks from
 * them, then adds a melody and drum patterns. The parts are written to fill the same 32 beats,
 * eight bars of four, so a change to the number of chords or the length of a melody has to be
 * matched in the other tracks.
 */
#include "sfx/songs.h"

namespace gs::sfx {

namespace {

// Step lengths in beats: sixteen sixteenths or eight eighths fill a bar.
constexpr double kSixteenth = 0.25;
constexpr double kEighth = 0.5;

} // namespace

Song menuSong() {
    const std::vector<std::string_view> chords = {"Cmaj7", "G", "Am7", "F", "Cmaj7", "G", "F", "G"};
    Song song{90, 8, {}};
    song.tracks.push_back({pad, 0.16, held(chords, 4, 4)});
    // Eight pattern steps of half a beat cover the four beats of one chord.
    song.tracks.push_back({bass, 0.42, bassLine(chords, 4, "1..5.8..", kEighth, 2)});
    // A note without a number lasts one step, so the first bar is 2 + 2 + 3 + 1 = 8 eighths, the
    // dash being a rest. The literals join into one string, so the space ending a piece keeps
    // neighbouring notes apart.
    song.tracks.push_back({bell, 0.30,
                           line("E5:2 G5:2 B5:3 -   D5:2 G5:2 B4:4  C5:2 E5:2 A5:3 G5 "
                                "F5:2 E5:2 C5:4     E5:2 G5:2 C6:3 B5 D6:2 B5:2 G5:4 "
                                "A5:2 G5:2 F5:2 E5:2 D5:4 -:4",
                                kEighth)});
    song.tracks.push_back({kick, 0.55, hits("x.....x.x.......", kSixteenth, 8)});
    song.tracks.push_back({snare, 0.22, hits("....o.......o...", kSixteenth, 8)});
    song.tracks.push_back({hat, 0.10, hits("o.o.o.o.o.o.o.oo", kSixteenth, 8)});
    return song;
}

Song levelSong() {
    // The closing A major chord is the dominant of D minor, so the end of the loop pulls back to
    // its first chord.
    const std::vector<std::string_view> chords = {"Dm", "Bb", "F", "C", "Dm", "Bb", "Gm", "A"};
    Song song{112, 8, {}};
    song.tracks.push_back({pad, 0.11, held(chords, 4, 4)});
    song.tracks.push_back({bass, 0.45, bassLine(chords, 4, "1.1.8.1.1.1.5.8.", kSixteenth, 2)});
    song.tracks.push_back({lead, 0.20,
                           line("D5:2 F5 A5 G5:2 F5:2  F5:2 D5:2 -:2 Bb4:2 "
                                "C5:2 F5 A5 C6:2 A5:2  G5:3 E5 C5:4 "
                                "D5:2 F5 A5 D6:2 C6:2  Bb5:2 A5:2 F5:2 D5:2 "
                                "G5:2 Bb5 A5 G5:2 F5:2 E5:2 C#5:2 A4:4",
                                kEighth)});
    song.tracks.push_back({kick, 0.8, hits("x.....x.x...x...", kSixteenth, 8)});
    song.tracks.push_back({snare, 0.45, hits("....x.......x..o", kSixteenth, 8)});
    song.tracks.push_back({hat, 0.14, hits("xoxoxoxoxoxoxoxo", kSixteenth, 8)});
    return song;
}

Song raceSong() {
    const std::vector<std::string_view> chords = {"Em", "C", "G", "D", "Em", "C", "Am", "B7"};
    Song song{128, 8, {}};
    song.tracks.push_back({pad, 0.08, held(chords, 4, 4)});
    song.tracks.push_back({bass, 0.42, bassLine(chords, 4, "1818181815851818", kSixteenth, 2)});
    song.tracks.push_back({pluck, 0.16, arpeggio(chords, 4, "01230123", kSixteenth, 4)});
    song.tracks.push_back({lead, 0.20,
                           line("E5:2 G5:2 B5:2 A5 G5  E5:2 G5:2 C6:3 B5 "
                                "D6:2 B5:2 G5:2 A5 B5  A5:3 F#5 D5:4 "
                                "E5 E5 G5:2 B5:2 E6:2  D6:2 C6:2 B5:2 G5:2 "
                                "A5:2 C6:2 E6:2 D6 C6  B5:2 A5:2 F#5:2 D#5:2",
                                kEighth)});
    song.tracks.push_back({kick, 0.85, hits("x...x...x...x...", kSixteenth, 8)});
    song.tracks.push_back({snare, 0.45, hits("....x.......x..o", kSixteenth, 8)});
    song.tracks.push_back({hat, 0.12, hits("xoxoxoxoxoxoxoxo", kSixteenth, 8)});
    // Steps 2, 6, 10 and 14 fall midway between the kicks on 0, 4, 8 and 12.
    song.tracks.push_back({openHat, 0.10, hits("..x...x...x...x.", kSixteenth, 8)});
    return song;
}

} // namespace gs::sfx
