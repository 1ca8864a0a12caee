/*
 * Builds one label text from two preferences chosen by the stored character index, 0 by default.
 * For index 2 it joins PlayerName2 and HorseName2, the keys NamingForm::Save writes.
 */
#include "game/stable/HorseAndPlayerData.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"

namespace hb {

HB_REGISTER(HorseAndPlayerData) {
    type.Base<Component>();
    type.Field("HorseAndPlayerName", &HorseAndPlayerData::HorseAndPlayerName);
    type.Method("Refresh", &HorseAndPlayerData::Refresh);
}

void HorseAndPlayerData::Refresh() {
    const std::string s = std::to_string(Preferences::GetInt("SelectedCharacter", 0));
    if (TextLabel* label = HorseAndPlayerName.Get())
        label->text = Preferences::GetString("PlayerName" + s) + "/" + Preferences::GetString("HorseName" + s);
}

}  // namespace hb
