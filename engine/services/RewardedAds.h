#pragma once
// Rewarded adverts from a local simulated network, with the calls a real network has:
// load, ask whether an advert is ready, show it, and hear when one was watched to the end.
//
// An advert is ready `loadSeconds` after Load() (the first Load, or the end of the last
// advert). Showing it covers the game with a full-screen overlay that counts down
// `advertSeconds` of real time; the game underneath keeps its own clock. Watched to the
// end, the overlay closes and `Completed(network, placement)` is raised. Closed early (its
// "Close" control, or the back key, which the overlay then owns for that frame),
// `Dismissed(network, placement)` is raised instead. Every shown advert ends in exactly one
// of the two, so a caller that listens only while its own advert shows can drop its
// handler at either end and never hears an advert shown for someone else. Headless runs watch by letting frames pass and skip by clicking
// "RewardedAdOverlay/Close", as a person would.
#include <string>

#include "engine/base/Event.h"

namespace hb {

class Engine;

// Adds the advert service to `engine` (the app does it at start; Load does it when it has
// not been done). Systems must not be added while the engine walks them, so a program that
// may ask for adverts from inside a physics notice or a UI event installs it up front.
void InstallRewardedAds(Engine& engine);

class RewardedAds {
public:
    static constexpr const char* k_Network = "LocalSimulated";
    static constexpr const char* k_DefaultPlacement = "rewardedVideo";
    static constexpr float k_LoadSeconds = 1.0f;
    static constexpr float k_AdvertSeconds = 5.0f;

    // Starts loading an advert unless one is loading, ready or showing.
    static void Load();
    [[nodiscard]] static bool IsReady();
    // Shows the ready advert; false (nothing shown) when none is ready.
    static bool Show(const std::string& placement = k_DefaultPlacement);
    [[nodiscard]] static bool IsShowing();
    // Seconds left on the showing advert's countdown (0 when none shows).
    [[nodiscard]] static float SecondsLeft();
    // Closes the showing advert before its end: no reward.
    static void Close();
    // Whether the back key of this frame went to the advert (it closed or it is showing).
    [[nodiscard]] static bool OwnsBackKeyThisFrame();

    // Raised on the main thread with the network and the placement of a watched advert.
    static Event<const std::string&, const std::string&>& Completed();
    // Raised on the main thread with the network and the placement of an advert closed
    // before its end.
    static Event<const std::string&, const std::string&>& Dismissed();
};

}  // namespace hb
