/*
 * Passes the URL from a wired control to Links::Open and registers LinkProblem as that argument's
 * check.
 */
#include "game/ui/UrlOpen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/services/Links.h"
#include "game/ui/LinkRule.h"

namespace hb {

HB_REGISTER(UrlOpen) {
    type.Base<Component>();
    type.Method("OpenUrl", &UrlOpen::OpenUrl).CheckArgument(&LinkProblem);
}

void UrlOpen::OpenUrl(const std::string& url) { Links::Open(url); }

}  // namespace hb
