/*
 * Puts the authored picture on the object's own image at start and opens the authored link on
 * click.
 */
#include "game/ui/SocialNetworksButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/services/Links.h"
#include "engine/ui/Image.h"

namespace hb {

HB_REGISTER(SocialNetworksButton) {
    type.Base<Component>();
    type.Field("SocialMediaName", &SocialNetworksButton::SocialMediaName);
    type.Field("LinkOfTheSocialMedia", &SocialNetworksButton::LinkOfTheSocialMedia);
    type.Field("SpriteOFSocialNetwork", &SocialNetworksButton::SpriteOFSocialNetwork);
    type.Method("OnClickOpenSocialNetwork", &SocialNetworksButton::OnClickOpenSocialNetwork);
}

void SocialNetworksButton::OnStart() {
    // Needs both an Image on this object and a picture set; if either is missing, the button keeps
    // the look it was authored with.
    if (auto* image = GetComponent<Image>(); image && SpriteOFSocialNetwork) image->sprite = SpriteOFSocialNetwork;
}

void SocialNetworksButton::OnClickOpenSocialNetwork() { Links::Open(LinkOfTheSocialMedia); }

}  // namespace hb
