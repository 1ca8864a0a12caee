#pragma once
// A registered component that records the calls wired UI events make on it.
#include <string>
#include <vector>

#include "engine/base/Component.h"

namespace hb::test {

class UiProbe : public Component {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void TakeFloat(float v) { calls.push_back("TakeFloat " + std::to_string(v)); }
    void TakeInt(int v) { calls.push_back("TakeInt " + std::to_string(v)); }
};

}  // namespace hb::test
