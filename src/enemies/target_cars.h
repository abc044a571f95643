#pragma once
// Target cars: every entry counts, whatever its tag, and an attack ("E_Plane") entering
// second or later starts the count again and, in the car's two levels (the level number n
// and n + 20, read from "CurrentLevel"), adds one kill. The car stays and counts again.
// The classes differ only in their levels: yellow 5 and 25, red 11 and 31, ambulance 17
// and 37.

#include "platform/behaviour.h"

namespace gs {

class TargetCar : public Behaviour {
public:
    int firehitCount = 0;

    void OnTriggerEnter(GameObject& other);
    // Whether its hits count in the level numbered `level`.
    bool countsIn(int level) const;

protected:
    explicit TargetCar(int level) : level_(level) {}

private:
    bool inItsLevel() const;
    int level_;
};

struct Car_Yellow : TargetCar {
    Car_Yellow() : TargetCar(5) {}
    static void describe(Describe<Car_Yellow>& d) { d.fields<&Car_Yellow::firehitCount>(); }
};

struct Car_color_Ambulance_Destroy : TargetCar {
    Car_color_Ambulance_Destroy() : TargetCar(17) {}
    static void describe(Describe<Car_color_Ambulance_Destroy>& d) {
        d.fields<&Car_color_Ambulance_Destroy::firehitCount>();
    }
};

struct Car_color_Red_Destroy : TargetCar {
    Car_color_Red_Destroy() : TargetCar(11) {}
    static void describe(Describe<Car_color_Red_Destroy>& d) {
        d.fields<&Car_color_Red_Destroy::firehitCount>();
    }
};

} // namespace gs
