#pragma once
// The level's phase and which HUD parts each phase shows. The level controller keeps one
// phase; its buttons, its end sequences and its pause all change the phase and apply the HUD
// from here, so every show and hide of the HUD is written once, as a table of phase x body.
//
// An end sequence (completion or failure) hides the HUD in timed steps; its step number tells
// which parts are already gone, and the result panel is its last step. Parts an end phase does
// not mention keep what they had, so a resume during an end sequence brings nothing back.

namespace gs::hud {

enum class Phase { Instructions, Playing, Paused, Story, Completing, Failing, Result };

// The steps of the two end sequences at which HUD parts go.
constexpr int kCompletionAtOnce = 0, kCompletionResult = 1;
constexpr int kFailureAtOnce = 0, kFailureAfter1s = 1, kFailureAfter2s = 2, kFailureResult = 3;

enum class Part {
    InstructionPanel,
    MobileButtons,
    Sticks, // the images of the objects tagged "JoyStick1" and "JoyStick2"
    Gas,
    Brake,
    Steering,
    SteeringImage,
    RobotControls,
    MapMap,
    MiniMap,
    KillShill,
    PauseButton,
    PowerButton,
    SprintButton,
    MagicSpellButton,
    HealthBar, // both health-bar images
    Portrait,  // the robot's portrait
    Timer,     // the race timer
    PausePanel,
    CarCanvas,
    BusCanvas,
    CarFire,
    BusFire,
    RobotButton, // the way back from a vehicle
    FireButton,  // the robot's fire button
    Count
};

enum class Show { Keep, On, Off };

struct Situation {
    Phase phase = Phase::Instructions;
    int body = 0;             // Transformation::vehicleNumber
    bool handingOver = false; // a transformation has not handed over yet
    bool timedLevel = false;
    bool completion = false; // the end sequence is the completion (else the failure)
    int endStep = 0;         // steps of the end sequence done
};

// What the situation does to the part.
Show rule(Part part, const Situation& s);

} // namespace gs::hud
