#pragma once
// A control that opens the link it is given (through the safe opener of engine/services).
#include <string>

#include "engine/base/Component.h"

namespace hb {

class UrlOpen : public Component {
public:
    void OpenUrl(const std::string& url);
};

}  // namespace hb
