/*
 * Stores sound calls until open() brings a device, then passes calls straight through. open()
 * judges each stored entry with current(), which uses replacedLater() to look ahead for what
 * overrides it, and replays the survivors in their first order.
 */
#include "app/window/audio_queue.h"

namespace gs {

void AudioQueue::play(const AudioEvent& event) {
    if (device_) return device_->play(event);
    Kind kind = event.kind == AudioEvent::Kind::OneShot ? Kind::OneShot : Kind::Play;
    pending_.push_back({kind, event});
}

void AudioQueue::stop(uint64_t source) {
    if (device_) return device_->stop(source);
    AudioEvent event;
    event.kind = AudioEvent::Kind::Stop;
    event.source = source;
    pending_.push_back({Kind::Stop, std::move(event)});
}

void AudioQueue::adjust(const AudioEvent& event) {
    if (device_) return device_->adjust(event);
    pending_.push_back({Kind::Adjust, event});
}

void AudioQueue::setListenerVolume(float volume) {
    if (device_) return device_->setListenerVolume(volume);
    pending_.push_back({Kind::Listener, {}, volume});
}

std::optional<double> AudioQueue::clipLength(std::string_view clip) const {
    if (device_) return device_->clipLength(clip);
    // An unknown length makes current() treat the clip as still playing.
    return lengths_ ? lengths_(clip) : std::nullopt;
}

// A later play of the same source (which cuts it) or a stop of it.
bool AudioQueue::replacedLater(std::size_t index) const {
    const Pending& p = pending_[index];
    for (std::size_t later = index + 1; later < pending_.size(); ++later) {
        const Pending& q = pending_[later];
        if (q.event.source != p.event.source) continue;
        // Only a play replaces a play; a one-shot is overridden by a stop alone.
        if (q.kind == Kind::Stop || (p.kind == Kind::Play && q.kind == Kind::Play)) return true;
    }
    return false;
}

bool AudioQueue::current(std::size_t index, double now) const {
    const Pending& p = pending_[index];
    const double age = now - p.event.time;
    switch (p.kind) {
    case Kind::Listener:
        return true;
    case Kind::Stop:
        return false; // what it stopped is left out already
    case Kind::OneShot:
        return age <= kStaleOneShot && !replacedLater(index);
    case Kind::Play: {
        if (replacedLater(index)) return false;
        if (p.event.loop) return true;
        std::optional<double> length = clipLength(p.event.clip);
        // A 2 second clip started at 1.0 is handed on at 2.5 (age 1.5) but not at 3.0, where age
        // equals its length.
        return !length || *length <= 0 || age < *length;
    }
    case Kind::Adjust:
        // It belongs to the source's latest play before it.
        for (std::size_t earlier = index; earlier-- > 0;) {
            const Pending& q = pending_[earlier];
            // Recurses once at most, since the entry found is a Play. With no earlier play of the
            // source the change is dropped.
            if (q.kind == Kind::Play && q.event.source == p.event.source)
                return current(earlier, now);
        }
        return false;
    }
    return false;
}

void AudioQueue::open(std::unique_ptr<AudioBackend> device, double now) {
    // Without a device the queue goes on collecting.
    if (!device) return;
    // Decided for all entries before device_ is set, because clipLength() asks the device from
    // then on instead of lengths_.
    std::vector<bool> keep(pending_.size());
    for (std::size_t i = 0; i < pending_.size(); ++i)
        keep[i] = current(i, now);
    device_ = std::move(device);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (!keep[i]) continue;
        const Pending& p = pending_[i];
        switch (p.kind) {
        case Kind::Listener:
            device_->setListenerVolume(p.listener);
            break;
        case Kind::Adjust:
            device_->adjust(p.event);
            break;
        // Takes Play and OneShot; a Stop is never kept, so it does not get here.
        default:
            device_->play(p.event);
        }
    }
    pending_.clear();
}

} // namespace gs
