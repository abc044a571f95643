/*
 * Fires the vehicle guns and the jet, then counts the projectiles and sounds that result. The
 * fixtures select a robot, create the tagged muzzles, wake the gun and let one frame pass before
 * the first shot; the tests then run time to either side of a projectile's life. A missing muzzle
 * costs only its own projectile, but the guns sound once per projectile while the jet sounds once
 * per shot. The jet's choice of part and its height limit are checked on the same fixture.
 */
#include "combat_support.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "vehicles/car_on.h"
#include "vehicles/shoot_handling_bus.h"
#include "vehicles/shoot_handling_car.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A vehicle gun with per-robot projectiles: robot r fires "Effect" when r is 2, "Spark"
// otherwise; the muzzles present are made with the given tags.
template <class Gun>
struct Shooter : test::CombatApp {
    GameObject& holder = dormant("Gun");
    Gun& gun = holder.addComponent<Gun>();
    explicit Shooter(std::vector<const char*> muzzles, int robot = 2) {
        selectRobot(robot);
        // Raised before each use, so the muzzles lie at x = 1, 2 and so on instead of on one spot.
        float x = 0;
        for (const char* tag : muzzles)
            tagged(tag, tag, {x += 1, 0, 0});
        auto& sound = w.createObject("GunSound").template addComponent<AudioSource>();
        sound.clip = "Shot";
        gun.shoot_sound = &sound;
        Template other = w.findTemplate("Spark");
        // Four entries, for robots 0 to 3. A robot index of 6 is past the end, and the gun then
        // has to stay silent even with both muzzles present.
        gun.particle_Templates = {other, other, w.findTemplate("Effect"), other};
        holder.setActive(true);
        t.frames(1);
    }
    int shots() { return AudioSystem::of(w).playCount("Shot"); }
};

template <class Gun>
void expectMuzzleCounts(const char* first, const char* second) {
    struct Case {
        std::vector<const char*> muzzles;
        int projectiles;
    };
    // The last case has a muzzle whose tag neither gun looks for, so it must count the same as
    // having none.
    for (const Case& c : std::vector<Case>{
             {{first, second}, 2}, {{first}, 1}, {{second}, 1}, {{}, 0}, {{"Shoot9"}, 0}}) {
        Shooter<Gun> s(c.muzzles);
        s.gun.Shoot();
        EXPECT_EQ(s.count("Effect"), c.projectiles) << c.muzzles.size() << " muzzles";
        EXPECT_EQ(s.count("Spark"), 0) << "robot 2 fires its own projectile";
        EXPECT_EQ(s.shots(), c.projectiles) << "one sound per projectile";
        // Brackets the 1.5 s life: the projectiles are still there at 1.45 s and gone at 1.55 s.
        s.t.run(1.45);
        EXPECT_EQ(s.count("Effect"), c.projectiles);
        s.t.run(0.1);
        EXPECT_EQ(s.count("Effect"), 0) << "projectiles live 1.5 s";
    }
}

TEST(VehicleGuns, CarFiresFromTheMuzzlesItFinds) {
    expectMuzzleCounts<shoot_handling_car>("Shoot1", "Shoot2");
}

TEST(VehicleGuns, BusFiresFromItsOwnMuzzles) {
    expectMuzzleCounts<shoot_handling_bus>("Shoot3", "Shoot4");
    Shooter<shoot_handling_bus> s({"Shoot1", "Shoot2"});
    s.gun.Shoot();
    EXPECT_EQ(s.count("Effect"), 0) << "the car's muzzles are not the bus's";
}

TEST(VehicleGuns, ARobotWithoutAProjectileFiresNothing) {
    Shooter<shoot_handling_car> s({"Shoot1", "Shoot2"}, 6);
    s.gun.Shoot();
    EXPECT_EQ(s.count("Effect") + s.count("Spark"), 0);
    EXPECT_EQ(s.shots(), 0);
}

// A CarOn with one inactive part per robot, so a part found active was switched on by the
// component. The muzzles all lie at the origin, since the tests using them only count projectiles.
struct Jet : test::CombatApp {
    GameObject& holder = dormant("Jet");
    CarOn& jet = holder.addComponent<CarOn>();
    std::vector<GameObject*> parts;
    explicit Jet(int robot = 1, std::vector<const char*> muzzles = {"Shoot1", "Shoot2"}) {
        selectRobot(robot);
        for (int r = 0; r < 4; ++r) {
            parts.push_back(&dormant("Part" + std::to_string(r)));
            jet.Jet.push_back(parts.back()->ref());
        }
        for (const char* tag : muzzles)
            tagged(tag, tag);
        jet.Shoot_template = w.findTemplate("Effect");
        auto& sound = w.createObject("FireSound").addComponent<AudioSource>();
        sound.clip = "Boom";
        jet.fire_sound = &sound;
        holder.setActive(true);
        t.frames(1);
    }
};

TEST(CarOn, SwitchesOnTheSelectedRobotsPart) {
    // Robot 4 has no entry among the four parts, so r == robot holds for none of them and all must
    // stay off.
    for (int robot : {0, 3, 4}) {
        Jet j(robot);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(j.parts[static_cast<size_t>(r)]->activeSelf(), r == robot) << robot;
    }
}

TEST(CarOn, OneSoundForTwoProjectilesLivingThreeSeconds) {
    Jet j;
    j.jet.tank_shooting();
    EXPECT_EQ(AudioSystem::of(j.w).playCount("Boom"), 1);
    EXPECT_EQ(j.count("Effect"), 2);
    j.t.run(2.95);
    EXPECT_EQ(j.count("Effect"), 2);
    j.t.run(0.1);
    EXPECT_EQ(j.count("Effect"), 0);
}

TEST(CarOn, AMissingMuzzleSkipsItsProjectile) {
    Jet j(1, {"Shoot2"});
    j.jet.tank_shooting();
    // The sound does not depend on the muzzles found: one muzzle gives one projectile and still
    // one Boom.
    EXPECT_EQ(AudioSystem::of(j.w).playCount("Boom"), 1);
    EXPECT_EQ(j.count("Effect"), 1);
}

TEST(CarOn, NeverRisesAbove150) {
    struct Case {
        float y;
        float after;
    };
    // The limit works from above only: 151 and 1000 come down to 150, while 150, 149.9 and -3 pass
    // unchanged.
    for (const Case& c :
         std::vector<Case>{{151, 150}, {150, 150}, {149.9f, 149.9f}, {1000, 150}, {-3, -3}}) {
        Jet j;
        j.holder.transform().setPosition({7, c.y, -2});
        // One frame must be enough to bring the height down. The x of 7 and z of -2 show that the
        // other axes are kept.
        j.t.frames(1);
        Vec3 p = j.holder.transform().position();
        EXPECT_FLOAT_EQ(p.y, c.after) << c.y;
        EXPECT_FLOAT_EQ(p.x, 7);
        EXPECT_FLOAT_EQ(p.z, -2);
    }
}

} // namespace
} // namespace gs
