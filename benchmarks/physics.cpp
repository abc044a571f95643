// Physics costs beside their baselines:
// - 200 fixed steps of a yard with 500 falling boxes and 200 trigger volumes, through the
//   PhysicsSystem (sync from the Transforms, Bullet, write back, pair tracking, dispatch),
//   against the same Bullet world built and stepped by hand with no callbacks;
// - handing out 1,000 trigger events (two callbacks each) against the 2,000 direct calls.

#include "platform/physics.h"

#include "platform/application.h"
#include "runtime/physics/events.h"
#include "runtime/physics/physics_system.h"
#include "services/memory_prefs.h"
#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace gs {
namespace {

// The yard pair of benchmarks builds one layout twice from the same position functions and size
// constants, as game objects and as bare Bullet objects. Each iteration sets the yard up and takes
// one step off the clock, then times the next 200. The dispatch pair shares one set of receivers
// and times event delivery against calling their handlers directly. A change to the layout, step
// length or warm-up on one side has to be made on the other too, or the ratio compares different
// work.
constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr int kSteps = 200; // four seconds: the fall, the landing and the settling
constexpr float kStep = 0.02f;

// Twenty rows of 25 boxes, 1.5 apart, so no two 0.5 boxes touch at the start. The row and i % 3
// vary the height, which spreads the landings over time. Box 499 is column 24, row 19, remainder
// 1: x 18, y 1 + 5.7 + 0.7 = 7.4, z 13.5.
Vec3 bodyPosition(int i) {
    return {(i % 25) * 1.5f - 18, 1 + (i / 25) * 0.3f + (i % 3) * 0.7f, (i / 25) * 1.5f - 15};
}
// Ten rows of 20 volumes. They are 2 high and centred at y 1, so they stand on the ground from 0
// to 2 and the boxes fall into them. Volume 199 is column 19, row 9: x 17.15, z 12.
Vec3 triggerPosition(int i) {
    return {(i % 20) * 1.85f - 18, 1, (i / 20) * 3.0f - 15};
}
const Vec3 kBodySize{0.5f, 0.5f, 0.5f};
const Vec3 kTriggerSize{1.5f, 2, 2.5f};
const Vec3 kGroundSize{100, 1, 100};

std::unique_ptr<Application> makeApp() {
    ApplicationConfig config;
    config.prefs = std::make_unique<MemoryPrefs>();
    return std::make_unique<Application>(std::move(config));
}

void buildYard(World& world) {
    GameObject& ground = world.createObject("Ground");
    // The ground is 1 thick, so its centre at -0.5 puts the top face at y 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = kGroundSize;
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& o = world.createObject("Trigger");
        o.transform().setPosition(triggerPosition(i));
        auto& c = o.addComponent<BoxCollider>();
        c.size = kTriggerSize;
        c.isTrigger = true;
    }
    for (int i = 0; i < kBodies; ++i) {
        GameObject& o = world.createObject("Box");
        o.transform().setPosition(bodyPosition(i));
        o.addComponent<BoxCollider>().size = kBodySize;
        o.addComponent<Rigidbody>().angularDrag = 0; // as in the bare world
    }
}

void BM_YardThroughPhysicsSystem(benchmark::State& state) {
    for (auto _ : state) {
        // Stepping moves the boxes for good, so each iteration needs a new yard, built off the
        // clock.
        state.PauseTiming();
        auto app = makeApp();
        buildYard(app->world());
        PhysicsSystem& physics = PhysicsSystem::of(app->world());
        physics.fixedStep(kStep); // builds the Bullet objects, as a scene load would
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s)
            physics.fixedStep(kStep);
        state.PauseTiming();
        // Destroyed while the clock is stopped; at the end of the scope it would be timed.
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_YardThroughPhysicsSystem)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same yard in a bare Bullet world: same broadphase, solver, shapes and settings (static
// objects asleep, their boxes not recomputed), trigger volumes as objects without contact
// response, nothing read or written around the steps.
struct BareYard {
    // Members are destroyed in reverse order. The world keeps pointers to the four parts above it,
    // and the objects keep pointers to the shapes, so each has to be declared after what it uses.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // btBoxShape takes half extents: a box 0.5 wide becomes 0.25 to each side of its centre.
    btBoxShape groundShape{btVector3(kGroundSize.x, kGroundSize.y, kGroundSize.z) * 0.5f};
    btBoxShape triggerShape{btVector3(kTriggerSize.x, kTriggerSize.y, kTriggerSize.z) * 0.5f};
    btBoxShape bodyShape{btVector3(kBodySize.x, kBodySize.y, kBodySize.z) * 0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareYard() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        auto addStatic = [&](btCollisionShape& shape, Vec3 at, bool trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->setActivationState(ISLAND_SLEEPING);
            // The mask is everything except static objects. The ground and the volumes touch at y
            // 0, and this keeps them from forming pairs with each other.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^
                                         btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        };
        addStatic(groundShape, {0, -0.5f, 0}, false);
        for (int i = 0; i < kTriggers; ++i)
            addStatic(triggerShape, triggerPosition(i), true);
        btVector3 inertia;
        bodyShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBodies; ++i) {
            Vec3 p = bodyPosition(i);
            // With a null motion state Bullet starts the body from m_startWorldTransform and has
            // no pose to write out after a step.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &bodyShape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto b = std::make_unique<btRigidBody>(info);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
    }
    // The objects are declared after the world and so are freed before it. They have to leave it
    // first, or its destructor would go through pointers to freed objects.
    ~BareYard() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& s : statics)
            world.removeCollisionObject(s.get());
    }
};

void BM_YardInBareBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto yard = std::make_unique<BareYard>();
        // Zero substeps makes Bullet take one step of exactly kStep. With substeps allowed it
        // would cut time into pieces of 1/60 s, and 0.02 s would give sometimes one step and
        // sometimes two. This untimed step matches the one on the other side.
        yard->world.stepSimulation(kStep, 0);
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s)
            yard->world.stepSimulation(kStep, 0);
        state.PauseTiming();
        yard.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_YardInBareBullet)->Unit(benchmark::kMillisecond)->MinTime(2);

// MinTime(2) adds the min_time suffix to the registered names, so these strings have to change
// with it.
GS_BENCH_RATIO("200 steps, 500 bodies and 200 triggers: system / bare Bullet",
               "BM_YardThroughPhysicsSystem/min_time:2.000", "BM_YardInBareBullet/min_time:2.000",
               1.3);

// Dispatch ----------------------------------------------------------------------------------

struct Counter : Behaviour {
    long hits = 0;
    // Kept out of line so that the direct loop pays for real calls and not for an inlined
    // increment.
    [[gnu::noinline]] void OnTriggerEnter(GameObject&) { ++hits; }
};

constexpr int kEvents = 1000;

// Event i joins objects 2i and 2i + 1: event 0 takes 0 and 1, event 999 takes 1998 and 1999, so
// each counter appears in exactly one event. The raw pointers refer to objects of the world in app
// and are good only while it lives.
struct DispatchYard {
    std::unique_ptr<Application> app = makeApp();
    std::vector<Counter*> counters;
    std::vector<GameObject*> objects;
    std::vector<physics::Event> events;

    DispatchYard() {
        for (int i = 0; i < 2 * kEvents; ++i) {
            GameObject& o = app->world().createObject("Receiver");
            o.addComponent<BoxCollider>();
            counters.push_back(&o.addComponent<Counter>());
            objects.push_back(&o);
        }
        for (int i = 0; i < kEvents; ++i) {
            physics::EventSide a{Ref<GameObject>(objects[2 * i]), {}};
            physics::EventSide b{Ref<GameObject>(objects[2 * i + 1]), {}};
            events.push_back({physics::EventKind::TriggerEnter, a, b});
        }
    }
};

void BM_DispatchTriggerEvents(benchmark::State& state) {
    DispatchYard yard;
    // Declared outside the loops so that one vector serves all the deliveries.
    std::vector<Ref<Component>> scratch;
    for (auto _ : state)
        for (const physics::Event& e : yard.events)
            physics::deliver(e, scratch);
    benchmark::DoNotOptimize(yard.counters.front()->hits);
}
BENCHMARK(BM_DispatchTriggerEvents);

void BM_DirectTriggerCalls(benchmark::State& state) {
    DispatchYard yard;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            Counter* a = yard.counters[static_cast<size_t>(2 * i)];
            Counter* b = yard.counters[static_cast<size_t>(2 * i + 1)];
            // Hides where the pointers came from, so the compiler can't reason about the calls
            // ahead of time.
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            // Each side is handed the other side's object, as in a trigger callback.
            a->OnTriggerEnter(*yard.objects[static_cast<size_t>(2 * i + 1)]);
            b->OnTriggerEnter(*yard.objects[static_cast<size_t>(2 * i)]);
        }
        // Makes the compiler treat the counts as read here, so the increments can't be merged
        // across iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectTriggerCalls);

GS_BENCH_RATIO("1,000 trigger events (2,000 callbacks): dispatch / direct calls",
               "BM_DispatchTriggerEvents", "BM_DirectTriggerCalls", 0);

} // namespace
} // namespace gs
