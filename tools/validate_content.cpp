// validate-content [content-dir]: loads every content file under the folder (default: the
// source tree's content/, or HOOFBEAT_CONTENT_DIR), checks it, builds it the way the game
// would without running any component, and prints every problem with its file, object
// and field. Exits with 1 when there is any problem, 2 on bad usage.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentValidator.h"
#include "engine/scene/Engine.h"
#include "game/ui/ContentRules.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: validate-content [content-dir]\n");
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : hb::DefaultContentDirectory();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "validate-content: '%s' is not a folder\n", dir.c_str());
        return 2;
    }
    hb::Log::SetConsoleEnabled(false);
    hb::Engine engine;
    hb::ContentReport report = hb::ValidateContentFolder(engine, dir);
    for (auto& problem : hb::CheckGameContent(dir)) report.problems.push_back(std::move(problem));
    for (const auto& p : report.problems) std::printf("%s\n", p.ToString().c_str());
    if (!report.problems.empty()) {
        std::printf("validate-content: %zu problem%s in %s\n", report.problems.size(),
                    report.problems.size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("validate-content: %zu files in %s, no problems\n", report.files, dir.c_str());
    return 0;
}
