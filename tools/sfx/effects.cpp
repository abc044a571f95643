/*
 * Synthesises each effect sample by sample from oscillators, filtered noise and decaying
 * envelopes. The helpers at the top build whole signals (a clank, a thump, a burst) that the
 * effects layer with mix at chosen start times, while the jingles hand notes to the instrument
 * voices. Oscillator phases, filters and noise sources carry state from one sample to the next, so
 * the order of calls shapes the sound. Fixed seeds make a rerun repeat the same noise. Levels are
 * only relative here, since renderClip sets the final peak.
 */
#include "sfx/effects.h"

#include "sfx/dmath.h"
#include "sfx/synth.h"
#include "sfx/voices.h"

#include <cstdint>
#include <initializer_list>

namespace gs::sfx {

namespace {

// A signal of `seconds` whose every sample is `body(t)`.
template <class Body>
Signal make(double seconds, Body body) {
    // The body runs exactly once per sample and in time order. The lambdas depend on that, because
    // they advance phases, filters and noise captured by reference.
    Signal out(kEffectRate, seconds);
    for (std::size_t i = 0; i < out.size(); ++i)
        out.s[i] = body(static_cast<double>(i) / kEffectRate);
    return out;
}

// Metal struck: inharmonic partials that die fast, over a burst of noise.
Signal clank(double hz, double length, std::uint64_t seed) {
    // Higher partials are both weaker and shorter: the fourth has a quarter of the first's level
    // and a decay time of 0.03 against 0.12. The top partial is 5.37 times hz, so hz must stay
    // below about 2053 to keep it under half the sample rate (11025 Hz); the highest pitch asked
    // for, in explosion, is 1800.
    Noise noise(seed);
    Phase p[4];
    const double ratios[4] = {1.0, 2.41, 3.93, 5.37};
    Filter filter(1.5);
    return make(length, [&](double t) {
        double ring = 0;
        for (int k = 0; k < 4; ++k)
            ring +=
                sine(p[k].step(hz * ratios[k], kEffectRate)) * decay(t, 0.12 / (k + 1)) / (k + 1);
        filter.run(noise.next(), 3000, kEffectRate);
        return ring + 1.2 * filter.band() * decay(t, 0.012);
    });
}

// A low thump: a sine falling in pitch.
Signal thump(double from, double to, double tau, double length) {
    // The pitch glides over 1.5 times the decay time, so most of the fall happens while the thump
    // is still audible.
    Phase p;
    return make(length, [&](double t) {
        return sine(p.step(glide(t, from, to, tau * 1.5), kEffectRate)) * decay(t, tau);
    });
}

// Noise through a low-pass whose cutoff falls, for blasts and shots.
Signal burst(double fromHz, double toHz, double sweep, double tau, double length,
             std::uint64_t seed) {
    Noise noise(seed);
    Filter filter(0.8);
    return make(length, [&](double t) {
        filter.run(noise.next(), glide(t, fromHz, toHz, sweep), kEffectRate);
        // The 2 ms ramp, about 44 samples, starts the noise from zero so that the attack does not
        // click.
        return filter.low() * decay(t, tau) * (t < 0.002 ? t / 0.002 : 1);
    });
}

// One noise source is shared by the whole list, so reordering the notes can change what each voice
// draws from it.
Signal notes(double seconds, Voice voice, std::initializer_list<NoteOn> list) {
    Signal out(kEffectRate, seconds);
    Noise noise(7);
    for (const NoteOn& n : list)
        voice(out, n, noise);
    return out;
}

} // namespace

Signal transformSound() {
    Phase a, b;
    Filter filter(2.0);
    Signal out = make(1.5, [&](double t) {
        // The cutoff below follows this pitch, from 830 Hz at the start to 1760 Hz at the top, so
        // the whirr brightens as it climbs.
        const double hz = glide(t, 110, 420, 0.9);
        const double wobble = 0.6 + 0.4 * square(18 * t, 0.5);
        const double tone = saw(a.step(hz, kEffectRate)) + 0.5 * saw(b.step(hz * 1.5, kEffectRate));
        filter.run(tone, 500 + hz * 3, kEffectRate);
        const double swell = t < 0.9 ? t / 0.9 : decay(t - 0.9, 0.06);
        return filter.low() * wobble * swell * 0.5;
    });
    out.mix(clank(520, 0.4, 11), 0.3, 0.6);
    out.mix(clank(610, 0.4, 12), 0.62, 0.6);
    // The lock-in lands just after the whirr peaks at 0.9 s and starts to die, which leaves room
    // for this lower clank and the thump under it.
    out.mix(clank(340, 0.6, 13), 0.95, 1.0);
    out.mix(thump(120, 45, 0.12, 0.5), 0.95, 0.9);
    return out;
}

Signal robotGun() {
    Signal out = burst(7000, 600, 0.08, 0.045, 0.3, 21);
    out.mix(thump(180, 55, 0.05, 0.3), 0, 0.9);
    return out;
}

Signal carGun() {
    Phase p;
    Signal out = make(0.22, [&](double t) {
        // The sweep ends at 0.14 s, before the 0.22 s signal does; by then the envelope has mostly
        // died away.
        const double hz = glide(t, 1900, 280, 0.14);
        return square(p.step(hz, kEffectRate), 0.4) * decay(t, 0.05) * 0.6;
    });
    out.mix(burst(5000, 1500, 0.05, 0.012, 0.1, 22), 0, 0.6);
    return out;
}

Signal busGun() {
    Signal out = burst(2500, 180, 0.2, 0.12, 0.7, 23);
    out.mix(thump(95, 32, 0.16, 0.7), 0, 1.2);
    out.mix(burst(6000, 2000, 0.03, 0.01, 0.05, 24), 0, 0.5);
    return out;
}

Signal powerA() {
    Phase a, b;
    Signal out = make(0.7, [&](double t) {
        const double hz = glide(t, 200, 1300, 0.6);
        // The argument is in cycles, 8t + 30t², so the tremolo rate is its slope, 8 + 60t: 8 Hz at
        // the start and 44 Hz when the charge peaks at 0.6 s.
        const double tremolo = 0.6 + 0.4 * sine(t * (8 + 30 * t));
        const double tone =
            sine(a.step(hz, kEffectRate)) + 0.3 * saw(b.step(hz * 1.01, kEffectRate));
        return tone * tremolo * (t / 0.6 < 1 ? t / 0.6 : decay(t - 0.6, 0.02)) * 0.5;
    });
    Signal blast = burst(6000, 300, 0.4, 0.2, 0.8, 31);
    blast.mix(thump(140, 40, 0.15, 0.6), 0, 0.9);
    Signal all(kEffectRate, 1.4);
    all.mix(out, 0);
    // The blast starts where the charge peaks, and its 0.8 s exactly fill the 1.4 s signal. Moving
    // one of these times means changing the others, including the 0.6 in the envelope above.
    all.mix(blast, 0.6);
    return all;
}

Signal powerB() {
    Phase a, b;
    Filter filter(0.7);
    Noise noise(32);
    return make(1.3, [&](double t) {
        // Three layers share one 10 ms attack: a sub-bass fall, noise whose cutoff closes over a
        // second, and a short sweep from above.
        const double sub = sine(a.step(glide(t, 90, 28, 0.8), kEffectRate)) * decay(t, 0.35);
        filter.run(noise.next(), glide(t, 1800, 120, 1.0), kEffectRate);
        const double rumble = filter.low() * decay(t, 0.3) * 1.5;
        const double sweep = sine(b.step(glide(t, 2400, 300, 0.5), kEffectRate)) * decay(t, 0.12);
        return (sub + rumble + 0.3 * sweep) * (t < 0.01 ? t / 0.01 : 1);
    });
}

Signal spell() {
    Signal out(kEffectRate, 1.6);
    const double tones[] = {76, 79, 83, 86, 88, 91}; // E5 G5 B5 D6 E6 G6
    Noise noise(41);
    for (int i = 0; i < 6; ++i) {
        bell(out, {0.07 * i, 0.1, tones[i], 0.5}, noise);
        // The echo is 0.1 semitone sharp, so it beats gently against the first bell where they
        // overlap.
        bell(out, {0.07 * i + 0.18, 0.1, tones[i] + 0.1, 0.2}, noise); // a quieter echo
    }
    Filter filter(0.5);
    Signal air = make(1.2, [&](double t) {
        filter.run(noise.next(), 6000, kEffectRate);
        // t / 2.4 covers half a cycle in 1.2 s, so the air rises from zero and returns to zero
        // without a separate fade.
        return filter.high() * sine(t / 2.4) * 0.15;
    });
    out.mix(air, 0);
    return out;
}

Signal fireBall() {
    Noise noise(51), sparks(52);
    Filter filter(1.4);
    return make(1.0, [&](double t) {
        filter.run(noise.next(), 300 + 1500 * sine(t / 2.0), kEffectRate);
        const double swell = sine(t / 2.0); // rises and falls over the second
        // A spark takes a second draw for its size, so the threshold also decides how far the
        // sparks sequence advances.
        const double crackle = sparks.next() > 0.995 ? sparks.next() : 0;
        return (filter.band() * 1.5 + crackle * 0.6) * swell * (t < 0.005 ? t / 0.005 : 1);
    });
}

Signal explosion() {
    Signal out = burst(5000, 120, 0.8, 0.35, 1.8, 61);
    out.mix(thump(75, 28, 0.25, 1.0), 0, 1.3);
    Noise debris(62);
    for (int i = 0; i < 12; ++i) {
        const double at = 0.15 + debris.between(0, 0.9);
        // Later debris is quieter: a piece at 0.15 s gets 0.076 and one at 1.05 s only 0.004. The
        // factor stays positive only while the latest start is below 1.1 s.
        out.mix(clank(debris.between(700, 1800), 0.12, 63 + i), at, 0.08 * (1.1 - at));
    }
    return out;
}

Signal hit() {
    Signal out = thump(230, 80, 0.035, 0.18);
    Signal snap = burst(3500, 900, 0.03, 0.015, 0.08, 71);
    out.mix(snap, 0, 0.8);
    return out;
}

Signal pickUp() {
    return notes(0.4, pluck, {{0, 0.07, 79, 0.8}, {0.08, 0.2, 86, 0.9}, {0.08, 0.2, 91, 0.4}});
}

Signal coin() {
    Phase p;
    return make(0.55, [&](double t) {
        // One phase runs through both notes, so the pitch changes without restarting the wave.
        const double hz = t < 0.07 ? noteHz(83) : noteHz(88); // B5 then E6
        const double env = t < 0.07 ? 1 : decay(t - 0.07, 0.14);
        return square(p.step(hz, kEffectRate), 0.25) * env * (t < 0.002 ? t / 0.002 : 1) * 0.5;
    });
}

Signal winJingle() {
    Signal out = notes(
        2.4, lead,
        {{0, 0.12, 72, 0.8}, {0.14, 0.12, 76, 0.8}, {0.28, 0.12, 79, 0.8}, {0.42, 0.9, 84, 1.0}});
    Noise noise(81);
    // The C major chord, bass and bell all enter at 0.42 s together with the lead's last note;
    // shift them as a group.
    for (double tone : {60.0, 64.0, 67.0, 72.0})
        pad(out, {0.42, 1.0, tone, 0.4}, noise);
    bass(out, {0.42, 1.0, 48, 0.8}, noise);
    bell(out, {0.42, 0.5, 88, 0.3}, noise);
    return out;
}

Signal failJingle() {
    Signal out =
        notes(2.6, lead,
              {{0, 0.3, 67, 0.8}, {0.35, 0.3, 66, 0.8}, {0.7, 0.3, 65, 0.8}, {1.05, 1.0, 64, 0.9}});
    Noise noise(91);
    // E, G and B flat form a diminished chord, which leaves the ending unresolved under the lead's
    // final E.
    for (double tone : {52.0, 55.0, 58.0})
        pad(out, {1.05, 1.0, tone, 0.35}, noise);
    bass(out, {1.05, 1.0, 40, 0.8}, noise);
    return out;
}

Signal click() {
    Phase p;
    Noise noise(101);
    return make(0.06, [&](double t) {
        return (sine(p.step(1700, kEffectRate)) * decay(t, 0.008) +
                0.4 * noise.next() * decay(t, 0.002)) *
               (t < 0.0005 ? t / 0.0005 : 1);
    });
}

Signal tick() {
    Phase p;
    return make(0.04, [&](double t) {
        return sine(p.step(2600, kEffectRate)) * decay(t, 0.004) * 0.6 *
               (t < 0.0005 ? t / 0.0005 : 1);
    });
}

Signal splash() {
    Noise noise(111);
    Filter filter(0.9);
    Signal out = make(1.0, [&](double t) {
        filter.run(noise.next(), glide(t, 2500, 500, 0.5), kEffectRate);
        return (filter.band() + 0.4 * filter.high()) * decay(t, 0.18) * (t < 0.012 ? t / 0.012 : 1);
    });
    Noise bubbles(112);
    for (int i = 0; i < 9; ++i) {
        // Each bubble rises in pitch by 30% over its 50 ms, for example from 1000 to 1300 Hz. The
        // pitch is drawn before the start time, so swapping the draws gives a different splash.
        const double base = bubbles.between(500, 1400);
        Phase p;
        Signal bubble = make(0.05, [&](double t) {
            return sine(p.step(base * (1 + 6 * t), kEffectRate)) * decay(t, 0.012) *
                   (t < 0.002 ? t / 0.002 : 1);
        });
        out.mix(bubble, 0.12 + bubbles.between(0, 0.6), 0.25);
    }
    return out;
}

Signal engineLoop() {
    // Every part repeats a whole number of times in the 2-second loop; the noise is crossfaded.
    const double rpmHz = 30; // firing rate of the idle
    Phase p[8];
    Noise noise(121);
    Filter filter(0.8), rough(0.7);
    Signal out = make(2.1, [&](double t) {
        double tone = 0;
        for (int k = 0; k < 8; ++k)
            tone += sine(p[k].step(rpmHz * (k + 1), kEffectRate)) / (k + 1);
        const double pulse = 0.65 + 0.35 * sine(rpmHz / 2 * t); // uneven cylinders
        filter.run(tone * pulse, 700, kEffectRate);
        rough.run(noise.next(), 400, kEffectRate);
        return filter.low() + 0.25 * rough.low();
    });
    // The extra 0.1 s rendered past the 2 s loop is the material for this crossfade, so the 2.1 s
    // above must equal their sum.
    crossfadeLoop(out, out.at(2.0), out.at(0.1));
    return out;
}

} // namespace gs::sfx
