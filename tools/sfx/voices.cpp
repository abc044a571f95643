/*
 * Renders single notes, adding each into the caller's signal. A voice creates fresh phases and
 * filters, then hands render a lambda that runs once per sample in time order and advances them,
 * so no oscillator state passes between notes. The noise generator is shared, though: a hit that
 * draws from it changes what later hits get, so the order of notes affects the output. A voice's
 * tail must cover its release, or the note would end in a click.
 */
#include "sfx/voices.h"

#include "sfx/dmath.h"

namespace gs::sfx {

namespace {

// Renders `body(t, hz)` for the note's length plus `tail` seconds and mixes it in.
template <class Body>
void render(Signal& out, const NoteOn& note, double tail, Body body) {
    Signal voice(out.rate, note.length + tail);
    const double hz = noteHz(note.note);
    for (std::size_t i = 0; i < voice.size(); ++i)
        voice.s[i] = body(static_cast<double>(i) / out.rate, hz);
    out.mix(voice, note.time, note.velocity);
}

// 1200 cents make an octave: 8 cents is a factor of about 1.0046, or 2 Hz at 440.
double cents(double c) {
    return exp2(c / 1200.0);
}

} // namespace

void bass(Signal& out, const NoteOn& note, Noise&) {
    Phase a, b;
    Filter filter(1.2);
    render(out, note, 0.06, [&, rate = out.rate](double t, double hz) {
        const double tone = 0.7 * saw(a.step(hz, rate)) + 0.5 * square(b.step(hz * 0.5, rate));
        // The cutoff starts at 1580 Hz and falls towards 180, so the note opens bright and
        // darkens.
        filter.run(tone, 180 + 1400 * decay(t, 0.07), rate);
        return filter.low() * adsr(t, 0.004, 0.25, 0.7, note.length, 0.05);
    });
}

void pad(Signal& out, const NoteOn& note, Noise&) {
    Phase a, b, c;
    Filter filter(0.6);
    render(out, note, 0.5, [&, rate = out.rate](double t, double hz) {
        const double tone = saw(a.step(hz * cents(-9), rate)) + saw(b.step(hz, rate)) +
                            saw(c.step(hz * cents(8), rate));
        // Dividing by 3 brings the sum of three saws back within ±1. The cutoff sweeps between 400
        // and 1400 Hz once in four seconds.
        filter.run(tone / 3, 900 + 500 * sine(t * 0.25), rate);
        return filter.low() * adsr(t, 0.35, 0.6, 0.8, note.length, 0.5);
    });
}

void lead(Signal& out, const NoteOn& note, Noise&) {
    Phase p;
    Filter filter(0.9);
    render(out, note, 0.1, [&, rate = out.rate](double t, double hz) {
        // Vibrato waits 0.15 s, then grows over 0.2 s to 0.4 % of the pitch, so short notes stay
        // steady.
        const double depth = t < 0.15 ? 0 : 0.004 * (t - 0.15 < 0.2 ? (t - 0.15) / 0.2 : 1);
        const double tone = square(p.step(hz * (1 + depth * sine(5.5 * t)), rate), 0.3);
        filter.run(tone, 2600 + 1800 * decay(t, 0.05), rate);
        return filter.low() * adsr(t, 0.008, 0.2, 0.65, note.length, 0.08);
    });
}

void bell(Signal& out, const NoteOn& note, Noise&) {
    Phase a, b, c;
    render(out, note, 0.9, [&, rate = out.rate](double t, double hz) {
        const double ring = sine(a.step(hz, rate)) * decay(t, 0.7) +
                            0.35 * sine(b.step(hz * 2.76, rate)) * decay(t, 0.25) +
                            0.15 * sine(c.step(hz * 5.4, rate)) * decay(t, 0.1);
        // With sustain at 1 the decay time of 10 has no effect: adsr supplies just the attack and
        // the release, which ends at length + 0.9, where the buffer does.
        return ring * adsr(t, 0.002, 10, 1, note.length + 0.6, 0.3);
    });
}

void pluck(Signal& out, const NoteOn& note, Noise&) {
    Phase a, b;
    Filter filter(1.0);
    render(out, note, 0.25, [&, rate = out.rate](double t, double hz) {
        const double tone = 0.6 * saw(a.step(hz, rate)) + 0.4 * triangle(b.step(hz * 2, rate));
        filter.run(tone, 600 + 4000 * decay(t, 0.04), rate);
        return filter.low() * decay(t, 0.18) * adsr(t, 0.002, 10, 1, note.length + 0.1, 0.1);
    });
}

void kick(Signal& out, const NoteOn& note, Noise&) {
    Phase p;
    NoteOn hit = note;
    // Copying the note keeps its time and velocity while fixing the length, so the written
    // duration has no effect.
    hit.length = 0.35;
    render(out, hit, 0.02, [&, rate = out.rate](double t, double) {
        const double body = sine(p.step(glide(t, 160, 45, 0.09), rate)) * decay(t, 0.16);
        const double click = t < 0.004 ? 0.5 * (1 - t / 0.004) : 0;
        // The last factor reaches zero at 0.37 s, the buffer's 0.35 + 0.02, so a change to either
        // length means changing these numbers.
        return (body + click) * (t < 0.002 ? t / 0.002 : 1) * (t > 0.3 ? (0.37 - t) / 0.07 : 1);
    });
}

void snare(Signal& out, const NoteOn& note, Noise& noise) {
    Phase p;
    Filter filter(0.8);
    NoteOn hit = note;
    hit.length = 0.25;
    render(out, hit, 0.01, [&, rate = out.rate](double t, double) {
        filter.run(noise.next(), 2400, rate);
        const double rattle = (filter.band() + 0.5 * filter.high()) * decay(t, 0.055);
        const double tone = 0.6 * sine(p.step(glide(t, 240, 180, 0.03), rate)) * decay(t, 0.04);
        // The 0.26 here is likewise the buffer's 0.25 + 0.01.
        return (rattle + tone) * (t < 0.001 ? t / 0.001 : 1) * (t > 0.2 ? (0.26 - t) / 0.06 : 1);
    });
}

namespace {

void hiss(Signal& out, const NoteOn& note, Noise& noise, double tau, double length) {
    Filter filter(0.7);
    NoteOn hit = note;
    hit.length = length;
    render(out, hit, 0.005, [&, rate = out.rate](double t, double) {
        filter.run(noise.next(), 7000, rate);
        // For hat this is 0.085 s, so the closing fade starts at 0.065 s.
        const double end = length + 0.005;
        return filter.high() * decay(t, tau) * (t < 0.001 ? t / 0.001 : 1) *
               (t > end - 0.02 ? (end - t) / 0.02 : 1);
    });
}

} // namespace

void hat(Signal& out, const NoteOn& note, Noise& noise) {
    hiss(out, note, noise, 0.018, 0.08);
}

void openHat(Signal& out, const NoteOn& note, Noise& noise) {
    hiss(out, note, noise, 0.11, 0.35);
}

} // namespace gs::sfx
