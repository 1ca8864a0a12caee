/*
 * Takes the ridden horse's z once, then turns the forward distance into label text when the level
 * completes or fails; both events lead to Show.
 */
#include "game/levels/RunDistance.h"

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/riding/HorseRider.h"

namespace hb {

HB_REGISTER(RunDistance) {
    type.Base<Component>();
    type.Field("label", &RunDistance::label);
    type.Field("format", &RunDistance::format);
}

void RunDistance::OnStart() {
    // Without a level manager nothing is subscribed, and this component leaves the label as it is.
    if (!LevelManagerNew::instanceExists()) return;
    m_Level = LevelManagerNew::instance();
    m_Level->levelCompleted.Subscribe(this, &RunDistance::Show);
    m_Level->levelFailed.Subscribe(this, &RunDistance::Show);
}

void RunDistance::OnDestroy() {
    if (LevelManagerNew* level = m_Level.Get()) {
        level->levelCompleted.Unsubscribe(this, &RunDistance::Show);
        level->levelFailed.Unsubscribe(this, &RunDistance::Show);
    }
}

void RunDistance::OnFrame() {
    // The chosen horse is switched on while the scene starts; its place is taken once.
    if (m_Started) return;
    if (const HorseRider* rider = HorseRider::Current()) {
        m_StartZ = rider->GetTransform().Position().z;
        m_Started = true;
    }
}

int RunDistance::Metres() const {
    const HorseRider* rider = HorseRider::Current();
    if (!rider || !m_Started) return 0;
    // Rounds to the nearest metre: from z 2.0 to 14.6 gives 13, and a horse behind its start gives
    // 0.
    return static_cast<int>(std::lround(std::max(0.0f, rider->GetTransform().Position().z - m_StartZ)));
}

void RunDistance::Show() {
    TextLabel* text = label.Get();
    if (!text) return;
    // Works on a copy so that `format` keeps its placeholder for another call; a format without
    // "{0}" is shown as it stands.
    std::string shown = format;
    if (const size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, std::to_string(Metres()));
    text->text = shown;
}

}  // namespace hb
