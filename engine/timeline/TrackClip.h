#pragma once
// A clip on a timeline track: where it sits on the timeline, how it blends in and out, and
// what it does before and after itself. The clip kind decides which of those options it
// allows (`Options()`); an option it does not allow reads as off. A clip kind owns a
// `template`, the designer's values, and makes the clip's behaviour as a copy of it when
// the timeline is built.
//
// A clip kind is a record: `class FadeClip : public TrackClipOf<FadeBehaviour>`, registered
// with `HB_REGISTER(FadeClip) { type.Base<TrackClip>(); FadeClip::RegisterTemplate(type); }`.
#include <memory>
#include <string>

#include "engine/timeline/ClipBehaviour.h"

namespace hb {

template <typename T>
class TypeBuilder;

// What a clip shows on either side of itself, within the gap to its neighbours on the
// track: nothing, its first or last frame, its content repeated, bounced, or running on.
enum class Extrapolation { None, Hold, Loop, PingPong, Continue };

enum class ClipOptions : unsigned {
    None = 0,
    Blending = 1,       // ease in and out
    Extrapolation = 2,  // before and after
    ClipIn = 4,
    Speed = 8,
    All = 15,
};
[[nodiscard]] constexpr ClipOptions operator|(ClipOptions a, ClipOptions b) noexcept {
    return static_cast<ClipOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
[[nodiscard]] constexpr bool HasOption(ClipOptions options, ClipOptions option) noexcept {
    return (static_cast<unsigned>(options) & static_cast<unsigned>(option)) != 0;
}

class TrackClip {
public:
    virtual ~TrackClip() = default;

    std::string displayName;  // the label a timeline view shows
    double start = 0;         // seconds on the timeline
    double duration = 1;      // seconds on the timeline
    double easeIn = 0;        // seconds in which the weight rises from 0 to 1
    double easeOut = 0;       // seconds in which it falls back to 0 at the end
    double clipIn = 0;        // local time at the clip's start, seconds
    double speed = 1;         // local seconds per timeline second
    Extrapolation preExtrapolation = Extrapolation::None;
    Extrapolation postExtrapolation = Extrapolation::None;

    [[nodiscard]] double End() const noexcept { return start + duration; }
    [[nodiscard]] virtual ClipOptions Options() const { return ClipOptions::All; }
    [[nodiscard]] virtual std::unique_ptr<ClipBehaviour> CreateBehaviour() const = 0;
};

template <typename B>
class TrackClipOf : public TrackClip {
public:
    using Behaviour = B;
    B templateBehaviour;  // authored as "template"

    [[nodiscard]] std::unique_ptr<ClipBehaviour> CreateBehaviour() const override {
        return std::make_unique<B>(templateBehaviour);
    }

    // Registers "template" on the clip kind `Clip`; call from its registration block.
    template <typename Clip>
    static void RegisterTemplate(TypeBuilder<Clip>& type) {
        type.Field("template", static_cast<B Clip::*>(&TrackClipOf::templateBehaviour));
    }
};

}  // namespace hb
