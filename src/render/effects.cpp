/*
 * Computes the particles of six effect styles without storing any: position, size and colour are
 * worked out afresh from the effect's age and a hash of the particle's index. effectBillboards
 * picks the generator for a style, which appends to the caller's list; blast and splash combine
 * several. Fire, smoke and sparks wrap their age and loop without end, while blast, shell and
 * splash stop adding particles once their phases have passed. styledParticle is a separate path,
 * for one particle whose position and life the caller supplies.
 */
#include "render/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace gs::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A steady pseudo-random number in [0, 1) for particle `i`, stream `k`.
float hash(int i, int k) {
    std::uint32_t x =
        static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(k) * 19349663u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // A float holds 24 bits exactly, so dividing the low 24 bits by 2^24 cannot round up to 1.
    return static_cast<float>(x & 0xffffffu) / 16777216.0f;
}

// Unit vector spread evenly over the sphere: a uniform height with a uniform angle gives equal
// areas equal chances. The max keeps rounding from putting a negative under the root.
Vec3 direction(int i) {
    float z = hash(i, 1) * 2 - 1, a = hash(i, 2) * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Colour through a list of stops spread evenly over life.
Rgba curve(std::initializer_list<Rgba> stops, float life) {
    // Needs at least two stops, or size() - 2 would wrap. With three stops, life 0.75 gives at
    // 1.5, halfway from the second to the third; life 1 gives at 2, and the cap on i makes that
    // the full end of the last segment.
    std::vector<Rgba> s(stops);
    float at = std::clamp(life, 0.0f, 1.0f) * static_cast<float>(s.size() - 1);
    auto i = std::min(static_cast<std::size_t>(at), s.size() - 2);
    return mix(s[i], s[i + 1], at - static_cast<float>(i));
}

const Rgba kWhite{1, 1, 0.95f, 1}, kYellow{1, 0.85f, 0.3f, 0.9f}, kOrange{1, 0.45f, 0.1f, 0.8f},
    kRed{0.9f, 0.15f, 0.05f, 0.5f}, kSmoke{0.35f, 0.35f, 0.35f, 0.55f}, kGone{0.3f, 0.3f, 0.3f, 0};

void fire(float age, Vec3 o, float s, std::vector<Billboard>& out) {
    constexpr int kCount = 24;
    for (int i = 0; i < kCount; ++i) {
        float period = 0.8f + 0.4f * hash(i, 3);
        // Each particle has its own period (0.8 to 1.2 s) and starting phase, so they do not rise
        // in step.
        float life = std::fmod(age / period + hash(i, 4), 1.0f);
        Vec3 drift{(hash(i, 5) - 0.5f) * 0.5f * s, (0.3f + life * 1.6f) * s,
                   (hash(i, 6) - 0.5f) * 0.5f * s};
        // Swells from 0.35 s to 0.8 s at life 0.42, then shrinks back by life 0.83 and stays
        // there.
        float size = s * (0.35f + 0.45f * std::sin(kPi * std::min(life * 1.2f, 1.0f)));
        // The first 60% of life is glowing flame and the rest blended smoke, each stretched over
        // its own curve: life 0.3 is halfway through the flame, exactly kOrange.
        bool flame = life < 0.6f;
        Rgba c = flame ? curve({kYellow, kOrange, kRed}, life / 0.6f)
                       : curve({kSmoke, kGone}, (life - 0.6f) / 0.4f);
        out.push_back({o + drift, size, c, flame});
    }
}

void smoke(float age, Vec3 o, float s, Rgba tint, std::vector<Billboard>& out, int count,
           float rise) {
    for (int i = 0; i < count; ++i) {
        float period = 1.6f + hash(i, 3);
        float life = std::fmod(age / period + hash(i, 4), 1.0f);
        Vec3 drift{(hash(i, 5) - 0.5f) * s, life * rise * s, (hash(i, 6) - 0.5f) * s};
        // kGone has alpha 0, so a puff has faded out when its life wraps and it jumps back to the
        // base.
        Rgba c = curve({mix(kSmoke, tint, 0.3f), kGone}, life);
        out.push_back({o + drift, s * (0.5f + life), c, false});
    }
}

// Ballistic bits thrown out at `age`; `lifetime` seconds each.
void burst(float age, Vec3 o, float s, int count, float speed, float lifetime, float size,
           std::initializer_list<Rgba> colours, bool additive, std::vector<Billboard>& out) {
    for (int i = 0; i < count; ++i) {
        // Lifetimes vary from 0.7 to 1.3 times the nominal one, so the bits vanish one by one.
        float life = age / (lifetime * (0.7f + 0.6f * hash(i, 7)));
        if (life >= 1) continue;
        Vec3 v = direction(i) * (speed * s * (0.5f + hash(i, 8)));
        // Folds downward throws upward and adds lift: at speed 4 and scale 1, every bit starts
        // with at least 1.2 m/s up.
        v.y = std::fabs(v.y) + speed * s * 0.3f;
        // Half of 9.8 m/s² times age squared; the fall does not grow with the effect's scale.
        Vec3 at = o + v * age + Vec3{0, -4.9f * age * age, 0};
        out.push_back({at, size * s * (1 - 0.5f * life), curve(colours, life), additive});
    }
}

// Sparks thrown out one after another, each on its own short cycle, so some always fly.
void sparks(float age, Vec3 o, float s, std::vector<Billboard>& out) {
    constexpr int kCount = 24;
    constexpr float kLife = 0.45f;
    for (int i = 0; i < kCount; ++i) {
        // The phase offset staggers the throws. Direction and speed depend on the index alone, so
        // a spark repeats the same path each cycle.
        float t = std::fmod(age + hash(i, 9) * kLife, kLife);
        Vec3 v = direction(i) * (5.0f * s * (0.5f + hash(i, 8)));
        v.y = std::fabs(v.y) + 1.5f * s;
        Vec3 at = o + v * t + Vec3{0, -4.9f * t * t, 0};
        out.push_back(
            {at, 0.06f * s * (1 - t / kLife * 0.5f), curve({kWhite, kOrange}, t / kLife), true});
    }
}

void blast(float age, Vec3 o, float s, Rgba tint, std::vector<Billboard>& out) {
    // The flash, the ring and the smoke below each run on their own clock, t going from 0 to 1
    // over that phase, and all end at alpha 0 so that dropping them is not seen.
    if (age < 0.18f) {
        float t = age / 0.18f;
        out.push_back({o + Vec3{0, s * 0.5f, 0}, s * (1.2f + 1.5f * t),
                       mix({1, 1, 0.9f, 1}, {1, 0.7f, 0.2f, 0}, t), true});
    }
    if (age < 0.45f) {
        float t = age / 0.45f;
        constexpr int kRing = 20;
        for (int i = 0; i < kRing; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / kRing;
            Vec3 at = o + Vec3{std::cos(a) * s * 1.6f * t, s * 0.3f, std::sin(a) * s * 1.6f * t};
            out.push_back({at, s * 0.45f, mix(mix(kOrange, tint, 0.3f), {1, 0.3f, 0, 0}, t), true});
        }
    }
    burst(age, o, s, 14, 4.0f, 1.0f, 0.12f, {{0.25f, 0.22f, 0.2f, 1}, {0.15f, 0.15f, 0.15f, 0.8f}},
          false, out);
    burst(age, o, s, 16, 6.0f, 0.45f, 0.07f, {kWhite, kOrange}, true, out);
    if (age < 1.8f) {
        float t = age / 1.8f;
        for (int i = 0; i < 8; ++i) {
            // Indices from 40 up differ from those of the debris and sparks, so the puffs do not
            // follow their directions.
            Vec3 d = direction(i + 40);
            d.y = std::fabs(d.y);
            out.push_back({o + d * (s * 0.6f * (0.3f + t)) + Vec3{0, s * 0.5f * t, 0},
                           s * (0.6f + 0.8f * t), curve({kSmoke, kGone}, t), false});
        }
    }
}

void shell(float age, Vec3 o, float s, Rgba tint, std::vector<Billboard>& out) {
    constexpr float kHold = 0.3f, kBurst = 0.35f;
    if (age >= kHold + kBurst) return;
    Rgba bright = mix(tint, kWhite, 0.35f);
    // The mix blended alpha as well, so it is set again here.
    bright.a = 0.9f;
    float radius = s * 0.5f, fade = 0;
    if (age > kHold) {
        float t = (age - kHold) / kBurst;
        // Once the hold is over the radius grows from 0.5 s to 1.25 s while fade takes alpha to 0.
        radius *= 1 + 1.5f * t;
        fade = t;
    }
    constexpr int kCount = 48;
    for (int i = 0; i < kCount; ++i) {
        Vec3 at = o + direction(i) * radius;
        Rgba c = mix(bright, Rgba{tint.r, tint.g, tint.b, 0}, fade);
        out.push_back({at, s * 0.28f, c, true});
    }
}

} // namespace

std::optional<EffectStyle> effectStyleFromName(std::string_view name) {
    if (name == "fire") return EffectStyle::Fire;
    if (name == "smoke") return EffectStyle::Smoke;
    if (name == "sparks") return EffectStyle::Sparks;
    if (name == "blast") return EffectStyle::Blast;
    if (name == "shell") return EffectStyle::Shell;
    if (name == "splash") return EffectStyle::Splash;
    return std::nullopt;
}

void effectBillboards(EffectStyle style, float age, Vec3 origin, float scale, Rgba tint,
                      std::vector<Billboard>& out) {
    // A negative age would make fmod return a negative life.
    age = std::max(age, 0.0f);
    switch (style) {
    case EffectStyle::Fire:
        fire(age, origin, scale, out);
        break;
    case EffectStyle::Smoke:
        smoke(age, origin, scale, {0.35f, 0.35f, 0.35f, 1}, out, 16, 2.0f);
        break;
    case EffectStyle::Sparks:
        sparks(age, origin, scale, out);
        break;
    case EffectStyle::Blast:
        blast(age, origin, scale, tint, out);
        break;
    case EffectStyle::Shell:
        shell(age, origin, scale, tint, out);
        break;
    case EffectStyle::Splash: {
        Rgba drop{tint.r, tint.g, tint.b, 0.9f};
        burst(age, origin, scale, 18, 3.0f, 0.7f, 0.12f, {drop, Rgba{tint.r, tint.g, tint.b, 0}},
              false, out);
        // The smoke loops by itself, so this limit is what ends the mist.
        if (age < 1.2f) smoke(age, origin, scale * 0.6f, tint, out, 6, 0.6f);
        break;
    }
    }
}

Billboard styledParticle(EffectStyle style, Vec3 position, float life, float scale, Rgba tint) {
    life = std::clamp(life, 0.0f, 1.0f);
    switch (style) {
    case EffectStyle::Fire:
        // Additive until life 0.7, just after the curve passes kRed at two thirds, then blended as
        // it fades to grey.
        return {position, scale * (0.6f + 0.6f * life),
                curve({kYellow, kOrange, kRed, kGone}, life), life < 0.7f};
    case EffectStyle::Smoke:
        return {position, scale * (0.5f + life), curve({kSmoke, kGone}, life), false};
    case EffectStyle::Sparks:
    case EffectStyle::Blast:
        return {position, scale * 0.4f * (1 - 0.5f * life),
                curve({kWhite, kOrange, {1, 0.3f, 0, 0}}, life), true};
    case EffectStyle::Shell:
        return {position, scale * 0.5f, mix(tint, Rgba{tint.r, tint.g, tint.b, 0}, life), true};
    case EffectStyle::Splash:
        return {position, scale * 0.5f, mix(tint, Rgba{tint.r, tint.g, tint.b, 0}, life), false};
    }
    return {position, scale, tint, false};
}

} // namespace gs::render
