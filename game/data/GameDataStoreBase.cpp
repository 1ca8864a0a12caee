/*
 * Copies the volumes, coins and gems between a record and its JSON form.
 */
#include "game/data/GameDataStoreBase.h"

#include <nlohmann/json.hpp>

namespace hb {

void WriteBaseFields(RecordJson& out, const GameDataStoreBase& record) {
    out["masterVolume"] = record.masterVolume;
    out["sfxVolume"] = record.sfxVolume;
    out["musicVolume"] = record.musicVolume;
    out["currency"] = record.currency;
    out["gems"] = record.gems;
}

// Each key must match the one WriteBaseFields uses, or a saved value would not find its way back
// into its field.
void ReadBaseFields(const RecordJson& in, GameDataStoreBase& record) {
    ReadField(in, "masterVolume", record.masterVolume);
    ReadField(in, "sfxVolume", record.sfxVolume);
    ReadField(in, "musicVolume", record.musicVolume);
    ReadField(in, "currency", record.currency);
    ReadField(in, "gems", record.gems);
}

}  // namespace hb
