#pragma once
// The analytics service: each event is appended as one compact JSON line to
// "analytics.jsonl" in the data directory and written to the log at debug level.
// Standard events carry their argument under a fixed field; callers add their own fields.
//
//   {"event":"screen_visit","screen_name":"Settings","currency":120,"time_elapsed":3.5}
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hb {

using AnalyticsValue = std::variant<int32_t, float, std::string, bool>;
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;

enum class AnalyticsScreen { Title, Lobby, Settings, Map, Inventory, None };
enum class AnalyticsStoreType { Premium };

class Analytics {
public:
    // A custom event: {"event": name, ...fields}.
    static void Send(const std::string& eventName, const AnalyticsFields& fields = {});

    static void LevelComplete(const std::string& levelName, int32_t levelIndex, const AnalyticsFields& fields = {});
    static void LevelFail(const std::string& levelName, int32_t levelIndex, const AnalyticsFields& fields = {});
    static void ScreenVisit(AnalyticsScreen screen, const AnalyticsFields& fields = {});
    static void StoreOpened(AnalyticsStoreType storeType, const AnalyticsFields& fields = {});

    static constexpr const char* k_FileName = "analytics.jsonl";
};

[[nodiscard]] const char* ToString(AnalyticsScreen screen) noexcept;
[[nodiscard]] const char* ToString(AnalyticsStoreType storeType) noexcept;

}  // namespace hb
