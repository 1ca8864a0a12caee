#pragma once
// A director on a stage object and helpers to put clips of any kind on it, play it and
// process chosen moments exactly (SetTime, then one frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/TimelineDirector.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {

// A clip of kind C at [start, start + duration] whose weight rises over `easeIn`.
template <typename C>
C ClipAt(double start, double duration, double easeIn = 0) {
    C clip;
    clip.start = start;
    clip.duration = duration;
    clip.easeIn = easeIn;
    return clip;
}

class TrackFixture : public EngineFixture {
protected:
    TrackFixture() { director = &Create("Stage").AddComponent<TimelineDirector>(); }

    template <typename T>
    T& AddTrack(std::vector<typename T::Clip> clips, Object* binding = nullptr) {
        auto track = std::make_unique<T>();
        track->name = "Track" + std::to_string(director->tracks.size());
        track->binding = binding;
        track->clips = std::move(clips);
        T& added = *track;
        director->tracks.emplace_back(std::move(track));
        return added;
    }
    // Plays from stopped if need be and processes exactly `seconds`.
    void ProcessAt(double seconds) {
        if (director->State() == TimelineState::Stopped) {
            director->Play();
            Step();
        }
        director->SetTime(seconds);
        Step();
    }
    template <typename M>
    M& Mixer(size_t track = 0) {
        return *static_cast<M*>(director->MixerOf(*director->tracks.at(track)));
    }

    TimelineDirector* director = nullptr;
};

}  // namespace hb::test
