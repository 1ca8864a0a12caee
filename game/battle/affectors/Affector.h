#pragma once
// What a tower level does is composed of affectors in the level object's hierarchy:
// attacking, slowing, paying income. Each works for one side and searches one set of
// collision layers.
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace hb {

class IAlignmentProvider;
class Targetter;

// Anything that draws a range circle: the HUD asks for radius, colour and the volume.
class ITowerRadiusProvider {
public:
    virtual ~ITowerRadiusProvider() = default;
    [[nodiscard]] virtual float effectRadius() const = 0;
    [[nodiscard]] virtual Color effectColor() const = 0;
    [[nodiscard]] virtual Targetter* targetter() const = 0;
};

class Affector : public Component {
public:
    std::string description;

    [[nodiscard]] const IAlignmentProvider* alignment() const noexcept { return m_Alignment; }
    [[nodiscard]] LayerMask enemyMask() const noexcept { return m_EnemyMask; }

    virtual void Initialize(const IAlignmentProvider* affectorAlignment, LayerMask mask);
    // Every layer.
    virtual void Initialize(const IAlignmentProvider* affectorAlignment);

protected:
    // Sides are data assets or components that outlive every affector that names them.
    const IAlignmentProvider* m_Alignment = nullptr;
    LayerMask m_EnemyMask = k_AllLayers;
};

// An affector that works through its volume alone, whether it is enabled or not.
class PassiveAffector : public Affector, public ITowerRadiusProvider {
public:
    Color radiusEffectColor{0.3f, 0.6f, 1.0f, 0.35f};
    Ref<Targetter> towerTargetter;

    [[nodiscard]] float effectRadius() const override;
    [[nodiscard]] Color effectColor() const override { return radiusEffectColor; }
    [[nodiscard]] Targetter* targetter() const override { return towerTargetter.Get(); }
};

}  // namespace hb
