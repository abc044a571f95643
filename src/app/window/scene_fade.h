#pragma once
// The fade between scenes, drawn over the world and the UI: a scene load the game asks for
// first darkens the old scene to black while the world waits (no frame runs, so nothing
// happens unseen), then the load goes ahead and the new scene fades in from black. A scene
// shown without a held load (the first one) fades in too. It only paints and says when the
// load may go: the frames the world runs, and their order, are those of a run without it.

#include <string>
#include <string_view>

namespace gs {

class SceneFade {
public:
    static constexpr double kSeconds = 0.25;   // fading in
    static constexpr double kOutSeconds = 0.2; // fading out before a load

    // Called once a world frame with the scene on screen and the real seconds since the last.
    void update(std::string_view sceneName, double dt);
    // Called instead of a world frame while a load waits: darkens by `dt` real seconds, from
    // whatever cover is on screen; true once the screen is black and the load may go.
    bool closing(double dt);
    // The waiting load was carried out (a reload of the same scene too): the next world frame
    // shows the new scene under a full cover that then thins.
    void loaded();
    // The opacity of the black cover, 1 (black) to 0 (none).
    float cover() const;

private:
    std::string scene_;
    bool seen_ = false;
    double left_ = 0; // of the fade in
    bool closing_ = false;
    double closed_ = 0; // of the fade out
};

} // namespace gs
