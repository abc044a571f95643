// Particle systems: emission over time, lifetime, repeatable randomness and collision
// reports, one per particle.

#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using test::PhysicsScene;

// A hose at the origin spraying straight along +z at 10 m/s, a wall 5 m away.
struct Spray : PhysicsScene {
    // The base class is built first, so box() and world() already work in these initialisers. The
    // wall is 0.2 thick about z = 5, which puts its near face at 4.9.
    GameObject& wall = box("Wall", {0, 0, 5}, {20, 20, 0.2f});
    GameObject& hose = world().createObject("Hose");
    ParticleSystem& ps;
    explicit Spray(float rate = 50, bool collision = true)
        : ps(hose.addComponent<ParticleSystem>()) {
        // One second of emission in a straight line from a single point, so a run makes as many
        // particles as the rate. The 2 s lifetime would carry them 20 m, so none expires before
        // the wall.
        ps.looping = false;
        ps.duration = 1;
        ps.emissionRate = rate;
        ps.lifetime = 2;
        ps.startSpeed = 10;
        ps.angle = 0;
        ps.radius = 0;
        ps.collision = collision;
        probe(wall);
        probe(hose);
    }
};

TEST(Particles, EachParticleThatHitsReportsOnceToBothSides) {
    for (float rate : {50.0f, 500.0f}) {
        SCOPED_TRACE(rate);
        Spray s(rate);
        // Three seconds: one of emission and two of lifetime, so even the last particle is gone by
        // the end. At a rate of 500 ten leave per step, which puts several hits into one step.
        s.steps(150);
        int emitted = static_cast<int>(rate); // one second of emission
        auto wallHits = s.heardBy("Wall", "particle");
        auto hoseHits = s.heardBy("Hose", "particle");
        EXPECT_EQ(static_cast<int>(wallHits.size()), emitted);
        EXPECT_EQ(static_cast<int>(hoseHits.size()), emitted);
        for (const auto& h : wallHits)
            EXPECT_EQ(h.other, "Hose");
        for (const auto& h : hoseHits)
            EXPECT_EQ(h.other, "Wall");
        // 4.9 m at 10 m/s: the first particles arrive in the 25th step after their own.
        EXPECT_EQ(wallHits.front().step - s.stepsOf("Hose", "particle").front(), 0);
        // The 0.49 s of flight are 24.5 steps, so no hit can come before step 25; the range allows
        // for the step in which the first particle left.
        EXPECT_GE(wallHits.front().step, 25);
        EXPECT_LE(wallHits.front().step, 27);
        EXPECT_EQ(s.ps.particleCount(), 0);
        EXPECT_FALSE(s.ps.isPlaying());
    }
}

TEST(Particles, WithoutCollisionParticlesPassAndLiveTheirLifetime) {
    Spray s(50, false);
    // At 1.2 s emission has ended and the oldest particles are about 12 m out, with none yet at
    // the end of its lifetime.
    s.steps(60);
    EXPECT_TRUE(s.heard.empty());
    EXPECT_GT(s.ps.particleCount(), 0);
    bool beyond = false;
    for (const Particle& p : s.ps.particles())
        beyond = beyond || p.position.z > 5.5f;
    EXPECT_TRUE(beyond);
    s.steps(100);
    EXPECT_EQ(s.ps.particleCount(), 0);
}

TEST(Particles, TriggersAndTheSystemsOwnCollidersLetParticlesThrough) {
    Spray s;
    GameObject& zone = s.box("Zone", {0, 0, 2.5f}, {4, 4, 1}, true);
    s.probe(zone);
    // A solid plate on the hose's own object, right in the path.
    auto& plate = s.hose.addComponent<BoxCollider>();
    // The plate spans z = 0.9 to 1.1, so each particle has to cross it, and then the zone from 2
    // to 3, before the wall can count all 50.
    plate.center = {0, 0, 1};
    plate.size = {4, 4, 0.2f};
    s.steps(150);
    EXPECT_TRUE(s.heardBy("Zone").empty());
    EXPECT_EQ(s.heardBy("Wall", "particle").size(), 50u);
}

TEST(Particles, AHitMovingBodyReportsToItsObjectToo) {
    Spray s;
    GameObject& cart = s.world().createObject("Cart");
    cart.transform().setPosition({0, 0, 3});
    auto& rb = s.body(cart, 1, true);
    (void)rb;
    // The collider sits on the child and the body on the parent. The cart hears the hits through
    // its body, while the hose is told of the panel, whose collider was struck.
    GameObject& panel = s.world().createObject("Panel", &cart);
    panel.addComponent<BoxCollider>().size = {4, 4, 0.2f};
    s.probe(cart);
    s.steps(150);
    EXPECT_EQ(s.heardBy("Cart", "particle").size(), 50u);
    EXPECT_EQ(s.heardBy("Cart", "particle").front().other, "Hose");
    EXPECT_EQ(s.heardBy("Hose", "particle").front().other, "Panel");
    EXPECT_TRUE(s.heardBy("Wall").empty());
}

TEST(Particles, LoopingEmissionKeepsRateTimesLifetimeAlive) {
    PhysicsScene s;
    auto& ps = s.world().createObject("Smoke").addComponent<ParticleSystem>();
    ps.emissionRate = 10;
    ps.lifetime = 0.5f;
    for (int step : {100, 101, 103, 250}) {
        // Advances to an absolute step by taking off the steps already run; the half rounds the
        // division. At 0.2 particles per step one is born every five steps, so 101 and 103 also
        // look between births.
        s.steps(step - static_cast<int>(s.world().time().fixedTime() / 0.02 + 0.5));
        EXPECT_EQ(ps.particleCount(), 5) << "step " << step;
    }
    EXPECT_TRUE(ps.isPlaying());
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    // 30 steps are 0.6 s, longer than the 0.5 s lifetime, so nothing born before the stop can
    // remain.
    s.steps(30);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, PlayStopBurstAndDisable) {
    PhysicsScene s;
    GameObject& o = s.world().createObject("Sparks");
    o.setActive(false); // as a scene sets fields before the object wakes
    auto& ps = o.addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.emissionRate = 100;
    o.setActive(true);
    s.steps(5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.emit(7);
    s.steps(1);
    EXPECT_EQ(ps.particleCount(), 7);
    ps.play();
    s.steps(10); // 2 per step
    // The burst is still alive: 7 + 10 * 2 = 27.
    EXPECT_EQ(ps.particleCount(), 27);
    ps.play(); // already emitting: goes on as it was
    s.steps(1);
    EXPECT_EQ(ps.particleCount(), 29);
    ps.setEnabled(false);
    EXPECT_EQ(ps.particleCount(), 0);
    s.steps(3);
    EXPECT_EQ(ps.particleCount(), 0);
    // Enabled again: plays on enable only when asked to.
    ps.playOnAwake = true;
    ps.setEnabled(true);
    s.steps(1);
    // Just the two of this step: disabling cleared the earlier particles.
    EXPECT_EQ(ps.particleCount(), 2);
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    auto run = [](int seed, ParticleShape shape) {
        PhysicsScene s;
        GameObject& o = s.world().createObject("Fountain");
        o.transform().setEulerAngles({-60, 30, 0});
        auto& ps = o.addComponent<ParticleSystem>();
        ps.seed = seed;
        ps.shape = shape;
        ps.angle = 30;
        ps.radius = 0.5f;
        ps.emissionRate = 200;
        ps.gravityModifier = 1;
        s.steps(20);
        // The lambda returns a copy, which it must, since the scene and its particle system end
        // with this call.
        return ps.particles();
    };
    for (ParticleShape shape : {ParticleShape::Cone, ParticleShape::Sphere, ParticleShape::Box}) {
        SCOPED_TRACE(static_cast<int>(shape));
        auto a = run(7, shape), b = run(7, shape), c = run(8, shape);
        // 200 per second over 20 steps of 0.02 s.
        ASSERT_EQ(a.size(), 80u);
        ASSERT_EQ(a.size(), b.size());
        bool same = true, differs = false;
        for (size_t i = 0; i < a.size(); ++i) {
            same = same && a[i].position == b[i].position && a[i].velocity == b[i].velocity;
            differs = differs || !(a[i].position == c[i].position);
        }
        EXPECT_TRUE(same);
        EXPECT_TRUE(differs);
    }
}

TEST(Particles, ShapesEmitWhereTheySay) {
    PhysicsScene s;
    GameObject& o = s.world().createObject("Emitter");
    o.transform().setPosition({1, 2, 3});
    auto& ps = o.addComponent<ParticleSystem>();
    ps.emissionRate = 0;
    ps.startSpeed = 2;
    ps.radius = 0.5f;
    ps.angle = 20;
    ps.boxSize = {2, 4, 6};
    for (ParticleShape shape : {ParticleShape::Cone, ParticleShape::Sphere, ParticleShape::Box}) {
        SCOPED_TRACE(static_cast<int>(shape));
        ps.clear();
        ps.shape = shape;
        ps.emit(200);
        s.steps(1); // emitted at the end of the step, not moved yet
        ASSERT_EQ(ps.particleCount(), 200);
        for (const Particle& p : ps.particles()) {
            // The emitter is moved but not turned, so taking off its position gives local
            // coordinates.
            Vec3 local = p.position - Vec3{1, 2, 3};
            EXPECT_NEAR(length(p.velocity), 2, 1e-4f);
            switch (shape) {
            case ParticleShape::Cone:
                EXPECT_LE(length(local), 0.5f + 1e-5f);
                EXPECT_NEAR(local.z, 0, 1e-6f);
                // The speed is 2, so z / 2 is the cosine of the angle to the axis; at most 20
                // degrees means at least about 0.94.
                EXPECT_GE(p.velocity.z / 2, std::cos(20 * 3.14159265f / 180) - 1e-4f);
                break;
            case ParticleShape::Sphere:
                EXPECT_NEAR(length(local), 0.5f, 1e-4f);
                EXPECT_GT(dot(local, p.velocity), 0);
                break;
            case ParticleShape::Box:
                // The limits are half the box size of (2, 4, 6), as the box is centred on the
                // emitter.
                EXPECT_LE(std::fabs(local.x), 1.0f);
                EXPECT_LE(std::fabs(local.y), 2.0f);
                EXPECT_LE(std::fabs(local.z), 3.0f);
                EXPECT_EQ(p.velocity, (Vec3{0, 0, 2}));
                break;
            }
        }
    }
}

} // namespace
} // namespace gs
