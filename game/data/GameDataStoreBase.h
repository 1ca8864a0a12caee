#pragma once
// The saved values every game manager keeps: volumes, coins and gems.
#include <cstdint>

#include "engine/services/RecordJson.h"
#include "game/data/IDataStore.h"

namespace hb {

class GameDataStoreBase : public IDataStore {
public:
    float masterVolume = 1;  // 0..1
    float sfxVolume = 1;     // 0..1
    float musicVolume = 1;   // 0..1
    int32_t currency = 0;    // coins
    int32_t gems = 0;

    void PreSave() override = 0;
    void PostLoad() override = 0;
};

// The five base fields, in their saved order; derived records write them first.
void WriteBaseFields(RecordJson& out, const GameDataStoreBase& record);
void ReadBaseFields(const RecordJson& in, GameDataStoreBase& record);

}  // namespace hb
