// Effects as particles: each style's look over its life, the bursts that end, and the same age
// giving the same particles.

#include "render/effects.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace gs::render {
namespace {

// Blue is far above red here, and the shell test depends on that gap to see the tint in a result.
const Rgba kTint{0.2f, 0.9f, 1, 1};

// The effect sits at the origin, so the length of a billboard's position is its distance from the
// centre. Each call fills a fresh vector, so the result holds one age only.
std::vector<Billboard> at(EffectStyle style, float age, float scale = 2) {
    std::vector<Billboard> out;
    effectBillboards(style, age, {0, 0, 0}, scale, kTint, out);
    return out;
}

// Measures to the billboards' centres and ignores their size. An empty list gives 0.
float farthest(const std::vector<Billboard>& spots) {
    float r = 0;
    for (const Billboard& b : spots)
        r = std::max(r, length(b.position));
    return r;
}

TEST(Effects, NamesAreTheSixStyles) {
    for (const char* name : {"fire", "smoke", "sparks", "blast", "shell", "splash"})
        EXPECT_TRUE(effectStyleFromName(name)) << name;
    EXPECT_FALSE(effectStyleFromName("Fire"));
    EXPECT_FALSE(effectStyleFromName(""));
}

TEST(Effects, BurstsEndAndLastingEffectsKeepGoing) {
    struct Case {
        EffectStyle style;
        float over; // seconds after which nothing is left; 0 for effects that last
    };
    for (Case c : {Case{EffectStyle::Blast, 2.0f}, Case{EffectStyle::Shell, 0.7f},
                   Case{EffectStyle::Splash, 1.3f}, Case{EffectStyle::Fire, 0},
                   Case{EffectStyle::Smoke, 0}, Case{EffectStyle::Sparks, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_FALSE(at(c.style, 0.05f).empty());
        // A burst must be empty exactly at its end time, not merely some time after it. A lasting
        // effect is sampled at 30 seconds instead, far past the longest burst.
        if (c.over > 0)
            EXPECT_TRUE(at(c.style, c.over).empty());
        else
            EXPECT_FALSE(at(c.style, 30).empty());
        // Two separate calls at one age must agree in count, order, position and colour. The
        // comparison has no tolerance, so random state carried from one call to the next would
        // fail it.
        std::vector<Billboard> a = at(c.style, 0.21f), b = at(c.style, 0.21f);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].position, b[i].position);
            EXPECT_EQ(a[i].colour, b[i].colour);
        }
    }
}

TEST(Effects, ABlastFlashesThenThrowsItsPiecesOutAndLeavesSmoke) {
    std::vector<Billboard> flash = at(EffectStyle::Blast, 0.02f);
    auto biggest = std::max_element(flash.begin(), flash.end(),
                                    [](auto& a, auto& b) { return a.size < b.size; });
    EXPECT_TRUE(biggest->additive);
    // The tint's own channels add up to 0.2 + 0.9 + 1 = 2.1, so a flash drawn in the plain tint
    // would not reach 2.5.
    EXPECT_GT(biggest->colour.r + biggest->colour.g + biggest->colour.b, 2.5f) << "a white flash";
    EXPECT_GT(farthest(at(EffectStyle::Blast, 0.4f)), farthest(at(EffectStyle::Blast, 0.1f)));
    std::vector<Billboard> late = at(EffectStyle::Blast, 1.2f);
    ASSERT_FALSE(late.empty());
    for (const Billboard& b : late)
        EXPECT_FALSE(b.additive) << "only smoke and debris are left";
}

TEST(Effects, TheShellHoldsInItsTintThenBursts) {
    std::vector<Billboard> held = at(EffectStyle::Shell, 0.1f),
                           bursting = at(EffectStyle::Shell, 0.5f);
    ASSERT_FALSE(held.empty());
    EXPECT_GT(farthest(bursting), farthest(held) * 1.4f);
    // Age 0.5 is still before the shell's end at 0.7, so there are billboards left to compare,
    // already more transparent than while it held.
    EXPECT_LT(bursting[0].colour.a, held[0].colour.a);
    EXPECT_GT(held[0].colour.b, held[0].colour.r) << "coloured by the tint";
}

TEST(Effects, ParticlesOfASystemChangeColourAndSizeOverTheirLife) {
    struct Case {
        EffectStyle style;
        bool grows;
    };
    for (Case c : {Case{EffectStyle::Fire, true}, Case{EffectStyle::Smoke, true},
                   Case{EffectStyle::Sparks, false}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // The third argument is the particle's place in its life, from 0 when new to 1 at its end.
        Billboard young = styledParticle(c.style, {}, 0, 1, kTint);
        Billboard old = styledParticle(c.style, {}, 1, 1, kTint);
        EXPECT_GT(young.colour.a, 0.4f);
        EXPECT_LT(old.colour.a, 0.05f) << "faded out at the end";
        // Compares two truth values: fire and smoke must end larger than they began, while sparks
        // may shrink or keep their size.
        EXPECT_EQ(old.size > young.size, c.grows);
    }
    Billboard flame = styledParticle(EffectStyle::Fire, {}, 0, 1, kTint);
    Billboard ember = styledParticle(EffectStyle::Fire, {}, 0.6f, 1, kTint);
    EXPECT_GT(flame.colour.g, ember.colour.g) << "yellow turns red";
    EXPECT_TRUE(flame.additive);
}

} // namespace
} // namespace gs::render
