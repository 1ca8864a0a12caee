/*
 * Puts the authored picture on the button's own image at start and opens the authored link on
 * click; the registered check passes that link to CheckLink when content is checked.
 */
#include "game/ui/SocialNetworksButton.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/Links.h"
#include "engine/ui/Image.h"
#include "game/ui/LinkRule.h"

namespace hb {

HB_REGISTER(SocialNetworksButton) {
    type.Base<Component>();
    type.Field("SocialMediaName", &SocialNetworksButton::SocialMediaName);
    type.Field("LinkOfTheSocialMedia", &SocialNetworksButton::LinkOfTheSocialMedia);
    type.Field("SpriteOFSocialNetwork", &SocialNetworksButton::SpriteOFSocialNetwork);
    type.Method("OnClickOpenSocialNetwork", &SocialNetworksButton::OnClickOpenSocialNetwork);
    type.Check(+[](const SocialNetworksButton& button, ContentCheckReport& report) {
        CheckLink("LinkOfTheSocialMedia", button.LinkOfTheSocialMedia, report);
    });
}

void SocialNetworksButton::OnStart() {
    // With no sprite set, the image keeps the picture it already has instead of being blanked.
    if (auto* image = GetComponent<Image>(); image && SpriteOFSocialNetwork) image->sprite = SpriteOFSocialNetwork;
}

void SocialNetworksButton::OnClickOpenSocialNetwork() { Links::Open(LinkOfTheSocialMedia); }

}  // namespace hb
