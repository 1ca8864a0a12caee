/*
 * Holds the side and collision layers an affector works with, and lets a passive affector report
 * its volume's radius, or 0 without a volume.
 */
#include "game/battle/affectors/Affector.h"

#include "engine/content/TypeRegistry.h"
#include "game/battle/affectors/Targetter.h"

namespace hb {

HB_REGISTER(Affector) {
    type.Base<Component>();
    type.Field("description", &Affector::description);
}

HB_REGISTER(PassiveAffector) {
    type.Base<Affector>();
    type.Field("radiusEffectColor", &PassiveAffector::radiusEffectColor);
    type.Field("towerTargetter", &PassiveAffector::towerTargetter);
}

void Affector::Initialize(const IAlignmentProvider* affectorAlignment, LayerMask mask) {
    m_Alignment = affectorAlignment;
    m_EnemyMask = mask;
}

// Goes through the virtual two-argument overload, so a derived class that overrides that one also
// gets its setup run here.
void Affector::Initialize(const IAlignmentProvider* affectorAlignment) { Initialize(affectorAlignment, k_AllLayers); }

float PassiveAffector::effectRadius() const {
    const Targetter* volume = towerTargetter.Get();
    return volume ? volume->effectRadius() : 0;
}

}  // namespace hb
