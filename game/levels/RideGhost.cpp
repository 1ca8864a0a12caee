/*
 * Replays a stored ride beside the player and compares checkpoint times with it. OnStart loads the
 * recording, and Spawn copies the recorded horse's model and gives it a gait animator of its own.
 * After that each late frame poses the ghost and updates the gap text from one clock reading.
 * m_Ride is the switch for all this: while it is empty, OnLateFrame does nothing.
 */
#include "game/levels/RideGhost.h"

#include "engine/content/TypeRegistry.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/content/Copy.h"
#include "engine/graphics/Renderer.h"
#include "engine/riding/HorseGaitAnimator.h"
#include "engine/riding/HorseRider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "game/replay/BestRide.h"
#include "game/stable/WornDecorations.h"
#include "game/ui/OptionsMenu.h"

namespace hb {

HB_REGISTER(RideGhost) {
    type.Base<Component>();
    type.Field("checkpoints", &RideGhost::checkpoints);
    type.Field("gapText", &RideGhost::gapText);
    type.Field("gapShownSeconds", &RideGhost::gapShownSeconds);
    type.Field("aheadColor", &RideGhost::aheadColor);
    type.Field("behindColor", &RideGhost::behindColor);
    type.Field("tint", &RideGhost::tint);
}

std::string RideGhost::FormatGap(float seconds) {
    // Rounding comes first, so the sign follows what is shown: 1.26 becomes 13 tenths and gives
    // "+1.3 s", while -0.04 becomes 0 and gets no sign. The digits are split from the absolute
    // value, because -4 / 10 is 0 and would lose the minus.
    const long tenths = std::lround(seconds * 10.0f);
    if (tenths == 0) return "0.0 s";
    const long size = std::labs(tenths);
    return (tenths > 0 ? "+" : "\u2212") + std::to_string(size / 10) + "." + std::to_string(size % 10) + " s";
}

namespace {

// The copy's counterpart of `original`, or null when it lies outside what was copied.
template <typename T>
T* CopyOfIn(const CopyContext& copy, const T* original) {
    const auto it = copy.remap.find(original);
    return it == copy.remap.end() ? nullptr : dynamic_cast<T*>(it->second);
}

}  // namespace

void RideGhost::OnStart() {
    if (TextLabel* label = gapText.Get()) label->text.clear();
    // The result is dropped, so whatever this first poll reports does not advance m_Passed.
    m_Passes.Poll(checkpoints.Get());
    if (!OptionsMenu::IsGhostOn()) return;
    m_Ride = BestRide::Load(Engine::Current().Scenes().ActiveSceneName());
    // Spawn reads m_Ride, so it is tried last. When it fails the ride is dropped as well, which
    // keeps gaps from being shown against a ghost that is not there.
    if (!m_Ride || m_Ride->samples.empty() || !Spawn()) {
        m_Ride.reset();
        return;
    }
    Place(Time::TimeSinceSceneLoad());
}

bool RideGhost::Spawn() {
    Engine& engine = Engine::Current();
    const WornDecorations* horse = nullptr;
    for (const WornDecorations* worn : engine.FindComponents<WornDecorations>(true))
        if (worn->horseIndex == m_Ride->horseIndex) horse = worn;
    const HorseGaitAnimator* legs = horse ? horse->Owner().GetComponent<HorseGaitAnimator>() : nullptr;
    const Transform* body = legs ? legs->body.Get() : nullptr;
    if (!body) {
        Log::Warning("[REPLAY] The best ride's horse {} is not in this level; no ghost", m_Ride->horseIndex);
        return false;
    }
    // A horse without a rider component still gets a ghost, with the default speeds of the two
    // fields.
    if (const auto* rider = horse->Owner().GetComponent<HorseRider>()) {
        m_TrotSpeed = rider->trotSpeed;
        m_GallopSpeed = rider->gallopSpeed;
    }

    // Only the model is copied: the horse's body, rider controls, sounds and shadow stay
    // behind, so nothing of the level can touch or hear the ghost.
    SceneObject& ghost = engine.CreateObject("Ghost");
    // Remembers which copy stands for which original; the decorations and limbs below are looked
    // up through it.
    CopyContext copy;
    try {
        detail::CopyHierarchy(body->Owner(), &ghost, copy);
    } catch (const InvalidOperationError& error) {
        Log::Warning("[REPLAY] The best ride's horse cannot be copied for its ghost: {}", error.what());
        // The copy may have stopped halfway, so the partly built object is removed before giving
        // up.
        engine.DestroyImmediately(&ghost);
        return false;
    }
    // Bit n of the mask stands for item n: a mask of 5 (binary 101) shows items 0 and 2 and hides
    // the others, whatever the scene's horse wears now. An item outside the copied body has no
    // counterpart and is skipped.
    for (int item = 0; item < Decorations::k_ItemCount; ++item)
        if (SceneObject* worn = CopyOfIn(copy, horse->items.Item(item)))
            worn->SetActive((m_Ride->decorations >> item) & 1u);

    auto& animator = ghost.AddComponent<HorseGaitAnimator>();
    // These must be the copied limbs: with the original references this animator would move the
    // scene's own horse.
    animator.frontLeft = CopyOfIn(copy, legs->frontLeft.Get());
    animator.frontRight = CopyOfIn(copy, legs->frontRight.Get());
    animator.hindLeft = CopyOfIn(copy, legs->hindLeft.Get());
    animator.hindRight = CopyOfIn(copy, legs->hindRight.Get());
    animator.neck = CopyOfIn(copy, legs->neck.Get());
    animator.tail = CopyOfIn(copy, legs->tail.Get());
    animator.body = CopyOfIn(copy, body);
    animator.blendTime = legs->blendTime;
    animator.Follow({});
    m_Legs = &animator;

    std::vector<Renderer*> renderers;
    ghost.GetComponentsInChildren(renderers, true);
    for (Renderer* renderer : renderers) {
        renderer->castShadows = false;
        for (int i = 0; i < renderer->MaterialCount(); ++i) {
            Material& look = renderer->GetMaterial(i);
            // A red of 0.2 under the default tint's 0.8 becomes 0.5. The alpha is then taken whole
            // from the tint, not blended.
            look.color = math::Lerp(look.color, tint, 0.5f);
            look.color.a = tint.a;
            // A faint glow of the tint keeps the ghost pale in shade too.
            look.emissionColor =
                math::Lerp(look.emissionColor, Color{tint.r * 0.35f, tint.g * 0.35f, tint.b * 0.35f, 1}, 0.5f);
        }
    }
    // Set last, so Ghost() stays null unless the building succeeded.
    m_Ghost = &ghost;
    return true;
}

void RideGhost::Place(float now) {
    SceneObject* ghost = m_Ghost.Get();
    if (!ghost) return;
    // When the recording gives no pose for this time, the ghost stays where it last stood.
    const std::optional<RidePose> pose = m_Ride->PoseAt(now);
    if (!pose) return;
    ghost->GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    if (HorseGaitAnimator* legs = m_Legs.Get())
        legs->Follow({pose->gait, pose->speed, m_TrotSpeed, m_GallopSpeed, pose->airborne, pose->down});
}

void RideGhost::ShowGaps(float now) {
    // Recorded times are matched by order of passing: the second pass is compared with the second
    // time. m_Passed therefore also grows on `continue`. Passes beyond the recorded ones show
    // nothing, and of several in one frame the last gap stays on screen.
    for (int passed = m_Passes.Poll(checkpoints.Get()); passed > 0; --passed, ++m_Passed) {
        if (!m_Ride || m_Passed >= m_Ride->checkpointSeconds.size()) continue;
        const float gap = now - m_Ride->checkpointSeconds[m_Passed];
        if (TextLabel* label = gapText.Get()) {
            label->text = FormatGap(gap);
            // Rounded as in FormatGap, so that colour and text agree; a level "0.0 s" takes
            // behindColor.
            label->color = std::lround(gap * 10.0f) < 0 ? aheadColor : behindColor;
        }
        m_GapUntil = now + gapShownSeconds;
    }
    // -1 means that no gap is waiting to be cleared. One shown at 31.3 s for the default 2 seconds
    // goes in the first frame from 33.3 s on.
    if (m_GapUntil >= 0 && now >= m_GapUntil) {
        m_GapUntil = -1;
        if (TextLabel* label = gapText.Get()) label->text.clear();
    }
}

void RideGhost::OnLateFrame() {
    if (!m_Ride) return;
    const float now = Time::TimeSinceSceneLoad();
    Place(now);
    ShowGaps(now);
}

}  // namespace hb
