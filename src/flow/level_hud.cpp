#include "flow/level_hud.h"

#include "vehicles/bodies.h"

#include <array>

namespace gs::hud {

namespace {
// A playing phase's cell.
enum class Cell {
    Keep,
    On,
    Off,
    OnFoot,    // on while the robot is in play and handed over
    OnCar,     // on while the car is in play and handed over
    OnBus,     // on while the bus is in play and handed over
    OnVehicle, // on while either vehicle is in play and handed over
    OnTimed,   // on in the timed levels
};
constexpr int kNever = 99;

struct Row {
    Cell instructions, playing, paused, story;
    int completionOff, failureOff; // the end sequences' steps from which the part is hidden
};

using C = Cell;
constexpr int kCompleted = kCompletionResult, kFailed = kFailureResult;
constexpr int kAtOnce = kCompletionAtOnce; // the first step of both sequences
static_assert(kAtOnce == kFailureAtOnce);
constexpr int k1s = kFailureAfter1s, k2s = kFailureAfter2s;
// One row per Part, in its order. Columns: instructions, playing, paused, story panel up, and
// the steps of the completion and of the failure from which the part is hidden.
constexpr std::array<Row, static_cast<size_t>(Part::Count)> kRows{{
    /* InstructionPanel */ {C::On, C::Off, C::Keep, C::Off, kCompleted, kFailed},
    /* MobileButtons    */ {C::Off, C::On, C::Off, C::On, kAtOnce, kFailed},
    /* Sticks           */ {C::Off, C::OnFoot, C::Off, C::OnFoot, kAtOnce, kFailed},
    /* Gas              */ {C::Keep, C::On, C::Off, C::On, kCompleted, kFailed},
    /* Brake            */ {C::Keep, C::On, C::Off, C::On, kCompleted, kFailed},
    /* Steering         */ {C::Keep, C::Keep, C::Keep, C::Keep, kCompleted, kFailed},
    /* SteeringImage    */ {C::Keep, C::On, C::Off, C::On, kNever, kNever},
    /* RobotControls    */ {C::Keep, C::Keep, C::Off, C::Keep, kCompleted, kFailed},
    /* MapMap           */ {C::Keep, C::On, C::Off, C::On, kNever, kNever},
    /* MiniMap          */ {C::Keep, C::Keep, C::Keep, C::Keep, kAtOnce, kFailed},
    /* KillShill        */ {C::Keep, C::Keep, C::Keep, C::Keep, kAtOnce, kAtOnce},
    /* PauseButton      */ {C::Keep, C::Keep, C::Keep, C::Keep, kAtOnce, kFailed},
    /* PowerButton      */ {C::Keep, C::Keep, C::Keep, C::Keep, kAtOnce, kFailed},
    /* SprintButton     */ {C::Keep, C::Keep, C::Keep, C::Keep, kAtOnce, kFailed},
    /* MagicSpellButton */ {C::Keep, C::Keep, C::Keep, C::Keep, kAtOnce, kFailed},
    /* HealthBar        */ {C::Keep, C::On, C::Off, C::On, kAtOnce, k1s},
    /* Portrait         */ {C::Keep, C::On, C::Off, C::On, kAtOnce, k1s},
    /* Timer            */ {C::Keep, C::OnTimed, C::Off, C::OnTimed, kAtOnce, kNever},
    /* PausePanel       */ {C::Keep, C::Off, C::On, C::Off, kAtOnce, kAtOnce},
    /* CarCanvas        */ {C::OnCar, C::OnCar, C::Off, C::Keep, kAtOnce, kFailed},
    /* BusCanvas        */ {C::OnBus, C::OnBus, C::Off, C::Keep, kAtOnce, kFailed},
    /* CarFire          */ {C::OnCar, C::OnCar, C::Off, C::Keep, kAtOnce, k2s},
    /* BusFire          */ {C::OnBus, C::OnBus, C::Off, C::Keep, kAtOnce, k2s},
    /* RobotButton      */ {C::Keep, C::OnVehicle, C::Off, C::Keep, kNever, kNever},
    /* FireButton       */ {C::Keep, C::Keep, C::Keep, C::Keep, kAtOnce, k2s},
}};

Show onWhen(bool condition) {
    return condition ? Show::On : Show::Keep;
}

Show cell(Cell c, const Situation& s) {
    bool settled = !s.handingOver;
    switch (c) {
    case Cell::Keep:
        return Show::Keep;
    case Cell::On:
        return Show::On;
    case Cell::Off:
        return Show::Off;
    case Cell::OnFoot:
        return onWhen(settled && s.body == bodies::Robot);
    case Cell::OnCar:
        return onWhen(settled && s.body == bodies::Car);
    case Cell::OnBus:
        return onWhen(settled && s.body == bodies::Bus);
    case Cell::OnVehicle:
        return onWhen(settled && bodies::isVehicle(s.body));
    case Cell::OnTimed:
        return onWhen(s.timedLevel);
    }
    return Show::Keep;
}
} // namespace

Show rule(Part part, const Situation& s) {
    const Row& row = kRows[static_cast<size_t>(part)];
    switch (s.phase) {
    case Phase::Instructions:
        return cell(row.instructions, s);
    case Phase::Playing:
        return cell(row.playing, s);
    case Phase::Paused:
        return cell(row.paused, s);
    case Phase::Story:
        return cell(row.story, s);
    case Phase::Completing:
    case Phase::Failing:
    case Phase::Result:
        return s.endStep >= (s.completion ? row.completionOff : row.failureOff) ? Show::Off
                                                                                : Show::Keep;
    }
    return Show::Keep;
}

} // namespace gs::hud
