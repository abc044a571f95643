#pragma once
// A short fade from black whenever the world shows a scene it did not show the frame before
// (the first scene too), drawn over the world and the UI. It only paints: the world's clock
// and the scene loads are untouched, so a run plays the same with or without it.

#include <string>
#include <string_view>

namespace gs {

class SceneFade {
public:
    static constexpr double kSeconds = 0.25;

    // Called once a frame with the scene on screen and the real seconds since the last frame.
    void update(std::string_view sceneName, double dt);
    // The opacity of the black cover, 1 (black) to 0 (none).
    float cover() const;

private:
    std::string scene_;
    bool seen_ = false;
    double left_ = 0;
};

} // namespace gs
