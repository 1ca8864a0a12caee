#include "game/ui/LinkRule.h"

#include "engine/services/Links.h"

namespace hb {

std::string LinkProblem(const std::string& url) {
    if (Links::IsSafe(url)) return {};
    // The link is not repeated: it may hold characters that would break the line.
    return "only absolute http and https links of printable characters are opened";
}

void CheckLink(const std::string& field, const std::string& url, ContentCheckReport& report) {
    if (std::string problem = LinkProblem(url); !problem.empty()) report.Problem(field, problem);
}

}  // namespace hb
