/*
 * Gives a tower level its numbers, its affectors and its effect on appearing. Prices, health and
 * texts are read through to the level data asset, while the affectors are gathered from the
 * level's own object and its children on first need. Setting up, switching on and off, radius
 * display and the damage figure all walk that one gathered list. Initialize also links the level
 * to its tower, which Kill needs.
 */
#include "game/battle/towers/TowerLevel.h"

#include "engine/base/SceneObject.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/affectors/AttackAffector.h"
#include "game/battle/health/Damager.h"
#include "game/battle/towers/Tower.h"
#include "engine/ui/Sprite.h"
#include "game/battle/towers/TowerLevelData.h"

namespace hb {

HB_REGISTER(TowerLevelData) {
    type.Base<DataAsset>();
    type.Field("description", &TowerLevelData::description);
    type.Field("upgradeDescription", &TowerLevelData::upgradeDescription);
    type.Field("cost", &TowerLevelData::cost);
    type.Field("sell", &TowerLevelData::sell);
    type.Field("maxHealth", &TowerLevelData::maxHealth);
    type.Field("startingHealth", &TowerLevelData::startingHealth);
    type.Field("icon", &TowerLevelData::icon);
}

HB_REGISTER(TowerLevel) {
    type.Base<Component>();
    type.Field("towerGhostTemplate", &TowerLevel::towerGhostTemplate);
    type.Field("buildEffectTemplate", &TowerLevel::buildEffectTemplate);
    type.Field("levelData", &TowerLevel::levelData);
    type.Method("Kill", &TowerLevel::Kill);
}

// Without level data the numbers read as 0 and the texts as empty, so callers need no check of
// their own.
int32_t TowerLevel::cost() const { return levelData ? levelData->cost : 0; }
int32_t TowerLevel::sell() const { return levelData ? levelData->sell : 0; }
int32_t TowerLevel::maxHealth() const { return levelData ? levelData->maxHealth : 0; }
int32_t TowerLevel::startingHealth() const { return levelData ? levelData->startingHealth : 0; }
std::string TowerLevel::description() const { return levelData ? levelData->description : std::string(); }
std::string TowerLevel::upgradeDescription() const { return levelData ? levelData->upgradeDescription : std::string(); }

// The search runs once, on the first call. A flag marks it done rather than a non-empty list, so a
// level without affectors is not searched again. Affectors added under the level afterwards do not
// appear in the list.
const std::vector<Ref<Affector>>& TowerLevel::affectors() {
    if (!m_AffectorsFound) {
        for (Affector* a : Owner().GetComponentsInChildren<Affector>(true)) m_Affectors.emplace_back(a);
        m_AffectorsFound = true;
    }
    return m_Affectors;
}

void TowerLevel::Initialize(Tower& tower, LayerMask enemyMask, const IAlignmentProvider* alignment) {
    m_Mask = enemyMask;
    for (const Ref<Affector>& a : affectors())
        if (Affector* affector = a.Get()) affector->Initialize(alignment, m_Mask);
    m_ParentTower = &tower;
}

void TowerLevel::SetAffectorState(bool state) {
    for (const Ref<Affector>& a : affectors())
        if (Affector* affector = a.Get()) affector->SetEnabled(state);
}

// The cast yields null both for an affector that shows no radius and for a reference that is
// empty, so neither reaches the result.
std::vector<ITowerRadiusProvider*> TowerLevel::GetRadiusVisualizers() {
    std::vector<ITowerRadiusProvider*> out;
    for (const Ref<Affector>& a : affectors())
        if (auto* provider = dynamic_cast<ITowerRadiusProvider*>(a.Get())) out.push_back(provider);
    return out;
}

// Sums damage times fire rate. Attacks of 10 damage at 1.5 shots and 4 damage at 2 shots per
// second give 15 + 8 = 23.
float TowerLevel::GetTowerDps() {
    float dps = 0;
    for (const Ref<Affector>& a : affectors())
        if (const auto* attack = dynamic_cast<const AttackAffector*>(a.Get()); attack && attack->damagerProjectile())
            dps += attack->GetProjectileDamage() * attack->fireRate;
    return dps;
}

// Does nothing until Initialize has set the parent tower.
void TowerLevel::Kill() {
    if (Tower* tower = m_ParentTower.Get()) tower->KillTower();
}

void TowerLevel::OnStart() {
    // The copy is made a child of the level's object, so it belongs to this level and not to the
    // tower.
    if (const SceneObject* effect = buildEffectTemplate.Get()) CopyOf(*effect, &Owner());
}

}  // namespace hb
