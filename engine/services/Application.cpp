/*
 * Keeps one process-wide quit flag, atomic so that different threads may set and read it.
 */
#include "engine/services/Application.h"

#include <atomic>

#include "engine/base/Log.h"

namespace hb {

namespace {
std::atomic<bool> s_QuitRequested{false};
}  // namespace

void Application::Quit() noexcept {
    // exchange returns the previous value, so repeated requests log once.
    if (!s_QuitRequested.exchange(true)) Log::Info("[APP] Quit requested; stopping after this frame");
}

bool Application::QuitRequested() noexcept { return s_QuitRequested.load(); }

void Application::ResetQuitRequest() noexcept { s_QuitRequested = false; }

}  // namespace hb
