#pragma once
// Moves the legs, neck, tail and body of a horse made of primitives with its gait. Each leg
// is a pivot at the shoulder or hip that swings about its own x axis; the pattern of the
// four legs follows the pace (a four-beat walk, a trot on diagonal pairs, a three-beat
// canter, a gallop with the hind legs leading), the cycle quickens with speed, and the neck nods and the body rises
// and falls with each stride. In the air the legs fold. Each hoof set down on the ground
// is told through `footDown`, which the hoof sounds follow.
//
// A horse without a rider (one played back from a recording) is told its pace with Follow
// each frame instead; from the first call the rider is no longer read.
#include <array>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Transform.h"
#include "engine/content/Reflect.h"
#include "engine/riding/Gait.h"

namespace hb {

class HorseRider;

class HorseGaitAnimator final : public Component {
    HB_REFLECT(HorseGaitAnimator)

public:
    Ref<HorseRider> rider;  // empty: the nearest one on this object or above it
    Ref<Transform> frontLeft;
    Ref<Transform> frontRight;
    Ref<Transform> hindLeft;
    Ref<Transform> hindRight;
    Ref<Transform> neck;
    Ref<Transform> tail;
    Ref<Transform> body;         // rises and falls with the stride
    float blendTime = 0.25f;     // seconds to settle into a new gait

    struct Pace {
        Gait gait = Gait::Stand;
        float speed = 0;         // metres per second
        float trotSpeed = 5.5f;  // with gallopSpeed, where a gallop is moved as a canter
        float gallopSpeed = 11;  // the horse's top speed, which the stride rate is measured by
        bool airborne = false;
        bool down = false;
    };
    void Follow(const Pace& pace) noexcept {
        m_Pace = pace;
        m_Following = true;
    }

    // A hoof touched down (leg 0..3: FL, FR, HL, HR) while the horse moves on the ground,
    // once per leg and stride: at the stride's point `k_FootDownAt` past the leg's offset.
    Event<int> footDown;
    static constexpr float k_FootDownAt = 0.25f;

    // The share of the way from the trot's speed to the gallop's below which the rider's
    // gallop is moved as a canter.
    static constexpr float k_CanterTop = 0.75f;

    // The gait the legs move in: the pace's gait, except a canter for the gallop's speeds
    // below k_CanterTop.
    [[nodiscard]] static Gait LegGaitFor(const Pace& pace) noexcept;
    // The gait the legs moved in the last frame.
    [[nodiscard]] Gait LegGait() const noexcept { return m_LegGait; }
    // The pivot of leg 0..3 (FL, FR, HL, HR); null when unset.
    [[nodiscard]] Transform* Leg(int leg) const;

    // The stride's progress, 0..1, and how far the legs swing now (degrees).
    [[nodiscard]] float Phase() const noexcept { return m_Phase; }
    [[nodiscard]] float Swing() const noexcept { return m_Swing; }
    [[nodiscard]] float LegAngle(int leg) const noexcept { return m_LegAngles[static_cast<size_t>(leg)]; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    struct Pose {
        float strideRate;  // strides per second at this gait
        float swing;       // leg swing, degrees either way
        float nod;         // neck nod, degrees
        float bob;         // body rise, metres
        std::array<float, 4> offsets;  // FL, FR, HL, HR, share of a stride
    };
    [[nodiscard]] static const Pose& PoseFor(Gait gait) noexcept;

    std::array<Transform*, 4> Legs() const;
    [[nodiscard]] Pace CurrentPace() const;

    Pace m_Pace;
    bool m_Following = false;
    Gait m_LegGait = Gait::Stand;
    float m_Phase = 0;
    float m_Swing = 0;
    float m_Nod = 0;
    float m_Bob = 0;
    float m_Rate = 0;
    float m_Fold = 0;
    std::array<float, 4> m_Offsets{};
    std::array<float, 4> m_LegAngles{};
    std::array<Quaternion, 4> m_LegRest{};
    Quaternion m_NeckRest{1, 0, 0, 0};
    Quaternion m_TailRest{1, 0, 0, 0};
    Vector3 m_BodyRest{0};
};

}  // namespace hb
