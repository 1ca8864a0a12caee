#pragma once
// Links authored in content (the follow-us buttons, the other-games tile, the argument of
// a wired UrlOpen.OpenUrl) are held, as they load, to the rule the link service opens by,
// so a link that a click would be refused is refused by the loader and the validator.
#include <string>

#include "engine/content/ContentChecks.h"

namespace hb {

// Why the link service would refuse to open `url`, or an empty text when it opens it.
[[nodiscard]] std::string LinkProblem(const std::string& url);

// Reports `url` at `field` when it is refused.
void CheckLink(const std::string& field, const std::string& url, ContentCheckReport& report);

}  // namespace hb
