/*
 * Moves names between two input fields and the preferences, using the index stored under stableKey
 * both ways. Refresh should run before the player edits, because Save writes whatever the fields
 * hold at that moment.
 */
#include "game/stable/NamingForm.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"

namespace hb {

HB_REGISTER(NamingForm) {
    type.Base<Component>();
    type.Field("riderName", &NamingForm::riderName);
    type.Field("horseName", &NamingForm::horseName);
    type.Field("stableKey", &NamingForm::stableKey);
    type.Method("Refresh", &NamingForm::Refresh);
    type.Method("Save", &NamingForm::Save);
}

void NamingForm::Refresh() {
    const std::string s = std::to_string(Preferences::GetInt(stableKey, 0));
    if (InputField* field = riderName.Get()) field->SetTextWithoutNotify(Preferences::GetString("PlayerName" + s));
    if (InputField* field = horseName.Get()) field->SetTextWithoutNotify(Preferences::GetString("HorseName" + s));
}

void NamingForm::Save() {
    const int32_t index = Preferences::GetInt(stableKey, 0);
    const std::string s = std::to_string(index);
    // HorseAndPlayerData picks its names by this key, so it has to hold the same index the names
    // are saved under. A field that is not set leaves its stored name as it was.
    Preferences::SetInt("SelectedCharacter", index);
    if (InputField* field = riderName.Get()) Preferences::SetString("PlayerName" + s, field->text);
    if (InputField* field = horseName.Get()) Preferences::SetString("HorseName" + s, field->text);
}

}  // namespace hb
