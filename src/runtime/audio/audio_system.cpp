/*
 * Logs audio events and passes each one to a backend if there is one. Sources hand their events to
 * record, which stamps them with time and frame before forwarding and storing them. Without a
 * backend the log and playCount work just the same.
 */
#include "platform/audio.h"

#include <algorithm>

namespace gs {

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setListenerVolume(listenerVolume_);
}

int AudioSystem::playCount(std::string_view clip, std::string_view objectPath) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const auto& e) {
        bool started = e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot;
        // Stops and adjustments do not count as plays, and an empty path matches every object.
        return started && e.clip == clip && (objectPath.empty() || e.object == objectPath);
    }));
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // The volume may have been set before this backend existed, so it is passed on now.
    if (backend_) backend_->setListenerVolume(listenerVolume_);
}

double AudioSystem::clipLength(std::string_view clip) const {
    // A length in lengths_ wins over the backend's answer.
    if (auto it = lengths_.find(std::string(clip)); it != lengths_.end()) return it->second;
    if (backend_)
        if (auto length = backend_->clipLength(clip)) return *length;
    return 0;
}

void AudioSystem::record(AudioEvent event) {
    event.time = world_.time().unscaledTime();
    event.frame = world_.time().frameCount();
    if (event.kind != AudioEvent::Kind::Stop) event.volume *= listenerVolume_;
    if (backend_) {
        switch (event.kind) {
        case AudioEvent::Kind::Stop:
            backend_->stop(event.source);
            break;
        case AudioEvent::Kind::Adjust:
            backend_->adjust(event);
            break;
        default:
            backend_->play(event);
        }
    }
    // Moved into the log last, because the backend calls above still read the event.
    events_.push_back(std::move(event));
}

} // namespace gs
