#pragma once
// The naming page: the rider's and the horse's names for the horse chosen in the stable,
// kept as "PlayerName" + index and "HorseName" + index, with "SelectedCharacter" = index.
#include "engine/ui/InputField.h"

namespace hb {

class NamingForm : public Component {
public:
    Ref<InputField> riderName;
    Ref<InputField> horseName;
    std::string stableKey = "Horse";  // where the stable keeps the chosen index

    // Fills the fields with the stored names (wired to the page's showing).
    void Refresh();
    void Save();
};

}  // namespace hb
