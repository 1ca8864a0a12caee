#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/RecordJson.h"

namespace hb {

namespace {

void Put(RecordJson& line, const std::string& key, const AnalyticsValue& value) {
    // The generic lambda passes on the type the variant holds, so a bool is written as true and
    // not as 1.
    std::visit([&](const auto& v) { line[key] = v; }, value);
}

// One write(2) of a whole line in append mode, so lines from a killed or concurrent run
// never interleave. Analytics must never stop play: failures are logged and dropped.
void AppendLine(const std::string& text) {
    std::string path;
    try {
        path = DataDirectory::EnsureExists() + "/" + Analytics::k_FileName;
    } catch (const std::exception& e) {
        Log::Error("[ANALYTICS] No data directory: {}", e.what());
        return;
    }
    // The lines carry the player's balances: opened as the save is, for the owner alone
    // and never through a link planted in its place (nor waiting on a pipe there).
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        Log::Error("[ANALYTICS] Cannot open '{}': {}", path, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Error("[ANALYTICS] Cannot write '{}': it is not a regular file", path);
        ::close(fd);
        return;
    }
    // A log that an earlier version made readable by everyone is closed to them now.
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        Log::Warning("[ANALYTICS] Cannot restrict '{}' to its owner: {}", path, std::strerror(errno));
    std::string lineText = text + "\n";
    ssize_t n = ::write(fd, lineText.data(), lineText.size());
    if (n != static_cast<ssize_t>(lineText.size()))
        Log::Error("[ANALYTICS] Cannot write '{}': {}", path, n < 0 ? std::strerror(errno) : "short write");
    ::close(fd);
}

void SendWith(const std::string& eventName, const AnalyticsFields& standard, const AnalyticsFields& fields) {
    RecordJson line = RecordJson::object();
    line["event"] = eventName;
    for (const auto& [key, value] : standard) Put(line, key, value);
    // Set last, so a caller's field replaces a standard one of the same name: passing level_index
    // 7 to LevelComplete overrides its argument.
    for (const auto& [key, value] : fields) Put(line, key, value);
    std::string text = WriteCompactJson(line);
    Log::Debug("[ANALYTICS] {}", text);
    AppendLine(text);
}

}  // namespace

void Analytics::Send(const std::string& eventName, const AnalyticsFields& fields) { SendWith(eventName, {}, fields); }

void Analytics::LevelComplete(const std::string& levelName, int32_t levelIndex, const AnalyticsFields& fields) {
    SendWith("level_complete", {{"level_name", levelName}, {"level_index", levelIndex}}, fields);
}

void Analytics::LevelFail(const std::string& levelName, int32_t levelIndex, const AnalyticsFields& fields) {
    SendWith("level_fail", {{"level_name", levelName}, {"level_index", levelIndex}}, fields);
}

void Analytics::ScreenVisit(AnalyticsScreen screen, const AnalyticsFields& fields) {
    // The explicit std::string selects the text alternative; under older variant rules a bare
    // const char* could become a bool.
    SendWith("screen_visit", {{"screen_name", std::string(ToString(screen))}}, fields);
}

void Analytics::StoreOpened(AnalyticsStoreType storeType, const AnalyticsFields& fields) {
    SendWith("store_opened", {{"store_type", std::string(ToString(storeType))}}, fields);
}

const char* ToString(AnalyticsScreen screen) noexcept {
    switch (screen) {
        case AnalyticsScreen::Title: return "Title";
        case AnalyticsScreen::Lobby: return "Lobby";
        case AnalyticsScreen::Settings: return "Settings";
        case AnalyticsScreen::Map: return "Map";
        case AnalyticsScreen::Inventory: return "Inventory";
        case AnalyticsScreen::None: return "None";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "None";
}

const char* ToString(AnalyticsStoreType storeType) noexcept {
    switch (storeType) {
        case AnalyticsStoreType::Premium: return "premium";
    }
    return "premium";
}

}  // namespace hb
