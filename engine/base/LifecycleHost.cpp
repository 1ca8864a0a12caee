/*
 * Keeps one host pointer per thread, so a host made current on one thread is not seen from
 * another.
 */
#include "engine/base/LifecycleHost.h"

#include <stdexcept>

namespace hb {
namespace {
thread_local LifecycleHost* t_Host = nullptr;
}

LifecycleHost* LifecycleHost::Current() noexcept { return t_Host; }

LifecycleHost& LifecycleHost::Require() {
    if (!t_Host) throw std::logic_error("No engine is running");
    return *t_Host;
}

// Passing null leaves the thread without a host, and `Require` then throws.
LifecycleHost* LifecycleHost::MakeCurrent(LifecycleHost* host) noexcept {
    LifecycleHost* previous = t_Host;
    t_Host = host;
    return previous;
}

}  // namespace hb
