// The engine's hum follows the vehicle: its volume and pitch from the speed, both ways, and
// changes reach the mixer as adjustments of the playing loop rather than new plays.

#include "flow/engine_sound.h"
#include "flow/vGameController.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/rigidbody.h"
#include "support/test_app.h"
#include "vehicles/bodies.h"
#include "vehicles/transformation.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Both values rise in a straight line with the absolute speed and stop at full speed. At 12.5 of
// 25 the share is 0.5, giving a pitch of 1 + 0.5 * 1.2 = 1.6 and a volume of 0.25 + 0.5 * 0.45 =
// 0.475.
TEST(EngineSound, PitchAndVolumeFollowTheSpeedEitherWay) {
    struct Case {
        float speed, pitch, volume;
    };
    // Idle 1 to 2.2 and 0.25 to 0.7 at 25 m/s and above; reversing counts as driving.
    const Case cases[] = {
        {0, 1.0f, 0.25f}, {12.5f, 1.6f, 0.475f},  {25, 2.2f, 0.7f},
        {40, 2.2f, 0.7f}, {-12.5f, 1.6f, 0.475f}, {-40, 2.2f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(feedback::enginePitch(c.speed, 1, 2.2f, 25), c.pitch);
        EXPECT_FLOAT_EQ(feedback::engineVolume(c.speed, 0.25f, 0.7f, 25), c.volume);
    }
    // A full speed of 0 leaves nothing to divide by, so the result is the top pitch.
    EXPECT_FLOAT_EQ(feedback::enginePitch(3, 1, 2, 0), 2) << "no full speed: always full";
}

// References are bound in the order of their declaration: the engine is added to the source's
// object, so source has to stay above engine.
struct EngineRig {
    test::TestApp t;
    GameObject& car = t.world().createObject("Car");
    Rigidbody& body = car.addComponent<Rigidbody>();
    vGameController& controller;
    AudioSource& source;
    EngineSound& engine;

    EngineRig()
        : controller(t.world().createObject("GameController").addComponent<vGameController>()),
          source(t.world().createObject("Engine").addComponent<AudioSource>()),
          engine(source.gameObject().addComponent<EngineSound>()) {
        controller.setEnabled(false); // only its references are needed
        controller.car = &car;
        // Falling would add to the speed of the body, and with it to the pitch.
        body.useGravity = false;
        source.clip = "Engine";
        source.loop = true;
        engine.Controller = &controller;
    }
    // The velocity is written again before each frame, so nothing that acts on the body in one
    // frame can wear it down for the next.
    void drive(float speed, int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            body.velocity = {0, 0, speed};
            t.frames(1);
        }
    }
    // Picks out the events of the one clip this rig plays, and returns copies that stay valid
    // while more frames run.
    std::vector<AudioEvent> events(AudioEvent::Kind kind) {
        std::vector<AudioEvent> found;
        for (const AudioEvent& e : AudioSystem::of(t.world()).events())
            if (e.kind == kind && e.clip == "Engine") found.push_back(e);
        return found;
    }
};

// The vehicle number is static and decides whether an engine is heard, so it is set before the
// first frame.
TEST(EngineSound, TheLoopPlaysOnceAndIsAdjustedAsTheSpeedChanges) {
    EngineRig rig;
    Transformation::vehicleNumber = bodies::Car;
    rig.drive(0);
    ASSERT_EQ(rig.events(AudioEvent::Kind::Play).size(), 1u);
    EXPECT_FLOAT_EQ(rig.events(AudioEvent::Kind::Play)[0].pitch, 1);

    rig.drive(25);
    rig.drive(-12.5f);
    rig.drive(-12.5f); // a steady speed sends nothing more
    EXPECT_EQ(rig.events(AudioEvent::Kind::Play).size(), 1u) << "never started again";
    // Three drives of three frames each give two adjustments: one for 0 to 25 and one for 25 to
    // -12.5. A new speed is thus sent once and in full, not as a ramp over several frames.
    std::vector<AudioEvent> adjusted = rig.events(AudioEvent::Kind::Adjust);
    ASSERT_EQ(adjusted.size(), 2u);
    EXPECT_NEAR(adjusted[0].pitch, 2.2f, 1e-4f);
    EXPECT_NEAR(adjusted[0].volume, 0.7f, 1e-4f);
    EXPECT_NEAR(adjusted[1].pitch, 1.6f, 1e-4f);
    EXPECT_NEAR(rig.source.pitch, 1.6f, 1e-4f);

    Transformation::vehicleNumber = bodies::Robot;
    // A single frame has to be enough to stop the loop after the change to the robot.
    rig.drive(0, 1);
    EXPECT_FALSE(rig.source.isPlaying()) << "on foot the engine stops";
    EXPECT_EQ(rig.events(AudioEvent::Kind::Stop).size(), 1u);
}

} // namespace
} // namespace gs
