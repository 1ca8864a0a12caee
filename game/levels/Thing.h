#pragma once
// A checkpoint and a collectable star. Each stands in its shared set while its object is
// active, so passing a checkpoint or collecting a star (switching its object off) takes it
// out; a checkpoint switched back on counts again.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "game/core/RuntimeSet.h"

namespace hb {

class Thing;
class Star;

class ThingRuntimeSet final : public RuntimeSet<Thing> {};
class StarsRuntimeSet final : public RuntimeSet<Star> {};

// Joins its set while enabled; shared by checkpoints and stars.
template <typename Self, typename Set>
class SetMember : public Component {
public:
    Ref<Set> RuntimeSet;

protected:
    void OnEnable() override {
        if (Set* set = RuntimeSet.Get()) set->Add(static_cast<Self*>(this));
    }
    void OnDisable() override { Leave(); }
    void OnDestroy() override { Leave(); }

private:
    void Leave() {
        if (Set* set = RuntimeSet.Get()) set->Remove(static_cast<Self*>(this));
    }
};

class Thing final : public SetMember<Thing, ThingRuntimeSet> {};
class Star final : public SetMember<Star, StarsRuntimeSet> {};

}  // namespace hb
